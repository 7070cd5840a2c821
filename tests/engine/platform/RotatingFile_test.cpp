// The bounded line file behind the log and analytics: it moves aside past its size with a few old
// files kept, a cut last line is ended, and things that are not regular files are left alone.
#include "engine/platform/RotatingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/platform/GuardedFile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class RotatingFileTest : public ::testing::Test {
protected:
    const gmtest::TempFolder folder{"rotating"};
    const fs::path& dir = folder.path();
};

TEST_F(RotatingFileTest, PastItsBoundTheFileMovesAsideAndOnlyTheNewestOldOnesStay) {
    // Lines of 4 bytes, bound 10: the third line passes it.
    engine::RotatingFile file(dir / "events", {10, 2});
    for (char c = 'a'; c <= 'j'; ++c) file.Append(std::string(3, c) + "\n", true);
    file.Close();
    EXPECT_EQ(gmtest::ReadText(dir / "events"), "jjj\n");
    EXPECT_EQ(gmtest::ReadText(dir / "events.1"), "ggg\nhhh\niii\n");
    EXPECT_EQ(gmtest::ReadText(dir / "events.2"), "ddd\neee\nfff\n");
    EXPECT_FALSE(fs::exists(dir / "events.3"));
}

TEST_F(RotatingFileTest, ACutLastLineIsEndedBeforeTheNextOne) {
    gmtest::WriteText(dir / "events", "whole\nhal");
    engine::RotatingFile file(dir / "events", {0, 0});
    file.Append("next\n", false);
    file.Append("last\n", false);
    EXPECT_EQ(gmtest::ReadText(dir / "events"), "whole\nhal\nnext\nlast\n");
}

TEST_F(RotatingFileTest, ThingsThatAreNotRegularFilesAreNeverMovedOrRemoved) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    // A pipe in an old file's place stays; the file still keeps within its bound.
    ASSERT_EQ(::mkfifo((dir / "events.1").c_str(), 0644), 0);
    gmtest::WriteText(dir / "events", "0123456789abc\n");
    engine::RotatingFile file(dir / "events", {10, 3});
    file.Append("new\n", false);
    EXPECT_TRUE(fs::is_fifo(dir / "events.1"));
    EXPECT_FALSE(fs::exists(dir / "events.2"));
    EXPECT_EQ(gmtest::ReadText(dir / "events"), "new\n");

    // In the file's own place a pipe is refused, and stays a pipe.
    ASSERT_EQ(::mkfifo((dir / "piped").c_str(), 0644), 0);
    engine::RotatingFile piped(dir / "piped", {10, 3});
    EXPECT_THROW(piped.Append("line\n", false), engine::NotARegularFile);
    EXPECT_TRUE(fs::is_fifo(dir / "piped"));
}

}  // namespace
