// Zoom and pan of a board with small cells on the real play screen: the pinned clue strips stay
// aligned with the board's rows and columns at every zoom, gestures and the wheel drive it, the
// cursor is kept in view, and the whole board comes back exactly as laid out before.
#include "scenes/PlayScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "model/PlayOptions.h"
#include "play/clues/CellWithNumber.h"
#include "play/board/CenterPanel.h"
#include "play/clues/ClueColors.h"
#include "play/board/GameplayController.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"
#include "play/comfort/ZoomController.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

using org::velmora::gridmark::view::game::CenterPanel;

namespace {

// 40 x 40 with a diagonal and a full first row: several clue numbers in most lines.
std::string Picture() {
    std::string s;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) s += (i == 0 || i == j || (i + j) % 7 == 0) ? '1' : '0';
    return s;
}

class PlayZoomTest : public gmtest::GameFixture {
protected:
    PlayZoomTest() : GameFixture("zoom") {}

    void AddScenes() override {
        gmtest::AddBootScene(
            game, {{"big", 40, 40, Picture()}, {"small", 5, 5, "1111100000111110000011111"}});
        gmtest::AddPlayScenes(game);
    }

    void Open(const char* name) {
        controller = gmtest::OpenPlay(game, name);
        ASSERT_NE(controller, nullptr);
        board = controller->centerPanel;
        zoom = ZoomController::Instance;
        ASSERT_NE(zoom, nullptr);
    }

    engine::Rect BoardRect() const { return board->rt->worldRect(); }
    engine::Rect PanelRect() const { return controller->panelMain->worldRect(); }
    float CellPx() const { return BoardRect().width / 40.0f; }
    engine::Vector2 CellPoint(int i, int j) const { return gmtest::CellPoint(*controller, i, j); }

    // Every row and column whose cell centre lies in the view: its clue label nearest the board
    // sits level with it, and the strips start at the view's edges.
    void ExpectCluesAligned() {
        const engine::Rect view = PanelRect();
        const engine::Rect b = BoardRect();
        const float cell = CellPx();
        int rows = 0, columns = 0;
        for (int i = 0; i < 40; ++i) {
            const float y = b.y + b.height - (i + 0.5f) * cell;
            if (y < view.y || y > view.y + view.height) continue;
            ++rows;
            const CellWithNumber* label = controller->leftPanel->labels[i].back();
            const engine::Rect r = label->rectTransform().worldRect();
            EXPECT_NEAR(r.y + r.height / 2, y, 0.5f) << "row " << i;
            EXPECT_NEAR(r.height, cell, 0.5f);
            // The row strip is pinned to the view's left edge, the last number beside the board.
            EXPECT_NEAR(r.x + r.width,
                        controller->leftPanel->rt->worldRect().x +
                            controller->leftPanel->rt->worldRect().width,
                        0.5f);
        }
        for (int j = 0; j < 40; ++j) {
            const float x = b.x + (j + 0.5f) * cell;
            if (x < view.x || x > view.x + view.width) continue;
            ++columns;
            const CellWithNumber* label = controller->topPanel->labels[j].back();
            const engine::Rect r = label->rectTransform().worldRect();
            EXPECT_NEAR(r.x + r.width / 2, x, 0.5f) << "column " << j;
        }
        EXPECT_GT(rows, 0);
        EXPECT_GT(columns, 0);
        const engine::Rect left = controller->leftPanel->rt->worldRect();
        const engine::Rect top = controller->topPanel->rt->worldRect();
        EXPECT_NEAR(left.x, view.x, 0.5f);
        EXPECT_NEAR(top.y + top.height, view.y + view.height, 0.5f);
        // The board's window starts where the strips end.
        EXPECT_LE(b.x, left.x + left.width + 0.5f);
        EXPECT_GE(b.y + b.height, top.y - 0.5f);
    }

    GameplayController* controller = nullptr;
    CenterPanel* board = nullptr;
    ZoomController* zoom = nullptr;
};

TEST_F(PlayZoomTest, PinnedCluesStayAlignedAtEveryZoomAndTheWholeBoardComesBack) {
    Open("big");
    ASSERT_LT(CellPx(), ZoomController::COMFORTABLE_CELL);
    const engine::Rect before = BoardRect(), panelBefore = PanelRect();
    const engine::Rect leftBefore = controller->leftPanel->rt->worldRect();
    const float max = zoom->MaxZoom();
    EXPECT_NEAR(max * CellPx(), 2 * ZoomController::COMFORTABLE_CELL, 0.5f);

    for (float z : {1.5f, 2.5f, max}) {
        zoom->ZoomAt(z, CellPoint(30, 30));
        Step();
        EXPECT_NEAR(zoom->zoom(), z, 1e-4f);
        ExpectCluesAligned();
    }
    // Panning to the far corner keeps them aligned, and goes no further than the board.
    zoom->PanBy({-100000, 100000});
    Step();
    ExpectCluesAligned();
    EXPECT_NEAR(BoardRect().x + BoardRect().width, PanelRect().x + PanelRect().width, 0.5f);
    EXPECT_NEAR(BoardRect().y, PanelRect().y, 0.5f);

    zoom->Reset();
    Step();
    EXPECT_FALSE(zoom->zoomed());
    EXPECT_EQ(BoardRect(), before);
    EXPECT_EQ(PanelRect(), panelBefore);
    EXPECT_EQ(controller->leftPanel->rt->worldRect(), leftBefore);
}

