// The play screen's layout in the real scene: no puzzle of the shipped catalogue lies under the
// joystick controls or the top bar at the phone and landscape window sizes, a touch board is
// centred in the free space, a resized window lays the board out as a fresh start would, and the
// cursor's bars are drawn over the cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/LevelsController.h"
#include "model/import/LevelsConvector.h"
#include "play/board/CellCenter.h"
#include "play/clues/CellWithNumber.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "play/clues/LeftPanel.h"
#include "play/board/PanelMainPlacer.h"
#include "play/clues/TopPanel.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// A window size in pixels, given to the canvas before a puzzle is opened. Layout sums are done in
// canvas units instead, so results from windows of different sizes have to be converted before
// they are compared with constants.
struct Size {
    int w;
    int h;
};

// Each test opens puzzles in the real play scene and reads world rectangles of objects found by
// path, so renaming or moving a scene object breaks the lookups here.
class PlayLayoutTest : public gmtest::GameFixture {
protected:
    PlayLayoutTest() : GameFixture("layout") {}

    // The shipped catalogue, every pack and puzzle open, then the play and loader scenes.
    void AddScenes() override {
        gmtest::AddBootScene(game, [](LevelsController& catalogue) {
            // The catalogue is read from the source tree's assets, so a puzzle added there is
            // covered by the catalogue-wide loops without a change here.
            LevelsConvector::ImportInto(catalogue, fs::path(GRIDMARK_SOURCE_DIR) / "assets");
            for (auto& pack : catalogue.packs) {
                pack->isOpen = true;
                for (auto& level : pack->levels) level->isOpen = true;
            }
        });
        gmtest::AddPlayScenes(game);
    }

    void Frames(int n) { Step(n); }

    // Opens the play screen on a puzzle in a window of this size and runs past the menus' show.
    GameplayController* Open(const std::string& name, Size window) {
        // The size is set before the screen opens, so the board is laid out for this window from
        // the start. The resize test relies on this to get its reference layouts.
        engine::Canvas::SetScreenSize(window.w, window.h);
        GameplayController* controller = gmtest::OpenPlay(game, name);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. Callers that go on to use the pointer check it themselves.
        EXPECT_NE(controller, nullptr) << name;
        return controller;
    }

    // Searches the loaded scenes in index order and returns the first match, or null when no scene
    // has the path.
    engine::GameObject* Find(const std::string& path) const {
        for (int s = 0; s < world.scenes().sceneCount(); ++s)
            if (auto* o = world.scenes().GetSceneAt(s)->Find(path)) return o;
        return nullptr;
    }

    // A missing object fails the test and yields a default rectangle, so the remaining checks
    // still run but their messages mean little after that first failure.
    engine::Rect WorldRect(const std::string& path) const {
        engine::GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->rectTransform().worldRect() : engine::Rect{};
    }

    // Comparisons are strict, so rectangles that merely share an edge do not overlap: with a
    // spanning 0 to 10 and b starting at 10, the test 10 < 10 is false.
    static bool Overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

};

