// The engine's log: what stderr shows, and the rotating log file that receives every entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/LogFile.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The tests drive the process-wide logger with a log file in a temporary folder and compare three
// outlets: captured stderr, the file's entries and the message listeners. One helper reads a whole
// file, another cuts the time stamps so that entries can be compared as plain text. Since the log
// file, the verbose flag and the stderr echo outlive a single test, each change to them has to be
// undone before the next test runs.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Entry lines without their time stamps: "severity text".
std::vector<std::string> Entries(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Read(p));
    // Cuts through the first space: "2026-01-02T03:04:05Z warning careful" becomes "warning
    // careful". A line without a space stays whole, because npos + 1 wraps round to 0.
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

class DebugLogTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the log file is closed before its folder
    // goes.
    void TearDown() override {
        LogFile::Close();
        Debug::SetVerbose(false);
    }
    const gmtest::TempFolder dir{"debug-log"};
};

TEST_F(DebugLogTest, StderrShowsWarningsAndErrorsUnlessVerboseWhileTheFileGetsEverything) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "under Node a WebAssembly program's stderr cannot be redirected to be read";
#endif
    // With a bound of 0 the file is not moved aside here: all eight entries are later found in
    // game.log.
    ASSERT_TRUE(LogFile::Open(dir / "game.log", 0, 3));
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        Debug::SetVerbose(verbose);
        testing::internal::CaptureStderr();
        Debug::Log("idea");
        Debug::LogWarning("careful");
        Debug::LogError("broken");
        Debug::LogException("boom", "Update of Cell");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("idea") != std::string::npos, verbose);
        EXPECT_NE(err.find("warning: careful"), std::string::npos);
        EXPECT_NE(err.find("error: broken"), std::string::npos);
        EXPECT_NE(err.find("exception: boom (in Update of Cell)"), std::string::npos);
    }
    const std::vector<std::string> once{"message idea", "warning careful", "error broken",
                                        "exception boom (in Update of Cell)"};
    // The file takes the same four entries in the quiet pass and in the verbose one, so it must
    // hold the list twice, in order.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Entries(dir / "game.log"), twice);
    // The stamp takes 20 characters and the space after it one, so 'T' stands at index 10 and 'Z'
    // at 19.
    const std::string first = Read(dir / "game.log").substr(0, 21);
    EXPECT_EQ(first.size(), 21u);
    EXPECT_EQ(first[10], 'T');  // 2026-01-02T03:04:05Z
    EXPECT_EQ(first[19], 'Z');
}

TEST_F(DebugLogTest, TheFileMovesAsideAtItsBoundAndOnlyTheNewestOldOnesStay) {
    Debug::SetEchoToStderr(false);
    // Each entry is 20 + 1 + 7 + 1 + 3 + 1 = 33 bytes: the third past the bound moves the file.
    ASSERT_TRUE(LogFile::Open(dir / "game.log", 70, 2));
    // Three entries make 99 bytes, past 70, so the files hold e0 to e2, e3 to e5, e6 to e8, and e9
    // alone. Keeping two old files drops the first group; the reopening below moves e9 aside and
    // drops e3 to e5 as well.
    for (int i = 0; i < 10; ++i) Debug::Log("e" + std::to_string(i) + " ");
    LogFile::Close();
    // A file already over its bound when opened (a smaller bound now) moves aside at once.
    ASSERT_TRUE(LogFile::Open(dir / "game.log", 20, 2));
    LogFile::Close();
    Debug::SetEchoToStderr(true);
    EXPECT_TRUE(Entries(dir / "game.log").empty());
    EXPECT_EQ(Entries(dir / "game.log.1"), (std::vector<std::string>{"message e9 "}));
    EXPECT_EQ(Entries(dir / "game.log.2"),
              (std::vector<std::string>{"message e6 ", "message e7 ", "message e8 "}));
    EXPECT_FALSE(fs::exists(dir / "game.log.3"));
}

TEST_F(DebugLogTest, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "under Node a WebAssembly program's stderr cannot be redirected to be read";
#endif
    std::string why;
    // The parent folder does not exist, so the file cannot be created and the reason must be
    // filled in.
    EXPECT_FALSE(LogFile::Open(dir / "missing" / "game.log", 0, 3, &why));
    EXPECT_FALSE(why.empty());
    int seen = 0;
    // The listener holds a reference to a local counter, so it is removed before the test returns.
    Debug::OnLogMessage().Add(this,
                              [&](const std::string&, const std::string&, LogSeverity) { ++seen; });
    testing::internal::CaptureStderr();
    Debug::LogWarning("still heard");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("still heard"), std::string::npos);
    Debug::OnLogMessage().Remove(this);
    EXPECT_EQ(seen, 1);
}

}  // namespace
