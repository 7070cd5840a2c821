// Play comfort on the real play screen: undo and redo of whole actions kept across visits,
// mouse buttons (right crosses, a mouse marks in joystick mode too) and keyboard play.
#include "scenes/PlayScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/menus/MenusController.h"
#include "framework/scene/SceneLoader.h"
#include "model/LevelsController.h"
#include "model/UndoStore.h"
#include "play/CenterPanel.h"
#include "play/ClueColors.h"
#include "play/GameplayController.h"
#include "play/JoystickMenu.h"
#include "play/PauseMenu.h"
#include "play/UndoButtons.h"
#include "play/UndoController.h"
#include "scenes/LoaderScene.h"
#include "selection/ThemesController.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;
using org::velmora::framework::scene::SceneLoader;
using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::game::CenterPanel;
using org::velmora::gridmark::view::menus::JoystickMenu;
using org::velmora::gridmark::view::menus::PauseMenu;

namespace {

// 5 x 5 (touch control).
const char* SMALL =
    "10101"
    "11011"
    "00100"
    "11111"
    "10001";

LevelInfo Level(std::string name, int w, int h, std::string result) {
    LevelInfo l;
    l.name = std::move(name);
    l.isOpen = true;
    l.w = w;
    l.h = h;
    l.result = std::move(result);
    return l;
}

class PlayComfortTest : public gmtest::GameFixture {
protected:
    PlayComfortTest() : GameFixture("comfort") {}

    void AddScenes() override {
        game.AddScene("scenes/Boot.scene", [](engine::Scene& scene) {
            auto* catalogue =
                scene.CreateRoot("LevelsController")->AddComponent<LevelsController>();
            auto pack = std::make_unique<PackInfo>();
            pack->name = "test";
            pack->isOpen = true;
            pack->AddLevel(Level("small", 5, 5, SMALL));
            // 15 x 15: joystick control; one filled cell.
            pack->AddLevel(Level("big", 15, 15, "1" + std::string(224, '0')));
            catalogue->packs.push_back(std::move(pack));
            scene.CreateRoot("ThemesController")->AddComponent<ThemesController>();
        });
        game.AddScene("scenes/Play.scene", &scenes::BuildPlayScene);
        game.AddScene("scenes/Loader.scene", &scenes::BuildLoaderScene);
    }
    void TearDown() override { SetClueColorSource(nullptr); }

    void Open(const char* name) {
        ASSERT_TRUE(scenes::OpenPlayForLevel(name));
        for (int k = 0;
             k < 300 && (SceneLoader::IsSwitching() || world.scenes().GetSceneByName("Loader"));
             ++k)
            Step();
        Step(20);
        controller = GameplayController::Instance;
        ASSERT_NE(controller, nullptr);
        board = controller->centerPanel;
        level = controller->info;
        undo = UndoController::Instance;
        ASSERT_NE(undo, nullptr);
    }
    engine::Vector2 CellPoint(int i, int j) const {
        const engine::Rect r = board->rt->worldRect();
        const float cell = r.width / static_cast<float>(level->w);
        return {r.x + (j + 0.5f) * cell, r.y + r.height - (i + 0.5f) * cell};
    }
    // A mouse drag with one button (pointer ids as the desktop gives them).
    void MouseDrag(engine::PointerButton button, std::vector<engine::Vector2> points) {
        const int id = button == engine::PointerButton::Left ? -1 : -3;
        events.PointerDown(id, points.front(), button);
        Step();
        for (std::size_t k = 1; k < points.size(); ++k) {
            events.PointerMove(id, points[k]);
            Step();
        }
        events.PointerUp(id, points.back());
        Step();
    }
    void KeyDown(const std::string& k, bool ctrl = false, bool shift = false) {
        events.KeyDown(k, ctrl, shift);
        Step();
    }
    void KeyUp(const std::string& k) {
        events.KeyUp(k);
        Step();
    }
    void Press(const std::string& k, bool ctrl = false, bool shift = false) {
        KeyDown(k, ctrl, shift);
        KeyUp(k);
    }
    UndoButtons* Buttons() const { return engine::FindObjectOfType<UndoButtons>(); }

    GameplayController* controller = nullptr;
    CenterPanel* board = nullptr;
    LevelInfo* level = nullptr;
    UndoController* undo = nullptr;
};

TEST_F(PlayComfortTest, EachActionIsOneStepAndTheHistoryOutlivesTheScreen) {
    Open("small");
    Tap(CellPoint(0, 0));                                                        // fill
    Drag({CellPoint(1, 0), CellPoint(1, 1), CellPoint(1, 2), CellPoint(1, 3)});  // one step
    controller->ChangeValue(4, 4, 1);                                            // a hint's fill
    Step();
    EXPECT_EQ(level->progress,
              "10000"
              "11110"
              "00000"
              "00000"
              "00001");
    EXPECT_EQ(undo->History().size(), 3u);
    EXPECT_TRUE(fs::exists(dataFolder / "UndoHistory" / "small.json"));

    UndoButtons* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->_undoBtn->interactable());
    EXPECT_FALSE(buttons->_redoBtn->interactable());
    buttons->_undoBtn->Press();
    Step();
    EXPECT_EQ(level->progress,
              "10000"
              "11110"
              "00000"
              "00000"
              "00000");
    Press("Z", true);  // Ctrl+Z: the whole drag goes
    EXPECT_EQ(level->progress,
              "10000"
              "00000"
              "00000"
              "00000"
              "00000");
    EXPECT_TRUE(buttons->_redoBtn->interactable());
    Press("Z", true, true);  // Ctrl+Shift+Z
    EXPECT_EQ(level->progress,
              "10000"
              "11110"
              "00000"
              "00000"
              "00000");

