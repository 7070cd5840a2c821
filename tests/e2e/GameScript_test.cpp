// The game itself, headless and without options: it starts on a puzzle, a tap on the board
// changes a cell, and the save file written when the touch ends holds the change.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AtomicFile.h"
#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

class GameScriptTest : public GameTest {};

TEST_F(GameScriptTest, ATapOnTheFirstScreensBoardReachesTheSaveFile) {
    const RunResult start = Play("wait 120\ndump-ui start.json\nscreenshot start.png\n", {"--level", "animals_fish"});
    ASSERT_TRUE(Clean(start));
    EXPECT_EQ(PngSize(work / "start.png"), std::make_pair(1080, 1920));
    ASSERT_TRUE(std::filesystem::exists(SaveFile())) << "no save file after the first start";
    const std::string before = engine::ReadWholeFile(SaveFile(), 1 << 26);
    const auto cell = Dump("start.json").FirstWithComponent("CellCenter");
    ASSERT_TRUE(cell) << "no board cell in the dump of the start screen";

    const std::string tap = "tap " + std::to_string(static_cast<int>(cell->centreX())) + " " +
                            std::to_string(static_cast<int>(cell->centreY()));
    ASSERT_TRUE(Clean(Play("wait 120\n" + tap + "\nwait 10\nscreenshot tapped.png\n", {"--level", "animals_fish"})));
    EXPECT_EQ(PngSize(work / "tapped.png"), std::make_pair(1080, 1920));
    EXPECT_NE(engine::ReadWholeFile(SaveFile(), 1 << 26), before)
        << "the tap at " << tap << " did not reach the save file";
    ReadSave(SaveFile());  // and it still decodes
}

}  // namespace
}  // namespace e2e
