// Where the finished picture ends: 500 units tall in the centre of the result area, and no
// wider than the area when it is a wide puzzle.
#include "play/GameView.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

using org::velmora::gridmark::view::game::GameView;

TEST(GameViewMoveToCenter, EndsCentredAtTheResultHeight) {
    struct Case {
        const char* what;
        int rows, columns;
        float edge;
        float scale;
    };
    const Case cases[] = {
        {"15 rows of 40 units: 600 tall", 15, 15, 40, 500.0f / 600},
        {"5 rows of 120 units", 5, 5, 120, 500.0f / 600},
        {"a small picture grows", 5, 5, 20, 5},
        {"tall and narrow", 30, 5, 40, 500.0f / 1200},
        // 30 x 5 of 40 units would be 3000 units wide at 500 tall; it fits 1080 - 2 x 40.
        {"wide: fitted to the area's width", 5, 30, 40, 1000.0f / 1200},
    };
    for (const auto& c : cases) {
        engine::Debug::SetEchoToStderr(false);
        engine::World world;
        world.Tick(1.0 / 60);
        auto* area = engine::GameObject::Create("Result");
        area->rectTransform().SetSizeDelta({1080, 1100});
        auto* picture = engine::GameObject::Create("Cells", area);
        auto& rt = picture->rectTransform();
        rt.SetSizeDelta({c.columns * c.edge, c.rows * c.edge});
        rt.SetAnchoredPosition({-200, 310});
        auto* view = engine::GameObject::Create("View")->AddComponent<GameView>();
        view->MoveToCenter(&rt);
        for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
        EXPECT_EQ(rt.anchoredPosition(), (engine::Vector2{0, 0})) << c.what;
        EXPECT_FLOAT_EQ(rt.localScale().x, c.scale) << c.what;
        EXPECT_FLOAT_EQ(rt.localScale().y, c.scale) << c.what;
        EXPECT_FLOAT_EQ(rt.localScale().z, c.scale) << c.what;
    }
}

}  // namespace
