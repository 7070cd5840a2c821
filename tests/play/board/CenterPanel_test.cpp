// Board grid on a bare panel: lines on whole pixels that follow the board and its colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/LevelInfo.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

using org::velmora::gridmark::view::game::CenterPanel;

namespace {

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    engine::RectTransform& rt = o->rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    return o;
}

TEST(BoardGrid, LinesFollowTheBoardOnScreenAndAreDrawnOverTheCells) {
    engine::Canvas::SetScreenSize(1080, 1920);
    engine::World world;
    LevelInfo level;
    level.w = 10;
    level.h = 10;
    auto* controller =
        engine::GameObject::Create("Controller")->AddComponent<GameplayController>();
    controller->SetEnabled(false);
    controller->info = &level;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* board = Box("Board", canvas, {0, 0});
    board->rectTransform().SetAnchoredPosition({100.3f, 200.6f});
    engine::GameObject* min = Box("GridMin", board, {0, 0});
    engine::GameObject* max = Box("GridMax", board, {0, 0});
    auto* panel = board->AddComponent<CenterPanel>();
    board->AddComponent<engine::Image>();
    panel->gridMin = min->AddComponent<engine::Image>();
    panel->gridMax = max->AddComponent<engine::Image>();
    panel->gridMin->SetColor({0.5f, 0.5f, 0.5f, 1});
    // Created after the grid, as the cell views are: the grid must still be drawn over them.
    engine::GameObject* cells = Box("Cells", board, {0, 0});

    panel->DrawGrid({300, 300}, 30);
    world.Tick(1.0 / 60);

    // Cells of 30 pixels from (100.3, 200.6): boundaries on columns 100 + 30k and rows 201 +
    // 30m; thin lines 1 pixel, the fifth and the frame 2.
    ASSERT_EQ(panel->ThinLines().size(), 16u);
    EXPECT_EQ(panel->ThinLines()[0], (PixelRect{130, 201, 1, 300}));
    EXPECT_EQ(panel->ThinLines()[8], (PixelRect{100, 231, 300, 1}));
    ASSERT_EQ(panel->ThickLines().size(), 6u);
    EXPECT_EQ(panel->ThickLines()[1], (PixelRect{249, 201, 2, 300}));
    EXPECT_EQ(panel->ThickLines()[2], (PixelRect{398, 201, 2, 300}));
    EXPECT_GT(min->GetSiblingIndex(), cells->GetSiblingIndex());
    EXPECT_GT(max->GetSiblingIndex(), min->GetSiblingIndex());
    EXPECT_FALSE(panel->gridMin->enabled());

    // The board moves (a new layout, the window turned): the next frame snaps the lines again;
    // a theme change recolours them.
    board->rectTransform().SetAnchoredPosition({107.9f, 200.6f});
    panel->gridMin->SetColor({1, 0, 0, 1});
    world.Tick(1.0 / 60);
    EXPECT_EQ(panel->ThinLines()[0], (PixelRect{138, 201, 1, 300}));
    const auto& pieces = min->children();
    ASSERT_EQ(pieces.size(), 16u);
    const auto* piece = pieces[0]->GetComponent<engine::Image>();
    EXPECT_EQ(piece->color(), (engine::Color{1, 0, 0, 1}));
    const engine::Rect r = pieces[0]->rectTransform().worldRect();
    EXPECT_EQ(std::lround(r.x), 138);
    EXPECT_EQ(std::lround(r.x + r.width), 139);
}

}  // namespace
