// The play screen of the real game, headless: a 5 x 5 puzzle solved by taps and back after a
// restart, drags that paint the first cell's new mark and save on a release outside the board,
// and a 15 x 15 puzzle played with the joystick controls and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

class PlayScreenTest : public GameTest {
protected:
    // Opens the puzzle, dumps the screen, and returns the board's rectangle.
    Rect OpenBoard(const std::string& level, const std::string& dump = "open.json") {
        const RunResult run = PlayLevel(level, "wait 20\ndump-ui " + dump + "\n");
        EXPECT_TRUE(Clean(run));
        const auto board = Dump(dump).RectOf("/PanelMain/Board");
        EXPECT_TRUE(board) << "no board in the dump";
        return board.value_or(Rect{});
    }
};

TEST_F(PlayScreenTest, TapsSolveASmallPuzzleAnnouncedOnceAndTheMarksSurviveARestart) {
    const Puzzle puzzle = ReadPuzzle("animals_fish");
    ASSERT_EQ(puzzle.w * 100 + puzzle.h, 505);
    const Rect board = OpenBoard(puzzle.name);
    const UiDump open = Dump("open.json");
    EXPECT_FALSE(open.RectOf("/JoystickMenu/ControlButtons/Fill")) << "joystick on a 5 x 5 board";
    EXPECT_EQ(open.Cells(), std::string(25, '.'));

    std::string script = "wait 2\n";
    for (int k = 0; k < puzzle.w * puzzle.h; ++k)
        if (puzzle.result[k] == '1') script += Tap(puzzle.CellPoint(board, k / puzzle.w, k % puzzle.w));
    script += "wait 30\ndump-ui solved.json\nscreenshot solved.png\n";
    const RunResult run = PlayLevel(puzzle.name, script);
    ASSERT_TRUE(Clean(run));
    EXPECT_EQ(Count(GameLog(), "level done"), 1) << GameLog();
    // A solved board shows only the finished picture: one filled cell for each of the answer's.
    const auto filled = static_cast<std::size_t>(std::count(puzzle.result.begin(), puzzle.result.end(), '1'));
    EXPECT_EQ(Dump("solved.json").Cells(), std::string(filled, 'F'));
    EXPECT_EQ(PngSize(work / "solved.png"), std::make_pair(1080, 1920));
    EXPECT_EQ(ProgressOf(ReadSave(SaveFile()), puzzle.name), puzzle.result);

    // Opened again, the solved puzzle shows as its finished picture with "Play again".
    ASSERT_TRUE(Clean(PlayLevel(puzzle.name, "wait 30\ndump-ui again.json\n")));
    const UiDump again = Dump("again.json");
    EXPECT_EQ(again.Cells(), std::string(filled, 'F'));
    EXPECT_TRUE(again.RectOf("/WinMenu/Panel/ButtonAgain")) << "no Play again on a solved puzzle";
    EXPECT_EQ(ProgressOf(ReadSave(SaveFile()), puzzle.name), puzzle.result);
}

TEST_F(PlayScreenTest, ADragPaintsTheMarkItsFirstCellTook) {
    const Puzzle puzzle = ReadPuzzle("animals_kitten");
    const Rect board = OpenBoard(puzzle.name);
    const auto p00 = puzzle.CellPoint(board, 0, 0), p04 = puzzle.CellPoint(board, 0, 4);
    // Fill (1,2) and (0,0), then drag from (0,0) along row 0: (0,0) turns to a cross and every
    // cell passed takes the cross, filled or not. (1,2) stays filled.
    const std::string script = "wait 2\n" + Tap(puzzle.CellPoint(board, 1, 2)) + Tap(p00) +
                               "drag " + std::to_string(p00.first) + " " +
                               std::to_string(p00.second) + " " + std::to_string(p04.first) +
                               " " + std::to_string(p04.second) +
                               " 8\nwait 2\ndump-ui dragged.json\n";
    ASSERT_TRUE(Clean(PlayLevel(puzzle.name, script)));
    EXPECT_EQ(Dump("dragged.json").Cells().substr(0, 8), "XXXXX..F");
}

