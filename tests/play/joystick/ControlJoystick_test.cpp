// Joystick controls on a small board: the mark chosen at a press, painting while stepping, the
// corner edge case, the repeat while an arrow is held, and a solved puzzle that only moves the
// cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "model/LevelsController.h"
#include "play/board/CenterPanel.h"
#include "play/joystick/ControlButtons.h"
#include "play/joystick/ControlJoystick.h"
#include "play/board/GameplayController.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"
#include "tests/play/OnePuzzleCatalogue.h"
#include "tests/support/GameFixture.h"

namespace {

using org::velmora::gridmark::view::game::CenterPanel;

class JoystickTest : public gmtest::GameFixture {
protected:
    JoystickTest() : GameFixture("joystick") {}
    void SetUp() override {
        GameFixture::SetUp();
        level = MakeOnePuzzleCatalogue(4, 2,
                                       "1100"
                                       "0011",
                                       std::string(8, '0'));
        // The controller never starts: the board has no cells, only its cursor is used.
        controller = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        controller->SetEnabled(false);
        controller->info = level;
        controller->centerPanel = engine::GameObject::Create("Board")->AddComponent<CenterPanel>();
        controller->leftPanel = engine::GameObject::Create("Left")->AddComponent<LeftPanel>();
        controller->topPanel = engine::GameObject::Create("Top")->AddComponent<TopPanel>();
        board = controller->centerPanel;
        auto* controls = engine::GameObject::Create("Controls");
        pad = controls->AddComponent<ControlJoystick>();
        buttons = controls->AddComponent<ControlButtons>();
        world.Tick(FRAME);  // the controls find the board
        ASSERT_EQ(pad->centerPanel, board);
        ASSERT_EQ(buttons->centerPanel, board);
    }

    static constexpr float FRAME = 1.0f / 60;
    LevelInfo* level = nullptr;
    GameplayController* controller = nullptr;
    CenterPanel* board = nullptr;
    ControlJoystick* pad = nullptr;
    ControlButtons* buttons = nullptr;
};

TEST_F(JoystickTest, MarkChosenAtThePressIsPaintedOnEveryStep) {
    EXPECT_EQ(buttons->type, JoystickButton::Empty);
    // In the corner, up and left keep the cursor; the held cross is written again unchanged.
    buttons->OnBeginX();
    EXPECT_EQ(controller->joystickButton, JoystickButton::X);
    pad->OnBeginUp();
    pad->OnEndUp();
    pad->OnBeginLeft();
    pad->OnEndLeft();
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 0}));
    pad->OnBeginRight();
    pad->OnEndRight();
    buttons->OnEndX();
    EXPECT_EQ(controller->joystickButton, JoystickButton::None);
    EXPECT_EQ(level->progress, "22000000");
    // Fill pressed on a crossed cell fills; on a filled cell it clears, and keeps clearing.
    buttons->OnBeginRect();
    EXPECT_EQ(controller->joystickButton, JoystickButton::Rect);
    pad->OnBeginDown();
    pad->OnEndDown();
    buttons->OnEndRect();
    EXPECT_EQ(level->progress, "21000100");
    pad->OnBeginUp();
    pad->OnEndUp();
    buttons->OnBeginRect();  // (0, 1) holds a fill: the button now clears
    EXPECT_EQ(controller->joystickButton, JoystickButton::Empty);
    pad->OnBeginLeft();
    pad->OnEndLeft();
    buttons->OnEndRect();
    EXPECT_EQ(level->progress, "00000100");
    // Cross pressed on a crossed cell clears it.
    level->progress = "20000000";
    buttons->OnBeginX();
    EXPECT_EQ(controller->joystickButton, JoystickButton::Empty);
    buttons->OnEndX();
    EXPECT_EQ(level->progress, "00000000");
    // A press with any other kind keeps the painted mark and applies it.
    buttons->type = JoystickButton::None;
    controller->joystickButton = JoystickButton::Rect;
    buttons->Press();
    EXPECT_EQ(controller->joystickButton, JoystickButton::Rect);
    EXPECT_EQ(level->progress, "10000000");
}

TEST_F(JoystickTest, HeldArrowStepsAtOnceThenEveryFifthOfASecond) {
    pad->OnBeginRight();
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 1}));
    for (int f = 0; f < 30; ++f) world.Tick(FRAME);  // 0.5 s: repeats at 0.2 s and 0.4 s
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 3}));
    pad->OnEndRight();
    pad->OnBeginDown();
    pad->OnEndLeft();  // releasing any arrow stops the repetition
    for (int f = 0; f < 60; ++f) world.Tick(FRAME);
    EXPECT_EQ(board->cursor, (engine::Vector2{1, 3}));
    EXPECT_EQ(level->progress, std::string(8, '0'));
}

TEST_F(JoystickTest, ASolvedPuzzleOnlyMovesTheCursor) {
    level->progress = level->result;
    buttons->OnBeginX();
    pad->OnBeginRight();
    pad->OnEndRight();
    pad->OnBeginDown();
    pad->OnEndDown();
    buttons->OnEndX();
    EXPECT_EQ(board->cursor, (engine::Vector2{1, 1}));
    EXPECT_EQ(level->progress, level->result);
}

}  // namespace