TEST_F(PlayZoomTest, ZoomKeepsThePointUnderThePointer) {
    Open("big");
    const engine::Vector2 p = CellPoint(20, 10);
    zoom->ZoomAt(2, p);
    Step();
    // Cell (20, 10)'s centre is still under the pointer.
    EXPECT_NEAR(CellPoint(20, 10).x, p.x, 0.5f);
    EXPECT_NEAR(CellPoint(20, 10).y, p.y, 0.5f);
}

TEST_F(PlayZoomTest, PinchCtrlWheelMiddleButtonAndTwoFingerDoubleTap) {
    Open("big");
    const std::string marks = controller->info->progress;
    const engine::Vector2 c = CellPoint(20, 20);
    // Two fingers spread apart: a zoom, and the first finger's touch leaves no mark.
    events.PointerDown(0, c - engine::Vector2{20, 0});
    Step();
    events.PointerDown(1, c + engine::Vector2{20, 0});
    Step();
    for (int k = 1; k <= 2; ++k) {
        events.PointerMove(0, c - engine::Vector2{20.0f + 10 * k, 0});
        events.PointerMove(1, c + engine::Vector2{20.0f + 10 * k, 0});
        Step();
    }
    events.PointerUp(0, c);
    events.PointerUp(1, c);
    Step();
    EXPECT_NEAR(zoom->zoom(), 80.0f / 40.0f, 0.05f);
    EXPECT_EQ(controller->info->progress, marks);

    // The middle button drags the board.
    const engine::Rect b0 = BoardRect();
    events.PointerDown(-4, c, engine::PointerButton::Middle);
    Step();
    events.PointerMove(-4, c + engine::Vector2{-30, 20});
    Step();
    events.PointerUp(-4, c + engine::Vector2{-30, 20});
    Step();
    EXPECT_NEAR(BoardRect().x, b0.x - 30, 0.5f);
    EXPECT_NEAR(BoardRect().y, b0.y + 20, 0.5f);
    EXPECT_EQ(controller->info->progress, marks);

    // Ctrl + wheel zooms in further; a plain wheel scrolls.
    const float z = zoom->zoom();
    events.Wheel(c, {0, 1}, true);
    Step();
    EXPECT_NEAR(zoom->zoom(), z * 1.25f, 1e-3f);
    const float y = BoardRect().y;
    events.Wheel(c, {0, -1});
    Step();
    EXPECT_GT(BoardRect().y, y);

    // Two quick still two-finger taps: the whole board.
    for (int tap = 0; tap < 2; ++tap) {
        events.PointerDown(0, c - engine::Vector2{30, 0});
        Step();
        events.PointerDown(1, c + engine::Vector2{30, 0});
        Step();
        events.PointerUp(0, c - engine::Vector2{30, 0});
        events.PointerUp(1, c + engine::Vector2{30, 0});
        Step();
    }
    EXPECT_FALSE(zoom->zoomed());
    EXPECT_EQ(controller->info->progress, marks);
}

TEST_F(PlayZoomTest, TheCursorIsKeptInView) {
    Open("big");
    zoom->ZoomAt(zoom->MaxZoom(), CellPoint(0, 0));
    Step();
    board->SetCursor({39, 39});
    Step();
    const engine::Vector2 p = CellPoint(39, 39);
    const engine::Rect view = PanelRect();
    EXPECT_TRUE(p.x > view.x && p.x < view.x + view.width && p.y > view.y &&
                p.y < view.y + view.height);
}

TEST_F(PlayZoomTest, PlusAndMinusKeysZoomAroundTheCursor) {
    Open("big");
    board->SetCursor({10, 12});
    Step();
    const engine::Vector2 before = CellPoint(10, 12);
    Key("=");
    Step();
    ASSERT_TRUE(zoom->zoomed());
    EXPECT_NEAR(zoom->zoom(), 1.25f, 0.01f);
    // The cursor's cell stays where it was, as near as the pinned clue strips allow.
    EXPECT_NEAR(CellPoint(10, 12).x, before.x, CellPx() * 1.5f);
    EXPECT_NEAR(CellPoint(10, 12).y, before.y, CellPx() * 1.5f);
    Key("Keypad +");
    Step();
    EXPECT_NEAR(zoom->zoom(), std::min(1.5625f, zoom->MaxZoom()), 0.01f);
    Key("-");
    Key("Keypad -");
    Key("-");
    Step();
    EXPECT_FALSE(zoom->zoomed());
}

TEST_F(PlayZoomTest, NoZoomWhenSwitchedOffOrWhenCellsAreBigEnough) {
    PlayOptions::Set(PlayOptions::Option::Zoom, false);
    Open("big");
    EXPECT_EQ(zoom->MaxZoom(), 1.0f);
    events.Wheel(CellPoint(5, 5), {0, 3}, true);
    Step();
    EXPECT_FALSE(zoom->zoomed());
    PlayOptions::Set(PlayOptions::Option::Zoom, true);
    Open("small");
    EXPECT_EQ(zoom->MaxZoom(), 1.0f);
}

}  // namespace

namespace {

TEST_F(PlayZoomTest, TheWinLeavesFromTheWholeBoard) {
    Open("big");
    const int base = board->RectSize();
    zoom->ZoomAt(zoom->MaxZoom(), CellPoint(39, 39));
    Step();
    ASSERT_TRUE(zoom->zoomed());
    LevelInfo* level = controller->info;
    for (int k = 0; k < 1600; ++k)
        if (level->result[static_cast<std::size_t>(k)] == '1')
            controller->ChangeValue(k / 40, k % 40, 1);
    EXPECT_TRUE(controller->isShowEndGame);
    EXPECT_FALSE(zoom->zoomed());
    EXPECT_EQ(board->RectSize(), base);
}

}  // namespace
