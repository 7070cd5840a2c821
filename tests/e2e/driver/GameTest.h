// The fixture of the end-to-end tests: the real game binary, run headless on a data folder of its
// own, driven by input scripts, and what it leaves behind read with the game's own readers.
//
// How to write one:
//
//   class MyCheck : public e2e::GameTest {};
//   TEST_F(MyCheck, SomethingAPlayerDoes) {
//       const e2e::Puzzle fish = e2e::ReadPuzzle("animals_fish");      // size and solution
//       ASSERT_TRUE(Clean(PlayLevel(fish.name, "dump-ui open.json\n")));  // on its play screen
//       const e2e::Rect board = *Dump("open.json").RectOf("/PanelMain/Board");
//       ASSERT_TRUE(Clean(PlayLevel(fish.name, Tap(fish.CellPoint(board, 0, 0)))));
//       EXPECT_EQ(e2e::ProgressOf(e2e::ReadSave(SaveFile()), fish.name)->at(0), '1');
//   }
//
// - Each test gets a fresh folder `work` under the build folder (kept after a failure for a
//   look); the game runs in it, so relative paths in scripts and arguments land there. Its data
//   folder is `data` (work/data).
// - Play(script, args) writes the script and runs the game headless on `data` with it and with
//   `args` (e.g. {"--window", "540x960"}); PlayLevel(level, script, args) starts on the play
//   screen of a puzzle and begins the script once the loader has uncovered it. Both wait for the
//   end (a hung run is killed after 100 s) and return the exit code, signal and output.
// - Clean(run): exit code 0 and nothing on stderr that looks like a logged error, exception or
//   sanitizer report. Anything else: RunResult's fields, and Describe() for a message.
// - Dump(file) reads a dump-ui file (GameFiles.h: rectangles, texts, cells, roots, scenes);
//   ReadSave, ProgressOf, ReadAnalytics, EventsNamed, PngSize read the other outputs; GameLog()
//   is the game's log file in the data folder.
// - For a game the test ends itself (SIGKILL at a chosen moment) use GameProcess directly.
// - Tap(point) and Tap(rect) make a script's tap line.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/GameFiles.h"
#include "tests/e2e/driver/GameProcess.h"

namespace e2e {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes `script` to script.txt and runs the game headless on the data folder with it.
    RunResult Play(const std::string& script, const std::vector<std::string>& args = {});
    // The same on the play screen of one puzzle, the script starting once the screen is up.
    RunResult PlayLevel(const std::string& level, const std::string& script,
                        const std::vector<std::string>& args = {});
    // A run that ended with code 0 and logged no error, exception or sanitizer report.
    static ::testing::AssertionResult Clean(const RunResult& run);

    UiDump Dump(const std::string& file) const { return UiDump(work / file); }
    std::filesystem::path SaveFile() const { return data / "LevelsData.gd"; }
    // The game's log file in the data folder (every entry, not only what stderr shows); empty
    // when there is none.
    std::string GameLog() const;

    // A script line tapping `p`, or the centre of `r`.
    static std::string Tap(std::pair<int, int> p);
    static std::string Tap(const Rect& r) { return Tap(r.centre()); }

    std::filesystem::path work;
    std::filesystem::path data;
};

// How often `what` occurs in `text`.
int Count(const std::string& text, const std::string& what);

}  // namespace e2e