std::string Describe(engine::Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

// Containers are listed along with their children, since a child's rectangle may reach outside its
// parent's.
const char* const kControls[] = {
    "Canvas/ControlsArea/JoystickMenu/Joystick",
    "Canvas/ControlsArea/JoystickMenu/Joystick/Up",
    "Canvas/ControlsArea/JoystickMenu/Joystick/Down",
    "Canvas/ControlsArea/JoystickMenu/Joystick/Left",
    "Canvas/ControlsArea/JoystickMenu/Joystick/Right",
    "Canvas/ControlsArea/JoystickMenu/ControlButtons",
    "Canvas/ControlsArea/JoystickMenu/ControlButtons/Fill",
    "Canvas/ControlsArea/JoystickMenu/ControlButtons/Cross",
};

// Works in two passes for each window. Two sample puzzles are opened for real to measure the panel
// and the controls; then every puzzle is checked by arithmetic against those measurements, without
// opening its scene.
TEST_F(PlayLayoutTest, NoCataloguePuzzleLiesUnderTheControlsOrTheTopBar) {
    auto* catalogue = LevelsController::Instance();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(catalogue->GetLevelInfo("travel_tower"), nullptr);
    // Pins the sample's height, so that a changed catalogue cannot quietly turn the tall case into
    // an easy one.
    ASSERT_EQ(catalogue->GetLevelInfo("travel_tower")->h, 30);
    std::string square;  // a 15 x 15, joystick in every window
    for (const auto& pack : catalogue->packs)
        for (const auto& level : pack->levels)
            if (square.empty() && level->w == 15 && level->h == 15) square = level->name;
    ASSERT_FALSE(square.empty());

    for (Size window : {Size{1080, 1920}, Size{540, 960}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(window.w) + " x " + std::to_string(window.h));
        // In the real scene: a tall puzzle and a square one, in canvas units.
        std::vector<engine::Rect> controls;
        // Filled by the sample loop and used by the catalogue pass after it. Both samples share
        // one window, so the last value stands for both.
        engine::Vector2 canvas;
        for (const std::string& name : {std::string("travel_tower"), square}) {
            SCOPED_TRACE(name);
            GameplayController* controller = Open(name, window);
            ASSERT_NE(controller, nullptr);
            // The controls can only be measured meaningfully in joystick mode, so both samples
            // must start in it.
            ASSERT_TRUE(controller->isControlJoystick);
            const engine::Rect world = WorldRect("Canvas");
            canvas = Find("Canvas")->rectTransform().rect().size();
            // A window 1280 pixels wide showing a canvas 1920 units wide gives 1280 / 1920, about
            // 0.67 pixels per unit.
            const float scale = world.width / canvas.x;  // pixels per unit
            // Moves the origin to the canvas corner first, then divides by the scale, so the
            // result can be compared with unit constants such as the bar height.
            auto units = [&](engine::Rect r) {
                return engine::Rect{(r.x - world.x) / scale, (r.y - world.y) / scale,
                                    r.width / scale, r.height / scale};
            };
            const engine::Rect panel = units(WorldRect("Canvas/SafeArea/PanelMain"));
            EXPECT_GE(panel.x, 0);
            EXPECT_GE(panel.y, 0);
            EXPECT_LE(panel.x + panel.width, canvas.x + 0.01f);
            EXPECT_LE(panel.y + panel.height, canvas.y - kTopBarHeight + 0.01f) << Describe(panel);
            // Emptied for each sample, so after the loop it holds one set of controls, measured
            // with the square puzzle open.
            controls.clear();
            for (const char* path : kControls) {
                const engine::Rect c = units(WorldRect(path));
                EXPECT_FALSE(Overlap(panel, c))
                    << path << " " << Describe(c) << " board " << Describe(panel);
                EXPECT_GE(c.x, -0.01f) << path;
                EXPECT_LE(c.x + c.width, canvas.x + 0.01f) << path;
                controls.push_back(c);
            }
        }

        // Every puzzle: its board and clues at the size a start would give them fit the space
        // the placer centres them in, and that space lies clear of the controls just measured.
        for (const auto& pack : catalogue->packs)
            for (const auto& level : pack->levels) {
                SCOPED_TRACE(level->name);
                const gmtest::StartSizing sizing = gmtest::SizeAtStart(*level, canvas);
                const int r = sizing.cell;
                // A cell exactly at the threshold still means touch; only a smaller one brings the
                // joystick.
                const bool joystick = r < GameplayController::JOYSTICK_BELOW;
                const engine::Rect space = BoardSpace(canvas, joystick);
                EXPECT_GT(r, 0);
                // Clues take up whole cells beside the board. A 20 x 30 puzzle with 6 and 8 clue
                // cells at size 33 needs 26 * 33 = 858 across and 38 * 33 = 1254 up, within 1030 x
                // 1280.
                EXPECT_LE(static_cast<float>((level->w + sizing.maxLeft) * r), space.width);
                EXPECT_LE(static_cast<float>((level->h + sizing.maxTop) * r), space.height);
                EXPECT_LE(space.y + space.height, canvas.y - kTopBarHeight);
                // A touch board may use the area where the controls would stand, so only joystick
                // puzzles are held clear of them.
                if (!joystick) continue;
                for (const engine::Rect& c : controls)
                    EXPECT_FALSE(Overlap(space, c)) << Describe(space) << " " << Describe(c);
            }
    }
}

// Feeds the sizing method directly through a bare controller, with no play screen opened, so each
// expected number can be worked out by hand.
TEST_F(PlayLayoutTest, TheSizingRuleHoldsWhereItFitsAndBoardsShrinkOnlyToKeepClear) {
    struct Case {
        const char* what;
        engine::Vector2 canvas;
        // The longest row clue adds maxLeft columns and the longest column clue maxTop rows. The
        // 10 x 10 case is 14 cells across, and 1030 / 14 rounds down to 73.
        int w, h, maxLeft, maxTop;
        int rectSize;
        // Together the cases hold the joystick threshold above 51 and no higher than 73; moving it
        // outside that range fails here.
        bool joystick;
    };
    // A 1080 x 1920 canvas leaves 1030 x 1870 for the rule, 1030 x 1720 under the top bar, and
    // 1030 x 1280 above the controls; a landscape window's 1920 x 1080 canvas leaves 1870 x 1030,
    // 1870 x 880 and, between the side columns, 910 x 880.
    const Case cases[] = {
        {"5 x 5 at the cap", {1080, 1920}, 5, 5, 3, 3, 120, false},
        {"10 x 10, touch", {1080, 1920}, 10, 10, 4, 4, 73, false},
        {"15 x 15, joystick, the rule fits", {1080, 1920}, 15, 15, 5, 6, 51, true},
        // Rule: 1030 / 26 = 39; above the controls 1280 / 38 = 33.
        {"20 x 30, shrunk clear of the controls", {1080, 1920}, 20, 30, 6, 8, 33, true},
        // Rule: 1030 / 8 = 128, capped; under the bar 880 / 8 = 110.
        {"5 x 5 landscape, touch", {1920, 1080}, 5, 5, 3, 3, 110, false},
        // Rule: 1030 / 21 = 49; under the bar 880 / 21 = 41, joystick; between the columns
        // 910 / 20 = 45, so 41 stays.
        {"15 x 15 landscape, joystick", {1920, 1080}, 15, 15, 5, 6, 41, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create("Sizing");
        auto* controller = object->AddComponent<GameplayController>();
        controller->SetEnabled(false);
        LevelInfo level;
        level.w = c.w;
        level.h = c.h;
        // Points at a local that ends with this iteration, so the controller must not be used
        // beyond it.
        controller->info = &level;
        controller->maxLeft = c.maxLeft;
        controller->maxTop = c.maxTop;
        const engine::Vector2 canvas = c.canvas;
        // The 50 units taken off each dimension turn 1080 x 1920 into the 1030 x 1870 used in the
        // sums above.
        controller->size = {0, 0, canvas.x - 50, canvas.y - 50};
        const int rectSize = controller->FreshRectSize();
        EXPECT_EQ(rectSize, c.rectSize);
        EXPECT_EQ(rectSize < GameplayController::JOYSTICK_BELOW, c.joystick);
        engine::World::Destroy(object);
    }
}

TEST_F(PlayLayoutTest, ATouchBoardIsCentredInTheSpaceUnderTheTopBar) {
    const std::string name = LevelsController::Instance()->packs.front()->levels.front()->name;
    GameplayController* controller = Open(name, {1080, 1920});
    ASSERT_NE(controller, nullptr);
    // The expected centre holds only for touch; in joystick mode the board gets a different space.
    ASSERT_FALSE(controller->isControlJoystick) << name;
    // The space is 25..1055 across and 25..1745 up: its centre is (540, 885).
    const engine::Rect panel = WorldRect("Canvas/SafeArea/PanelMain");
    const engine::Rect canvas = WorldRect("Canvas");
    // No unit conversion is needed, as this window's canvas is also 1080 x 1920, one unit to a
    // pixel.
    EXPECT_NEAR(panel.center().x - canvas.x, 540, 0.01f);
    EXPECT_NEAR(panel.center().y - canvas.y, 885, 0.01f);
}

// Fresh openings in both windows serve as references; one open screen is then resized there and
// back and must match them.
TEST_F(PlayLayoutTest, AResizedWindowLaysTheBoardOutAsAFreshStartThere) {
    auto* catalogue = LevelsController::Instance();
    // A 10 x 10 (touch in portrait, joystick in landscape) and a 20 x 30 (joystick in both).
    std::string small, big = "travel_tower";
    for (const auto& pack : catalogue->packs)
        for (const auto& level : pack->levels)
            if (small.empty() && level->w == 10 && level->h == 10) small = level->name;
    ASSERT_FALSE(small.empty());
    ASSERT_FALSE(big.empty());

    // Holds copied values, not pointers, so a reading stays valid after another puzzle is opened.
    struct Layout {
        int rectSize;
        bool joystick;
        engine::Rect panel, board, left, top, cell, lastLabel, cursorW;
    };
    auto Read = [&](GameplayController* c) {
        // The last cell and last label lie farthest along the layout, where an error in cell size
        // adds up the most.
        const auto& cells = c->centerPanel->Cells();
        const auto& labels = c->leftPanel->labels;
        return Layout{c->centerPanel->RectSize(),
                      c->isControlJoystick,
                      WorldRect("Canvas/SafeArea/PanelMain"),
                      WorldRect("Canvas/SafeArea/PanelMain/Board"),
                      WorldRect("Canvas/SafeArea/PanelMain/LeftPanel"),
                      WorldRect("Canvas/SafeArea/PanelMain/TopPanel"),
                      cells.back()->rectTransform().worldRect(),
                      labels.back().back()->rectTransform().worldRect(),
                      c->centerPanel->cursorW->rectTransform().worldRect()};
    };
    auto Expect = [](const Layout& a, const Layout& b) {
        EXPECT_EQ(a.rectSize, b.rectSize);
        EXPECT_EQ(a.joystick, b.joystick);
        for (auto [x, y, what] : {std::make_tuple(a.panel, b.panel, "panel"),
                                  std::make_tuple(a.board, b.board, "board"),
                                  std::make_tuple(a.left, b.left, "row clues"),
                                  std::make_tuple(a.top, b.top, "column clues"),
                                  std::make_tuple(a.cell, b.cell, "last cell"),
                                  std::make_tuple(a.lastLabel, b.lastLabel, "last label"),
                                  std::make_tuple(a.cursorW, b.cursorW, "cursor bar")}) {
            EXPECT_NEAR(x.x, y.x, 0.01f) << what;
            EXPECT_NEAR(x.y, y.y, 0.01f) << what;
            EXPECT_NEAR(x.width, y.width, 0.01f) << what;
            EXPECT_NEAR(x.height, y.height, 0.01f) << what;
        }
    };
    for (const std::string& name : {small, big}) {
        SCOPED_TRACE(name);
        const Layout portrait = Read(Open(name, {1080, 1920}));
        const Layout landscape = Read(Open(name, {1280, 720}));
        // Guards the test itself: with equal sizes, a resize that did nothing could pass. With 6
        // and 8 clue cells, a 20 x 30 gets 33 in portrait but at most 880 / 38 = 23 in landscape.
        EXPECT_NE(portrait.rectSize, landscape.rectSize);

        // Portrait, turned to landscape, and back.
        GameplayController* c = Open(name, {1080, 1920});
        engine::Canvas::SetScreenSize(1280, 720);
        Frames(20);
        Expect(Read(c), landscape);
        engine::Canvas::SetScreenSize(1080, 1920);
        // Turning back shows that nothing of the landscape layout lingers. The 10 x 10 must also
        // leave joystick mode again.
        Frames(20);
        Expect(Read(c), portrait);
    }
}

TEST_F(PlayLayoutTest, SwitchingToTheJoystickShrinksATallTouchBoardClearOfTheControls) {
    // A touch puzzle whose board and clues reach lower than the controls' band would start.
    auto* catalogue = LevelsController::Instance();
    std::string name;
    for (const auto& pack : catalogue->packs)
        for (const auto& level : pack->levels) {
            // This leaves only the inner loop, but each later pack stops here too before opening
            // anything, so the puzzle found is still the one on screen when the search ends.
            if (!name.empty()) break;
            GameplayController* c = Open(level->name, {1080, 1920});
            ASSERT_NE(c, nullptr);
            // 1280 units is the height free above the controls in this window. A taller panel
            // cannot stay at its touch size once they appear.
            if (!c->isControlJoystick &&
                Find("Canvas/SafeArea/PanelMain")->rectTransform().rect().height > 1280)
                name = level->name;
        }
    ASSERT_FALSE(name.empty());
    SCOPED_TRACE(name);
    GameplayController* controller = GameplayController::Instance;
    const int touchSize = controller->centerPanel->RectSize();
    controller->SetControlJoystick(true);
    Frames(20);
    EXPECT_LT(controller->centerPanel->RectSize(), touchSize);
    // Raw world rectangles are enough, since both sides of the overlap test are in the same space.
    const engine::Rect panel = WorldRect("Canvas/SafeArea/PanelMain");
    for (const char* path : kControls)
        EXPECT_FALSE(Overlap(panel, WorldRect(path))) << path << " board " << Describe(panel);
    // Back to touch: the touch size again.
    controller->SetControlJoystick(false);
    Frames(20);
    // The exact touch size must return, so the shrink may not become the new starting point.
    EXPECT_EQ(controller->centerPanel->RectSize(), touchSize);
}

TEST_F(PlayLayoutTest, TheCursorBarsAreDrawnOverTheCells) {
    const std::string name = LevelsController::Instance()->packs.front()->levels.front()->name;
    ASSERT_NE(Open(name, {1080, 1920}), nullptr);
    engine::GameObject* board = Find("Canvas/SafeArea/PanelMain/Board");
    ASSERT_NE(board, nullptr);
    // Later siblings are drawn over earlier ones. The cells' container and both bars share the
    // board as parent, which makes their indices comparable.
    const int cells = Find("Canvas/SafeArea/PanelMain/Board/Cells")->GetSiblingIndex();
    for (const char* bar : {"Canvas/SafeArea/PanelMain/Board/CursorH", "Canvas/SafeArea/PanelMain/Board/CursorW"})
        EXPECT_GT(Find(bar)->GetSiblingIndex(), cells) << bar;
}

}  // namespace
