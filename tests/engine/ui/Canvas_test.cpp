// Canvas scale factors and canvas roots sized from the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Each ratio of screen to reference is blended in log space, with match 0 taking the width and 1
// the height. For 1080x2340 the ratios are 1 and 1.21875, so match 0.5 gives their geometric mean,
// the square root of 1.21875, about 1.104. A plain average would give 1.109 and fail. The 540x960
// rows have equal ratios, so match must make no difference.
TEST(CanvasScaler, LogBlendOfWidthAndHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    const Vector2 reference{1080, 1920};
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2340}, 0, 1.0f},
        {{1080, 2340}, 1, 2340.0f / 1920.0f},
        {{1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        {{0, 0}, 0.5f, 1.0f},  // a degenerate screen falls back to 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, reference, c.match), c.factor,
                    1e-5f);
    }
}

// Follows one root canvas through a resize, a child placed in canvas units and an accidental move.
// Apart from that last step nothing ticks the world, so the setters and SetScreenSize must take
// effect by the time the values are read.
TEST(Canvas, RootCoversTheScreenAndFollowsResizes) {
    World world;
    Canvas::SetScreenSize(540, 960);
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Match 1 scales by height alone: 960 / 1920 = 0.5. The root's own rect is then 540 / 0.5 =
    // 1080 by 1920 units, while its world rect stays at 540 by 960 pixels.
    scaler->SetMatchWidthOrHeight(1);

    RectTransform& rt = root->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_NEAR(rt.rect().width, 1080, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 1920, 1e-3f);
    EXPECT_NEAR(rt.localScale().x, 0.5f, 1e-6f);
    const Rect world0 = rt.worldRect();
    EXPECT_NEAR(world0.x, 0, 1e-3f);
    EXPECT_NEAR(world0.y, 0, 1e-3f);
    EXPECT_NEAR(world0.width, 540, 1e-3f);
    EXPECT_NEAR(world0.height, 960, 1e-3f);

    // A taller phone with height matching: the canvas is 1920 units high and wider than 1080.
    Canvas::SetScreenSize(1080, 2340);
    // The factor is now 1.21875, so the height is again 1920 units and the width is 1080 /
    // 1.21875, about 886 units.
    const float s = 2340.0f / 1920.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(rt.rect().height, 1920, 1e-2f);
    EXPECT_NEAR(rt.rect().width, 1080 / s, 1e-2f);
    const Rect world1 = rt.worldRect();
    EXPECT_NEAR(world1.width, 1080, 1e-2f);
    EXPECT_NEAR(world1.height, 2340, 1e-2f);

    // A child in canvas units lands at units × scale pixels.
    GameObject* child = GameObject::Create("Child", root);
    // With both anchors and the pivot at (0, 0), the anchored position is the offset between the
    // two rects' corners. 100 units then become 121.875 pixels, for the x position and the width
    // alike.
    child->rectTransform().SetAnchors({0, 0}, {0, 0});
    child->rectTransform().SetPivot({0, 0});
    child->rectTransform().SetSizeDelta({100, 100});
    child->rectTransform().SetAnchoredPosition({100, 200});
    EXPECT_NEAR(child->rectTransform().worldRect().x, 100 * s, 1e-2f);
    EXPECT_NEAR(child->rectTransform().worldRect().width, 100 * s, 1e-2f);

    // The layout phase repairs a root moved by mistake.
    rt.SetAnchoredPosition({0, 0});
    world.Tick(1.0 / 60);
    EXPECT_NEAR(rt.worldRect().x, 0, 1e-2f);
}

// The holder's scale of 3 and its offset must not show in the canvas's world rect, which has to
// match the screen exactly. With a scale factor of 2 the canvas is 800 / 2 = 400 units wide.
TEST(Canvas, CanvasUnderAPlainObjectStillCoversTheScreen) {
    World world;
    Canvas::SetScreenSize(800, 600);
    GameObject* holder = GameObject::Create("Scene");
    holder->rectTransform().SetLocalScale({3, 3, 1});
    holder->rectTransform().SetAnchoredPosition({123, 45});
    GameObject* root = GameObject::Create("Canvas", holder);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetScaleFactor(2);
    const Rect r = root->rectTransform().worldRect();
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
    EXPECT_NEAR(r.width, 800, 1e-3f);
    EXPECT_NEAR(r.height, 600, 1e-3f);
    EXPECT_NEAR(root->rectTransform().rect().width, 400, 1e-3f);
    // A canvas inside another canvas is part of it and keeps its own layout.
    GameObject* inner = GameObject::Create("Inner", root);
    // The size is set before the Canvas is added, so a width of 10 afterwards shows that adding
    // the component did not stretch the object to the screen.
    inner->rectTransform().SetSizeDelta({10, 10});
    EXPECT_FALSE(inner->AddComponent<Canvas>()->isRootCanvas());
    EXPECT_NEAR(inner->rectTransform().rect().width, 10, 1e-4f);
}

}  // namespace
