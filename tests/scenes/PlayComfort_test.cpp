// Play comfort on the real play screen: undo and redo of whole actions kept across visits,
// mouse buttons (right crosses, a mouse marks in joystick mode too) and keyboard play.
#include "scenes/PlayScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceNotice.h"
#include "model/LevelsController.h"
#include "model/PlayOptions.h"
#include "model/GuessLayer.h"
#include "model/UndoStore.h"
#include "play/clues/CellWithNumber.h"
#include "play/board/CenterPanel.h"
#include "play/clues/ClueColors.h"
#include "play/board/GameplayController.h"
#include "play/joystick/JoystickMenu.h"
#include "play/clues/LeftPanel.h"
#include "play/menus/PauseMenu.h"
#include "play/comfort/UndoButtons.h"
#include "play/comfort/UndoController.h"
#include "play/comfort/ExplainHint.h"
#include "play/comfort/GuessController.h"
#include "play/comfort/MistakeCheck.h"
#include "play/comfort/RunCounter.h"
#include "tests/support/BootScene.h"
#include "model/GameStatistics.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;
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

class PlayComfortTest : public gmtest::GameFixture {
protected:
    PlayComfortTest() : GameFixture("comfort") {}

    void AddScenes() override {
        // 15 x 15 ("big"): joystick control; one filled cell.
        gmtest::AddBootScene(
            game, {{"small", 5, 5, SMALL},
                   {"big", 15, 15, "1" + std::string(224, '0')},
                   {"wide", 7, 2, "1101011"
                                  "1000000"}});
        gmtest::AddPlayScenes(game);
    }
    void TearDown() override { SetClueColorSource(nullptr); }

    void Open(const char* name) {
        controller = gmtest::OpenPlay(game, name);
        ASSERT_NE(controller, nullptr);
        board = controller->centerPanel;
        level = controller->info;
        undo = UndoController::Instance;
        ASSERT_NE(undo, nullptr);
    }
    engine::Vector2 CellPoint(int i, int j) const { return gmtest::CellPoint(*controller, i, j); }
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
    // The marks after the tap, after the drag too, and after the hint's fill as well.
    const std::string tap =
        "10000"
        "00000"
        "00000"
        "00000"
        "00000";
    const std::string drag =
        "10000"
        "11110"
        "00000"
        "00000"
        "00000";
    const std::string hint =
        "10000"
        "11110"
        "00000"
        "00000"
        "00001";
    Open("small");
    Tap(CellPoint(0, 0));                                                        // fill
    Drag({CellPoint(1, 0), CellPoint(1, 1), CellPoint(1, 2), CellPoint(1, 3)});  // one step
    controller->ChangeValue(4, 4, 1);                                            // a hint's fill
    Step();
    EXPECT_EQ(level->progress, hint);
    EXPECT_EQ(undo->History().size(), 3u);
    EXPECT_TRUE(fs::exists(dataFolder / "UndoHistory" / "small.json"));

    UndoButtons* buttons = Buttons();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->_undoBtn->interactable());
    EXPECT_FALSE(buttons->_redoBtn->interactable());
    buttons->_undoBtn->Press();
    Step();
    EXPECT_EQ(level->progress, drag);
    Press("Z", true);  // Ctrl+Z: the whole drag goes
    EXPECT_EQ(level->progress, tap);
    EXPECT_TRUE(buttons->_redoBtn->interactable());
    Press("Z", true, true);  // Ctrl+Shift+Z
    EXPECT_EQ(level->progress, drag);

    // A restart is one step too; the undone hint stays redoable until then.
    controller->ResetCurrentLevel();
    EXPECT_EQ(level->progress, std::string(25, '0'));
    EXPECT_FALSE(undo->CanRedo());

    // Leave and come back: the history is read from its file.
    Open("small");
    EXPECT_TRUE(undo->CanUndo());
    Press("Z", true);
    EXPECT_EQ(level->progress, drag);
    Press("Y", true);
    EXPECT_EQ(level->progress, std::string(25, '0'));
}