    // A restart is one step too; the undone hint stays redoable until then.
    controller->ResetCurrentLevel();
    EXPECT_EQ(level->progress, std::string(25, '0'));
    EXPECT_FALSE(undo->CanRedo());

    // Leave and come back: the history is read from its file.
    Open("small");
    EXPECT_TRUE(undo->CanUndo());
    Press("Z", true);
    EXPECT_EQ(level->progress,
              "10000"
              "11110"
              "00000"
              "00000"
              "00000");
    Press("Y", true);
    EXPECT_EQ(level->progress, std::string(25, '0'));
}

TEST_F(PlayComfortTest, UndoIsNotOfferedAfterTheWin) {
    Open("big");
    Tap(CellPoint(0, 1));
    MouseDrag(engine::PointerButton::Left, {CellPoint(0, 0)});  // the picture's one cell
    EXPECT_TRUE(controller->isShowEndGame);
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_FALSE(undo->Undo());
    EXPECT_EQ(level->progress[0], '1');
    EXPECT_FALSE(fs::exists(dataFolder / "UndoHistory" / "big.json"));
}

TEST_F(PlayComfortTest, RightButtonCrossesWithTheDragRuleAndAMouseMarksInJoystickMode) {
    Open("big");
    ASSERT_TRUE(controller->IsControlJoystick());
    // A finger only moves the cursor in joystick mode.
    Tap(CellPoint(2, 2));
    EXPECT_EQ(level->progress[2 * 15 + 2], '0');
    EXPECT_EQ(board->cursor, (engine::Vector2{2, 2}));

    MouseDrag(engine::PointerButton::Right,
              {CellPoint(1, 1), CellPoint(1, 2), CellPoint(1, 3), CellPoint(1, 4)});
    EXPECT_EQ(level->progress.substr(15, 6), "022220");
    // Right on a crossed cell clears it and the drag clears the crosses it passes.
    MouseDrag(engine::PointerButton::Right, {CellPoint(1, 2), CellPoint(1, 3)});
    EXPECT_EQ(level->progress.substr(15, 6), "020020");
    // The left button fills in joystick mode too, and a fill the right button passes is crossed.
    MouseDrag(engine::PointerButton::Left, {CellPoint(3, 0), CellPoint(3, 1), CellPoint(3, 2)});
    EXPECT_EQ(level->progress.substr(45, 4), "1110");
    MouseDrag(engine::PointerButton::Right, {CellPoint(3, 1), CellPoint(3, 2)});
    EXPECT_EQ(level->progress.substr(45, 4), "1220");
    EXPECT_EQ(undo->History().size(), 4u);
}

TEST_F(PlayComfortTest, KeyboardCursorPlayInTouchModeAndTabSwitchesJoystick) {
    Open("small");
    ASSERT_FALSE(controller->IsControlJoystick());
    Press("Right");
    Press("Down");
    EXPECT_EQ(board->cursor, (engine::Vector2{1, 1}));
    // Space held paints every cell the cursor reaches, as one step.
    KeyDown("Space");
    KeyDown("Right");
    Step(13);  // past one repeat
    KeyUp("Right");
    KeyUp("Space");
    EXPECT_EQ(level->progress.substr(5, 5), "01110");
    EXPECT_EQ(undo->History().size(), 1u);
    // X on a crossed cell clears it.
    Press("X");
    EXPECT_EQ(level->progress[8], '2');
    Press("X");
    EXPECT_EQ(level->progress[8], '0');

    Press("Tab");
    EXPECT_TRUE(controller->IsControlJoystick());
    EXPECT_TRUE(MenusController::Instance()->IsShow<JoystickMenu>());
    Press("J");
    EXPECT_FALSE(controller->IsControlJoystick());
    // Ctrl+Z is an undo (of the last X), never a fill.
    Press("Z", true);
    EXPECT_EQ(level->progress.substr(5, 5), "01120");
}

TEST_F(PlayComfortTest, ADamagedHistoryIsSetAsideAndPlayGoesOn) {
    fs::create_directories(dataFolder / "UndoHistory");
    gmtest::WriteText(dataFolder / "UndoHistory" / "small.json", "garbage");
    Open("small");
    Tap(CellPoint(0, 0));
    EXPECT_EQ(level->progress[0], '1');
    EXPECT_TRUE(fs::exists(dataFolder / "UndoHistory" / "small.json.damaged-20231114T221320Z"));
    EXPECT_TRUE(undo->CanUndo());
}

}  // namespace
