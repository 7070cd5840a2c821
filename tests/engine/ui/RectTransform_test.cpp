// The rect formula, nested scales and re-parenting that keeps the place on screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Checks how rectangles are placed from anchors, pivot, offset and size, and how that carries
// through scaled parents. One table test calls PlaceRect directly with plain numbers; the others
// build objects on the fixture's canvas and compare world rects through this helper. They read
// results straight after a setter without running a frame, so the values must be current at once.
// The tolerance of 0.001 absorbs float rounding at coordinates in the hundreds.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// The first row of vectors is the input to PlaceRect, the second the expected result.
// localPosition is where the pivot lands in the parent's space, not the lower-left corner.
struct PlaceCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 size, localPosition;
};

// Parent rect 200 × 100 with its pivot at its centre: local x -100..100, y -50..50.
TEST(PlaceRect, PointAndStretchedAnchors) {
    const Rect parent{-100, -50, 200, 100};
    // Size is the anchor span plus sizeDelta; position is the point at the pivot's fraction of
    // that span plus the anchored offset. For the stretch along the top, the width is 200 - 40 =
    // 160 and the height 0 + 30 = 30; the pivot sits at x = 0 and y = 50 - 3 = 47.
    const PlaceCase cases[] = {
        {"centre point, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 5},
         {40, 20},
         {40, 20},
         {10, 5}},
        {"lower-left point, lower-left pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 5},
         {40, 20},
         {40, 20},
         {-90, -45}},
        {"upper-right point, upper-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {40, 20},
         {40, 20},
         {90, 45}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {0, 0}},
        {"stretch with 10-unit margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {180, 80},
         {0, 0}},
        {"stretch, pivot at the bottom, moved up",
         {0, 0},
         {1, 1},
         {0.5f, 0},
         {0, 7},
         {0, 0},
         {200, 100},
         {0, -43}},
        {"horizontal stretch along the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -3},
         {-40, 30},
         {160, 30},
         {0, 47}},
    };
    for (const auto& c : cases) {
        // Names the failing row in the test output, since the checks below are shared by all rows.
        SCOPED_TRACE(c.what);
        const auto placed =
            PlaceRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        EXPECT_NEAR(placed.size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(placed.size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(placed.localPosition.x, c.localPosition.x, 1e-4f);
        EXPECT_NEAR(placed.localPosition.y, c.localPosition.y, 1e-4f);
    }
}

class RectTransformTest : public engine::testing::UiFixture {};

TEST_F(RectTransformTest, NestedScalesAndPivotsGiveWorldRects) {
    // Panel 400 × 300 at (100, 200), scaled 2 about its lower-left pivot.
    GameObject* panel = Box("Panel", canvasObject, {100, 200, 400, 300});
    // Box puts the pivot at the lower-left corner, so scaling grows the panel up and to the right
    // and its corner stays put.
    panel->rectTransform().SetLocalScale({2, 2, 1});
    ExpectRect(panel->rectTransform().worldRect(), 100, 200, 800, 600);

    // A centred child 50 × 40 with pivot at its centre, scaled 0.5, placed 10 right of centre.
    GameObject* child = GameObject::Create("Child", panel);
    RectTransform& rt = child->rectTransform();
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta({50, 40});
    rt.SetAnchoredPosition({10, 0});
    rt.SetLocalScale({0.5f, 0.5f, 1});
    // Centre in panel space (210, 150) → world (100 + 420, 200 + 300); size 50 × 40 × 2 × 0.5.
    ExpectRect(rt.worldRect(), 520 - 25, 500 - 20, 50, 40);
    // The scales multiply down the chain: 2 × 0.5 = 1.
    EXPECT_NEAR(rt.lossyScale().x, 1.0f, 1e-6f);

    // A stretched child follows the panel's size.
    GameObject* fill = GameObject::Create("Fill", panel);
    fill->rectTransform().Stretch();
    ExpectRect(fill->rectTransform().worldRect(), 100, 200, 800, 600);
    // The panel's scale still applies, so 100 units become 200 in the world. Fill was not touched,
    // which shows that its rect is derived from the parent's present size.
    panel->rectTransform().SetSizeDelta({100, 100});
    ExpectRect(fill->rectTransform().worldRect(), 100, 200, 200, 200);
}

TEST_F(RectTransformTest, WorldAndLocalPointsRoundTrip) {
    GameObject* panel = Box("Panel", canvasObject, {100, 200, 400, 300});
    panel->rectTransform().SetLocalScale({2, 4, 1});
    // Local points are measured from the pivot, here the lower-left corner: (300 - 100) / 2 = 100
    // and (600 - 200) / 4 = 100. The different scales per axis would expose a mix-up of x and y.
    const Vector2 local = panel->rectTransform().WorldToLocal({300, 600});
    EXPECT_NEAR(local.x, 100, 1e-4f);
    EXPECT_NEAR(local.y, 100, 1e-4f);
    const Vector2 back = panel->rectTransform().LocalToWorld(local);
    EXPECT_NEAR(back.x, 300, 1e-3f);
    EXPECT_NEAR(back.y, 600, 1e-3f);

    // The position is that of the pivot in world space, whatever the panel's own scale.
    panel->rectTransform().SetPosition({50, 60});
    EXPECT_NEAR(panel->rectTransform().position().x, 50, 1e-3f);
    EXPECT_NEAR(panel->rectTransform().position().y, 60, 1e-3f);
}

TEST_F(RectTransformTest, SetParentKeepsPlaceOnScreen) {
    GameObject* a = Box("A", canvasObject, {100, 100, 300, 300});
    a->rectTransform().SetLocalScale({2, 2, 1});
    GameObject* b = Box("B", canvasObject, {500, 900, 200, 200});
    b->rectTransform().SetPivot({0.5f, 0.5f});
    b->rectTransform().SetLocalScale({0.5f, 0.25f, 1});
    // In the world the cell starts at (100 + 2 × 20, 100 + 2 × 30) = (140, 160) and measures 80 ×
    // 100.
    GameObject* cell = Box("Cell", a, {20, 30, 40, 50});
    const Rect before = cell->rectTransform().worldRect();

    cell->SetParent(b);
    EXPECT_EQ(cell->parent(), b);
    const Rect after = cell->rectTransform().worldRect();
    ExpectRect(after, before.x, before.y, before.width, before.height);
    // To look the same under B, the cell's scale has to make up for the change of parent: 2 / 0.5
    // = 4 across and 2 / 0.25 = 8 up.
    EXPECT_NEAR(cell->rectTransform().localScale().x, 4.0f, 1e-5f);
    EXPECT_NEAR(cell->rectTransform().localScale().y, 8.0f, 1e-5f);

    // Without keeping the place, the local values stay and the world rect follows the parent.
    cell->SetParent(a, false);
    // The scale of 4 worked out for B is kept under A, whose own scale is 2, so the cell is now 40
    // × 4 × 2 = 320 wide instead of 80.
    EXPECT_NEAR(cell->rectTransform().localScale().x, 4.0f, 1e-5f);
    EXPECT_NE(cell->rectTransform().worldRect().x, before.x);
}

}  // namespace
