// Cell size of the play screen for the canvas examples and the joystick threshold.
#include "play/board/GameplayController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestDevice.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceSettings.h"
#include "model/LevelsController.h"
#include "play/board/CenterPanel.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"
#include "tests/play/OnePuzzleCatalogue.h"

namespace {

// A controller for `current` with bare panels, never started.
GameplayController* MakeController(LevelInfo* current) {
    // Each object is created in the engine::World that the calling test has already constructed.
    // The three panels are attached because a call that really changes a cell, or a reset, works
    // with them, while calls that leave the cells alone can do without.
    auto* controller = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    controller->info = current;
    controller->leftPanel = engine::GameObject::Create("Left")->AddComponent<LeftPanel>();
    controller->topPanel = engine::GameObject::Create("Top")->AddComponent<TopPanel>();
    controller->centerPanel = engine::GameObject::Create("Board")
                                  ->AddComponent<org::velmora::gridmark::view::game::CenterPanel>();
    return controller;
}

// The size is the smaller of space.x / (w + maxLeft) and space.y / (h + maxTop), rounded down and
// capped at 120. maxLeft and maxTop are the most clue numbers in a row and in a column, so the
// clue bands share the space with the grid in cells of the same size.
TEST(GameplayControllerLayout, RectSizeForTheReferenceCanvas) {
    // A 1080 x 1920 canvas leaves 1030 x 1870 units.
    const engine::Vector2 space{1030, 1870};
    struct Case {
        int w, h, maxLeft, maxTop, expected;
    };
    // In the first case 1030 / 8 = 128.75 and 1870 / 8 = 233.75 both exceed the cap, so 120 is
    // returned. In the last, the width would allow 128 but the height allows 41.
    const Case cases[] = {
        {5, 5, 3, 3, 120},     // capped
        {10, 10, 4, 4, 73},    // 1030 / 14 = 73.57
        {15, 15, 5, 6, 51},    // 1030 / 20 = 51.5, 1870 / 21 = 89
        {40, 40, 20, 20, 17},  // 1030 / 60
        {5, 30, 3, 15, 41},    // the height decides: 1870 / 45 = 41.6
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameplayController::RectSizeFor(space, c.w, c.h, c.maxLeft, c.maxTop), c.expected)
            << c.w << "x" << c.h;
}

TEST(GameplayControllerLayout, SeventyUnitsExactlyKeepsTouchControl) {
    // 700 / (7 + 3) = 70: not below the threshold.
    const int size = GameplayController::RectSizeFor({700, 2000}, 7, 7, 3, 3);
    EXPECT_EQ(size, 70);
    EXPECT_FALSE(size < GameplayController::JOYSTICK_BELOW);
    EXPECT_TRUE(GameplayController::RectSizeFor({699, 2000}, 7, 7, 3, 3) <
                GameplayController::JOYSTICK_BELOW);
}

// ChangeValue checks for a solved puzzle even when it writes nothing, so a picture that is already
// complete is announced by the first call, here one outside the grid. isShowEndGame then latches
// and keeps the later calls from announcing it again.
TEST(GameplayControllerEnd, ThePuzzleSolvedIsAnnouncedOnceAlsoByChangesOutsideTheGrid) {
    engine::Debug::SetEchoToStderr(false);
    engine::World world;
    LevelInfo* current = MakeOnePuzzleCatalogue(2, 1, "10", "10");  // already solved
    ASSERT_NE(current, nullptr);
    // Never started: no panels are needed, since none of these calls changes a cell.
    auto* controller = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    controller->info = current;
    int ends = 0;
    // The address of the counter serves as the subscriber's key, and the lambda counts calls
    // through a reference to it.
    controller->OnGameEnd.Add(&ends, [&ends] { ++ends; });

    struct Case {
        int i, j, value;
    };
    // Outside the grid, below, right of, above it, then a write of the value the cell holds.
    const Case cases[] = {{-1, 0, 1}, {0, 2, 2}, {1, 0, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        // A rejected or unchanged write still returns the value passed in. The count is checked
        // after every call, so an end that came late or came twice would be tied to the call that
        // caused it.
        EXPECT_EQ(controller->ChangeValue(c.i, c.j, c.value), c.value) << c.i << "," << c.j;
        EXPECT_EQ(ends, 1) << c.i << "," << c.j;
    }
    EXPECT_TRUE(controller->isShowEndGame);
    EXPECT_EQ(current->progress, "10");
    // Outside the grid there is no current value to advance from, and the result is 0.
    EXPECT_EQ(controller->ChangeToNextValue(0, -1), 0);
    EXPECT_EQ(ends, 1);
}

TEST(GameplayControllerReset, ClearsMarksWithoutVibratingOrForgettingTheAnnouncedEnd) {
    using org::velmora::framework::services::ServiceAudio;
    using org::velmora::framework::services::ServiceSettings;
    engine::Debug::SetEchoToStderr(false);
    engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
    engine::Platform::SetDevice(std::make_unique<engine::TestDevice>());
    auto recording = std::make_unique<engine::RecordingHaptics>();
    // Platform takes ownership on the next line and leaves recording empty, so the raw pointer has
    // to be taken before the move.
    engine::RecordingHaptics* haptics = recording.get();
    engine::Platform::SetHaptics(std::move(recording));
    {
        // The inner block destroys the world, and the controller in it, before the services and
        // the platform are reset below.
        engine::World world;
        // Progress 02 has the first cell undecided and the second crossed. Filling the first gives
        // 12, which solves 10 because a cross counts as a blank.
        LevelInfo* current = MakeOnePuzzleCatalogue(2, 1, "10", "02");
        GameplayController* controller = MakeController(current);

        controller->ChangeValue(0, 0, 1);  // solves the puzzle: one vibration, announced
        ASSERT_TRUE(controller->isShowEndGame);
        const std::size_t vibrations = haptics->played().size();
        // Without at least one recorded vibration, the equal counts after the reset would prove
        // nothing.
        ASSERT_GT(vibrations, 0u);

        controller->ResetCurrentLevel();
        EXPECT_EQ(current->progress, "00");
        EXPECT_EQ(haptics->played().size(), vibrations);
        // The end stays marked as announced although the board is empty again, so solving it a
        // second time after a reset does not announce it anew.
        EXPECT_TRUE(controller->isShowEndGame);
    }
    ServiceAudio::ResetInstance();
    ServiceSettings::ResetInstance();
    engine::Platform::ResetForTests();
}

// Four events append to one string, so a single comparison checks their arguments, their number
// and their order. No frame is ticked, which means they are all raised inside the calls
// themselves.
TEST(GameplayControllerEvents, ClientsHearRealChangesTheEndingBeforeTheEndAndTheRestart) {
    using org::velmora::framework::services::ServiceAudio;
    using org::velmora::framework::services::ServiceSettings;
    engine::Debug::SetEchoToStderr(false);
    engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
    engine::Platform::SetDevice(std::make_unique<engine::TestDevice>());
    engine::Platform::SetHaptics(std::make_unique<engine::RecordingHaptics>());
    {
        engine::World world;
        LevelInfo* current = MakeOnePuzzleCatalogue(3, 1, "110", "020");
        GameplayController* controller = MakeController(current);
        std::string heard;
        int client = 0;
        // All four subscriptions use the address of client as their key, which lets one
        // Unsubscribe call remove them together.
        controller->OnCellChanged.Add(&client, [&heard](int i, int j, int from, int to) {
            heard += "cell " + std::to_string(i) + "," + std::to_string(j) + " " +
                     std::to_string(from) + ">" + std::to_string(to) + "; ";
        });
        controller->OnGameEnding.Add(&client, [&heard] { heard += "ending; "; });
        controller->OnGameEnd.Add(&client, [&heard] { heard += "end; "; });
        controller->OnRestart.Add(
            &client, [&heard](const std::string& before) { heard += "restart " + before; });

        controller->ChangeValue(0, 2, 0);     // unchanged: nothing heard
        controller->ChangeValue(0, 5, 1);     // outside the grid
        // Progress goes from 020 to 120 here, then to 100 and to 110, which is the solution. The
        // later cross makes it 112, still solved.
        controller->ChangeValue(0, 0, 1);     // a real change
        controller->ChangeToNextValue(0, 1);  // cross -> undecided
        controller->ChangeValue(0, 1, 1);     // solves the puzzle
        controller->ChangeValue(0, 2, 2);     // after the end: a change, no second end
        controller->ResetCurrentLevel();
        // The restart carries the progress from before the clearing, 112. The three cells it
        // empties raise no cell events of their own.
        EXPECT_EQ(heard,
                  "cell 0,0 0>1; cell 0,1 2>0; cell 0,1 0>1; ending; end; cell 0,2 0>2; "
                  "restart 112");

        // A client that leaves hears nothing more.
        controller->Unsubscribe(&client);
        heard.clear();
        // The board is 000 after the reset, so this is a real change and would be heard if the
        // subscription were still there.
        controller->ChangeValue(0, 0, 1);
        controller->ResetCurrentLevel();
        EXPECT_EQ(heard, "");
    }
    ServiceAudio::ResetInstance();
    ServiceSettings::ResetInstance();
    engine::Platform::ResetForTests();
}

}  // namespace