TEST_F(PlayScreenTest, ADragReleasedOutsideTheBoardHasSavedItsMarksBeforeTheGameEnds) {
    const Puzzle puzzle = ReadPuzzle("animals_kitten");
    const Rect board = OpenBoard(puzzle.name);
    // Without a save file the game starts afresh. A drag from (2,0) that ends far below and left
    // of the board paints down column 0, and its release saves: the game then ends at once,
    // without the save of its own way out.
    std::filesystem::remove(SaveFile());
    const auto from = puzzle.CellPoint(board, 2, 0);
    const RunResult run = PlayLevel(puzzle.name, "wait 2\ndrag " + std::to_string(from.first) +
                                                     " " + std::to_string(from.second) +
                                                     " 5 1900 10\nexit-now 7\nwait 1000\n");
    EXPECT_EQ(run.exitCode, 7) << run.Describe();
    EXPECT_FALSE(HasErrors(run.err)) << run.Describe();
    const std::string saved = ProgressOf(ReadSave(SaveFile()), puzzle.name).value_or("");
    ASSERT_EQ(saved.size(), 25u);
    EXPECT_EQ(std::string() + saved[0] + saved[10] + saved[15] + saved[20], "0111");
}

TEST_F(PlayScreenTest, JoystickControlsMoveTheCursorRepeatPaintAndSolveByKeys) {
    const Puzzle puzzle = ReadPuzzle("animals_horse");
    ASSERT_EQ(puzzle.w * 100 + puzzle.h, 1515);
    const Rect board = OpenBoard(puzzle.name);
    const UiDump open = Dump("open.json");
    const auto fill = open.RectOf("/JoystickMenu/ControlButtons/Fill");
    const auto right = open.RectOf("/JoystickMenu/Joystick/Right");
    ASSERT_TRUE(fill && right) << "joystick controls missing on a 15 x 15 board";
    auto at = [](const Rect& r) {
        return std::to_string(r.centre().first) + " " + std::to_string(r.centre().second);
    };
    auto expectNear = [](const Rect& frame, std::pair<int, int> cell, const char* what) {
        EXPECT_LE(std::abs(static_cast<int>(frame.centreX()) - cell.first), 2) << what;
        EXPECT_LE(std::abs(static_cast<int>(frame.centreY()) - cell.second), 2) << what;
    };

    // A tap on (4,6) moves the cursor there and marks nothing; holding the right arrow for half
    // a second steps three times; the fill button held over four steps fills five cells.
    const auto tapped = puzzle.CellPoint(board, 4, 6);
    std::string script = "wait 20\n" + Tap(tapped) + "dump-ui tapped.json\n";
    script += "down " + at(*right) + "\nwait 29\nup " + at(*right) + "\nwait 20\ndump-ui held.json\n";
    script += "down " + at(*fill) + "\nkey Right\nkey Right\nkey Right\nkey Right\nup " + at(*fill) + "\n";
    script += "wait 2\ndump-ui painted.json\nscreenshot painted.png\n";
    ASSERT_TRUE(Clean(PlayLevel(puzzle.name, script)));

    const UiDump afterTap = Dump("tapped.json");
    EXPECT_EQ(afterTap.Cells(), std::string(225, '.'));
    ASSERT_TRUE(afterTap.RectOf("/Board/CursorCenter"));
    expectNear(*afterTap.RectOf("/Board/CursorCenter"), tapped, "cursor after the tap");
    const auto held = Dump("held.json").RectOf("/Board/CursorCenter");
    ASSERT_TRUE(held);
    expectNear(*held, puzzle.CellPoint(board, 4, 9), "cursor after holding the right arrow");
    EXPECT_EQ(Dump("painted.json").Cells().substr(60, 15), ".........FFFFF.");
    EXPECT_EQ(PngSize(work / "painted.png"), std::make_pair(1080, 1920));

    // From a fresh start: walk the rows in a snake with the arrow keys, Space on every cell of
    // the picture; the marks reach the save file with the next release of a touch on the board.
    std::filesystem::remove_all(data);
    script = "wait 20\n";
    for (int i = 0; i < puzzle.h; ++i) {
        for (int step = 0; step < puzzle.w; ++step) {
            const int j = i % 2 ? puzzle.w - 1 - step : step;
            if (puzzle.result[i * puzzle.w + j] == '1') script += "key Space\n";
            if (step < puzzle.w - 1) script += i % 2 ? "key Left\n" : "key Right\n";
        }
        script += "key Down\n";
    }
    script += "wait 30\n" + Tap(puzzle.CellPoint(board, 7, 7)) + "dump-ui solved.json\n";
    const RunResult run = PlayLevel(puzzle.name, script);
    ASSERT_TRUE(Clean(run));
    EXPECT_EQ(Count(GameLog(), "level done"), 1) << GameLog();
    const auto filled = static_cast<std::size_t>(std::count(puzzle.result.begin(), puzzle.result.end(), '1'));
    EXPECT_EQ(Dump("solved.json").Cells(), std::string(filled, 'F'));
    EXPECT_EQ(ProgressOf(ReadSave(SaveFile()), puzzle.name), puzzle.result);
}

}  // namespace
}  // namespace e2e