// Undoing a restart brings back the attempt's clock with its marks; redoing it clears both.
TEST_F(PlayComfortTest, UndoingARestartBringsBackTheClock) {
    Open("small");
    Tap(CellPoint(0, 0));
    Step();
    GameStatistics::Instance().AddPlayTime("small", 42, 0);
    const double before = GameStatistics::Instance().TimeOf("small");
    ASSERT_GT(before, 41);
    const std::string marks = level->progress;
    controller->ResetCurrentLevel();
    EXPECT_EQ(GameStatistics::Instance().TimeOf("small"), 0);
    Step();
    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(level->progress, marks);
    EXPECT_DOUBLE_EQ(GameStatistics::Instance().TimeOf("small"), before);
    ASSERT_TRUE(undo->Redo());
    EXPECT_EQ(GameStatistics::Instance().TimeOf("small"), 0);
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

TEST_F(PlayComfortTest, AQuickDragPaintsEveryCellItJumpsOver) {
    Open("small");
    // One move from column 0 to column 4: the cells between are painted too.
    Drag({CellPoint(3, 0), CellPoint(3, 4)});
    EXPECT_EQ(level->progress.substr(15, 5), "11111");
    // A finger is not held to a line: a diagonal jump paints the cells it passes.
    Drag({CellPoint(0, 0), CellPoint(2, 2)});
    EXPECT_EQ(level->progress.substr(0, 3), "110");
    EXPECT_EQ(level->progress.substr(5, 3), "011");
    EXPECT_EQ(level->progress.substr(10, 3), "001");
    EXPECT_EQ(undo->History().size(), 2u);
}

TEST_F(PlayComfortTest, MouseStrokesKeepToTheirLineAndToTheKindOfCellTheyStartedOn) {
    Open("small");
    // The left button fills undecided cells only: the cross in the way stays.
    MouseDrag(engine::PointerButton::Right, {CellPoint(3, 2)});
    MouseDrag(engine::PointerButton::Left, {CellPoint(3, 0), CellPoint(3, 4)});
    EXPECT_EQ(level->progress.substr(15, 5), "11211");
    // From a filled cell the left button empties the fills and leaves the cross.
    MouseDrag(engine::PointerButton::Left, {CellPoint(3, 4), CellPoint(3, 0)});
    EXPECT_EQ(level->progress.substr(15, 5), "00200");
    // The right button crosses undecided cells only, past a fill.
    MouseDrag(engine::PointerButton::Left, {CellPoint(1, 2)});
    MouseDrag(engine::PointerButton::Right, {CellPoint(1, 0), CellPoint(1, 4)});
    EXPECT_EQ(level->progress.substr(5, 5), "22122");
    // A wobble off the first line stays on it: the first step went along row 0.
    MouseDrag(engine::PointerButton::Left,
              {CellPoint(0, 0), CellPoint(0, 1), CellPoint(1, 2), CellPoint(2, 3)});
    EXPECT_EQ(level->progress.substr(0, 5), "11110");
    EXPECT_EQ(level->progress.substr(5, 5), "22122");
    EXPECT_EQ(level->progress.substr(10, 5), "00000");
}

TEST_F(PlayComfortTest, TheRunBubbleNamesWhichRunOfTheLineAFillIs) {
    // Which run of a line holds a cell, and the text without a run to name.
    EXPECT_EQ(RunCounter::RunIndexAt("1101110", 4), 2);
    EXPECT_EQ(RunCounter::RunIndexAt("1101110", 0), 1);
    EXPECT_EQ(RunCounter::RunIndexAt("1121110", 2), 0);
    EXPECT_EQ(RunCounter::Label(3, 0, {1, 3, 2}), "3");
    Open("small");
    auto* counter = engine::FindObjectOfType<RunCounter>();
    ASSERT_NE(counter, nullptr);
    // A fill along row 1 ("2 2") from its fourth cell: the first run the line holds so far.
    events.PointerDown(-1, CellPoint(1, 3), engine::PointerButton::Left);
    Step();
    events.PointerMove(-1, CellPoint(1, 4));
    Step();
    Step();
    EXPECT_EQ(counter->Shown(), 2);
    EXPECT_EQ(counter->ShownText(), RunCounter::Label(2, 1, {2, 2}));
    events.PointerUp(-1, CellPoint(1, 4));
    Step();
    Tap(CellPoint(1, 0));
    events.PointerDown(-1, CellPoint(1, 4), engine::PointerButton::Left);
    Step();
    events.PointerMove(-1, CellPoint(1, 3));
    Step();
    Step();
    // Now emptying: no run to name, the count alone.
    EXPECT_EQ(counter->ShownText(), "2");
    events.PointerUp(-1, CellPoint(1, 3));
    Step();
    EXPECT_EQ(counter->Shown(), 0);
}

TEST_F(PlayComfortTest, StraightStrokesForTouchHoldAFingerToItsFirstLine) {
    PlayOptions::Set(PlayOptions::Option::StraightTouch, true);
    Open("small");
    Drag({CellPoint(0, 0), CellPoint(1, 0), CellPoint(2, 1), CellPoint(3, 1)});
    // Down column 0 whatever the finger's drift; the first cell cycled as a finger's does.
    EXPECT_EQ(level->progress.substr(0, 2), "10");
    EXPECT_EQ(level->progress.substr(5, 2), "10");
    EXPECT_EQ(level->progress.substr(10, 2), "10");
    EXPECT_EQ(level->progress.substr(15, 2), "10");
}

TEST_F(PlayComfortTest, ExplainNamesALineAndMarksCellsTheSolutionConfirmsWithoutFillingAny) {
    using org::velmora::framework::services::ServiceNotice;
    Open("small");
    auto* explain = ExplainHint::Instance;
    ASSERT_NE(explain, nullptr);
    // Row 0 ("1 1 1" fills its five cells exactly): all five decided, each as the picture has
    // it; nothing is filled.
    const auto step = explain->Explain();
    ASSERT_NE(explain->LineBar(), nullptr);
    EXPECT_EQ(ServiceNotice::Instance().current(), "explain_exact");
    EXPECT_EQ(level->progress, std::string(25, '0'));
    EXPECT_TRUE(step.row);
    EXPECT_EQ(step.line, 0);
    EXPECT_EQ(ExplainHint::Key(step), "explain_exact");
    EXPECT_EQ(explain->Outlines().size(), 5u);
    for (int index : step.fills) EXPECT_EQ(SMALL[index], '1');
    for (int index : step.empties) EXPECT_EQ(SMALL[index], '0');
    // A mark takes the highlight away; marks no clue fits are named.
    Tap(CellPoint(2, 0));  // row 2 is "00100": a fill at its start cannot be
    EXPECT_EQ(explain->LineBar(), nullptr);
    Tap(CellPoint(2, 1));
    Tap(CellPoint(2, 3));
    const auto bad = explain->Explain();
    EXPECT_EQ(bad.verdict, gridmark::solver::ExplainVerdict::Contradiction);
    EXPECT_TRUE(bad.row);
    EXPECT_EQ(bad.line, 2);
    EXPECT_EQ(ExplainHint::Key(bad), "explain_contradiction");
}

TEST_F(PlayComfortTest, CheckingForMistakesCostsALampAndPulsesTheWrongMarksWithoutChangingThem) {
    using org::velmora::framework::services::ServiceNotice;
    Open("small");
    auto* check = MistakeCheck::Instance;
    ASSERT_NE(check, nullptr);
    auto* catalogue = LevelsController::Instance();
    catalogue->SetCountLamps(1);
    // Row 2 is "00100": a fill at (2, 0) and a cross on the picture's (2, 2) are wrong; the fill
    // at (0, 0) is right and undecided cells are never mistakes.
    Tap(CellPoint(0, 0));
    Tap(CellPoint(2, 0));
    MouseDrag(engine::PointerButton::Right, {CellPoint(2, 2)});
    const std::string before = level->progress;
    EXPECT_EQ(check->Check(), (std::vector<int>{10, 12}));
    EXPECT_EQ(level->progress, before);
    EXPECT_EQ(catalogue->CountLamps(), 0);
    EXPECT_EQ(check->Pulses().size(), 2u);
    EXPECT_EQ(ServiceNotice::Instance().current(), "check_found");
    // The pulses go after two seconds.
    for (int f = 0; f < 130; ++f) Step();
    EXPECT_TRUE(check->Pulses().empty());
    // No lamp left: nothing is checked or spent.
    ServiceNotice::Instance().Dismiss();
    EXPECT_TRUE(check->Check().empty());
    EXPECT_EQ(catalogue->CountLamps(), 0);
    EXPECT_EQ(ServiceNotice::Instance().current(), "check_no_lamps");
}

TEST_F(PlayComfortTest, GuessesStayOutOfTheSaveFileAndAKeptGuessIsOneUndoStep) {
    Open("small");
    auto* guesses = GuessController::Instance;
    ASSERT_NE(guesses, nullptr);
    Tap(CellPoint(0, 0));  // an ordinary mark
    guesses->Try();
    ASSERT_TRUE(guesses->Trying());
    Drag({CellPoint(3, 0), CellPoint(3, 4)});
    MouseDrag(engine::PointerButton::Right, {CellPoint(2, 0)});
    // On the board, drawn in the accent colour, but not in the save file nor the history.
    EXPECT_EQ(level->progress.substr(15, 5), "11111");
    EXPECT_EQ(guesses->DrawnGuesses(), 6);
    EXPECT_EQ(gmtest::SavedProgress("small").substr(0, 1), "1");
    EXPECT_EQ(gmtest::SavedProgress("small").substr(10, 10), std::string(10, '0'));
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(undo->History().size(), 1u);
    EXPECT_TRUE(fs::exists(GuessStore::FileFor("small")));

    // The layer outlives the screen: a new visit finds the guesses and goes on guessing.
    Open("small");
    guesses = GuessController::Instance;
    ASSERT_TRUE(guesses->Trying());
    EXPECT_EQ(level->progress.substr(10, 10), "2000011111");
    EXPECT_EQ(guesses->DrawnGuesses(), 6);

    // Kept: ordinary marks, saved, and one undo step that takes them all back.
    guesses->Keep();
    EXPECT_FALSE(guesses->Trying());
    EXPECT_EQ(gmtest::SavedProgress("small").substr(10, 10), "2000011111");
    EXPECT_FALSE(fs::exists(GuessStore::FileFor("small")));
    EXPECT_EQ(undo->History().size(), 2u);
    Press("Z", true);
    EXPECT_EQ(level->progress, "1" + std::string(24, '0'));

    // Dropped: every guessed cell back as it was, the file gone, nothing saved of them.
    Press("Y", true);
    guesses->Try();
    Tap(CellPoint(4, 4));
    Tap(CellPoint(3, 4));  // a filled cell guessed crossed
    guesses->Drop();
    EXPECT_FALSE(guesses->Trying());
    EXPECT_EQ(level->progress.substr(15, 10), "1111100000");
    EXPECT_EQ(guesses->DrawnGuesses(), 0);
    EXPECT_FALSE(fs::exists(GuessStore::FileFor("small")));
    EXPECT_EQ(undo->History().size(), 2u);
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

// Colours of row `i`'s clue numbers.
std::vector<engine::Color> RowColours(GameplayController* c, int i) {
    std::vector<engine::Color> out;
    for (const CellWithNumber* label : c->leftPanel->labels[static_cast<std::size_t>(i)])
        out.push_back(label->textNumber->color());
    return out;
}

TEST_F(PlayComfortTest, ContradictionsAreFlaggedUntilFixedAndOnlyWhenSwitchedOn) {
    Open("small");
    // Row 2 reads "00100", clue [1]. Two fills contradict it; off by default: no red.
    Tap(CellPoint(2, 0));
    Tap(CellPoint(2, 4));
    engine::Color error;
    ASSERT_FALSE(CurrentClueErrorColor(error));
    const auto plain = RowColours(controller, 2);

    PlayOptions::Set(PlayOptions::Option::Contradictions, true);
    ASSERT_TRUE(CurrentClueErrorColor(error));
    controller->RefreshView();
    EXPECT_EQ(RowColours(controller, 2), std::vector<engine::Color>{error});
    // Taking one fill away fixes it, although the remaining fill is wrong: not revealed.
    Tap(CellPoint(2, 4));  // fill -> cross
    Tap(CellPoint(2, 4));  // cross -> empty
    EXPECT_EQ(level->progress.substr(10, 5), "10000");
    EXPECT_EQ(RowColours(controller, 2), plain);
    EXPECT_NE(RowColours(controller, 2), std::vector<engine::Color>{error});
    // Crosses alone can contradict too: row 3 is clue [5].
    Tap(CellPoint(3, 2));
    Tap(CellPoint(3, 2));
    const auto row3 = RowColours(controller, 3);
    EXPECT_EQ(row3, std::vector<engine::Color>{error});
}

TEST_F(PlayComfortTest, AutoCrossCrossesAFinishedLineAsOneStepOfItsOwn) {
    PlayOptions::Set(PlayOptions::Option::AutoCross, true);
    Open("small");
    // Row 2, clue [1]: its one fill in the middle is pinned only once the line is closed, so
    // fill row 3 (clue [5]) instead: it finishes at once, and the columns it finishes follow.
    Drag({CellPoint(3, 0), CellPoint(3, 1), CellPoint(3, 2), CellPoint(3, 3), CellPoint(3, 4)});
    EXPECT_EQ(level->progress.substr(15, 5), "11111");
    // Row 3 has no undecided cell left; nothing else is finished: no crosses yet.
    EXPECT_EQ(undo->History().size(), 1u);
    // Row 4, clue [1, 1]: "1...1" pins both numbers from the edges; the middle becomes crosses.
    Tap(CellPoint(4, 0));
    Tap(CellPoint(4, 4));
    EXPECT_EQ(level->progress.substr(20, 5), "12221");
    const std::size_t steps = undo->History().size();
    EXPECT_EQ(steps, 4u);  // the drag, two taps, the auto-cross
    // One undo takes the crosses back, and clearing a cross is not undone behind the player.
    Press("Z", true);
    EXPECT_EQ(level->progress.substr(20, 5), "10001");
    Press("Y", true);
    Tap(CellPoint(4, 2));  // cross -> empty
    EXPECT_EQ(level->progress.substr(20, 5), "12021");
}

TEST_F(PlayComfortTest, AutoCrossCrossesALineWhoseRunsAreItsClueWhereverTheyLie) {
    PlayOptions::Set(PlayOptions::Option::AutoCross, true);
    Open("wide");
    // Row 0, clue [2, 1, 2], filled exactly: its 1 is pinned from neither edge, yet the line is
    // finished; its gaps are crossed, and so are the columns that finishes.
    for (int j : {0, 1, 3, 5, 6}) Tap(CellPoint(0, j));
    EXPECT_EQ(level->progress.substr(0, 7), "1121211");
    EXPECT_EQ(level->progress.substr(7, 7), "0222222");
    // Five taps; columns 1, 3 and 5 ([1] each) finish with their tap, and the last tap finishes
    // column 6 and the row: an auto-cross step after each of those four.
    EXPECT_EQ(undo->History().size(), 9u);
    Press("Z", true);
    EXPECT_EQ(level->progress, "1101011"
                               "0202020");
}

// A crash can fall after any one file write: after each, the marks on disk and the history on
// disk must reconcile, with every step written so far kept. The restart writes its history once.
TEST_F(PlayComfortTest, TheMarksAndTheHistoryOnDiskAgreeAfterEveryWrite) {
    struct OnDisk {
        std::string marks;
        std::optional<std::string> history;
        std::string what;
    };
    std::vector<OnDisk> disk;
    std::string doing;
    int historyWrites = 0;
    const auto self = std::this_thread::get_id();
    engine::SetAfterAtomicWriteHook([&](const fs::path& path) {
        // The save file's writer thread folds what the journal already holds: no new state.
        if (std::this_thread::get_id() != self) return;
        if (path.filename() == "small.json") ++historyWrites;
        OnDisk d;
        d.marks = gmtest::SavedProgress("small");
        const fs::path history = dataFolder / "UndoHistory" / "small.json";
        if (fs::exists(history)) d.history = gmtest::ReadText(history);
        d.what = doing + " (" + path.filename().string() + ")";
        disk.push_back(std::move(d));
    });
    auto doThen = [&](const char* what, auto&& action) {
        doing = what;
        action();
        Step();
    };
    PlayOptions::Set(PlayOptions::Option::AutoCross, true);
    Open("small");
    doThen("tap", [&] { Tap(CellPoint(0, 0)); });
    doThen("drag", [&] { Drag({CellPoint(1, 0), CellPoint(1, 1), CellPoint(1, 3)}); });
    doThen("hint", [&] {
        controller->ChangeValue(4, 4, 1);
        LevelsController::Instance()->Save();
    });
    doThen("auto-cross", [&] { Tap(CellPoint(4, 0)); });
    doThen("undo", [&] { Press("Z", true); });
    doThen("undo", [&] { Press("Z", true); });
    doThen("redo", [&] { Press("Y", true); });
    doThen("key stroke", [&] {
        KeyDown("Space");
        KeyUp("Space");
    });
    historyWrites = 0;
    doThen("restart", [&] { controller->ResetCurrentLevel(); });
    EXPECT_EQ(historyWrites, 1) << "the restart writes its history once";
    doThen("tap after the restart", [&] { Tap(CellPoint(2, 2)); });
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    engine::SetAfterAtomicWriteHook({});

    ASSERT_GT(disk.size(), 10u);
    std::size_t longest = 0;
    for (const OnDisk& d : disk) {
        SCOPED_TRACE("a crash after the write of " + d.what);
        ASSERT_TRUE(d.history) << "the history is gone";
        std::string error;
        auto decoded = UndoHistory::Decode(*d.history, 25, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_TRUE(decoded->history.Reconcile(decoded->progress, d.marks))
            << "marks " << d.marks << " are no state of the history at " << decoded->progress;
        // No step written before is lost (only a restart's undo may look shorter: none here).
        EXPECT_GE(decoded->history.size(), longest);
        longest = std::max(longest, decoded->history.size());
    }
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

TEST_F(PlayComfortTest, StrokesWithoutATouchAndAutoCrossesReachTheSaveFile) {
    // A pad or key stroke has no finger lifting off the board: it is saved when it ends.
    Open("big");
    ASSERT_TRUE(controller->IsControlJoystick());
    KeyDown("X");
    KeyDown("Right");
    KeyUp("Right");
    KeyUp("X");
    Step();
    EXPECT_EQ(level->progress.substr(0, 3), "220");
    EXPECT_EQ(gmtest::SavedProgress("big").substr(0, 3), "220");

    // Auto-cross comes after the tap's own save and is saved as well.
    PlayOptions::Set(PlayOptions::Option::AutoCross, true);
    Open("small");
    Tap(CellPoint(4, 0));
    Tap(CellPoint(4, 4));
    EXPECT_EQ(level->progress.substr(20, 5), "12221");
    EXPECT_EQ(gmtest::SavedProgress("small").substr(20, 5), "12221");
}

TEST_F(PlayComfortTest, AnUnsavedHistoryIsToldOnlyWhileTheMarksAreSaved) {
    using org::velmora::framework::services::ServiceNotice;
    // A file where the history's folder goes: only the history fails, and the player hears so.
    gmtest::WriteText(dataFolder / "UndoHistory", "in the way");
    Open("small");
    Tap(CellPoint(0, 0));
    EXPECT_EQ(gmtest::SavedProgress("small")[0], '1');
    EXPECT_EQ(ServiceNotice::Instance().current(), "notice_cannot_save_undo");
    ServiceNotice::Instance().Dismiss();

    // Nothing can be written: the history's notice, which says the marks are saved, keeps quiet
    // (the catalogue tells the player that progress cannot be saved).
    Open("small");
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Write);
    Tap(CellPoint(0, 1));
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    EXPECT_TRUE(LevelsController::Instance()->SaveFailing());
    EXPECT_EQ(ServiceNotice::Instance().current(), "");
    EXPECT_EQ(ServiceNotice::Instance().pending(), 0u);
}

}  // namespace
