// The real game's command line: help and version, bad options and bad script lines exit with a
// reason, --frames ends a plain run, --window sizes the picture, the log is quiet by default; no
// content leaves the progress file as it was; outputs go to regular files only; a second game on
// a held data folder stops at once; the script's exit-now ends the process on the spot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/GameTest.h"
#include "tests/support/TestFolder.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Each test starts the real game as a separate process in the work folder and judges it from
// outside, by its exit code, its stderr or stdout and the files it leaves. A test first lays out
// scripts, folders or earlier progress, then runs the game, then checks. Run adds no options of
// its own, so tests name --headless and --data-dir themselves, and plain file names in the
// arguments resolve against the work folder. Across the cases, code 2 goes with a rejected option
// or script and code 1 with a start or an output that failed.
class CommandLineTest : public GameTest {
protected:
    RunResult Run(std::vector<std::string> args) { return RunGame(work, args); }
    // An empty part is found at position 0, so the result is then true for any text; the table of
    // bad options relies on this.
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(CommandLineTest, HelpAndVersionPrintAndExitZero) {
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.Describe();
    EXPECT_TRUE(Has(help.out, "--script FILE")) << help.out;
    const RunResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.Describe();
    EXPECT_TRUE(Has(version.out, "gridmark ")) << version.out;
}

TEST_F(CommandLineTest, BadOptionsAndBadScriptsExitWithAReason) {
    gmtest::WriteText(work / "bad.txt", "wait 1\ntap 10\n");
    // Well formed but out of range: that case runs in a 640x360 window, and x 700 lies beyond its
    // width.
    gmtest::WriteText(work / "outside.txt", "tap 700 100\n");
    fs::create_directories(work / "a-folder");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;  // a part of stderr; "" when any reason will do
    };
    const std::string d = data.string();
    const Case cases[] = {
        {{"--headless", "--colour", "blue"}, 2, "unknown option '--colour'"},
        {{"--headless", "--frames", "many"}, 2, "--frames"},
        {{"--headless", "--assets", "no-such-folder"}, 2, "--assets no-such-folder"},
        {{"--headless", "--frames", "1", "--data-dir", d, "--screenshot", "no-such-folder/x.png"}, 2, ""},
        {{"--headless", "--data-dir", d, "--script", "bad.txt"}, 2, "line 2:"},
        {{"--headless", "--window", "640x360", "--data-dir", d, "--script", "outside.txt"}, 2, ""},
        {{"--headless", "--data-dir", d, "--script", "a-folder"}, 2, "is a folder"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // The joined arguments name the failing case, since the EXPECT checks let the loop go on
        // to the remaining ones.
        SCOPED_TRACE(line);
        const RunResult run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.code) << run.Describe();
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    }
}

TEST_F(CommandLineTest, FramesEndAPlainRunAndWindowSizesThePicture) {
    const RunResult run = Run({"--headless", "--window", "360x640", "--frames", "30", "--data-dir",
                               data.string(), "--screenshot", "small.png"});
    ASSERT_TRUE(Clean(run));
    EXPECT_EQ(PngSize(work / "small.png"), std::make_pair(360, 640));
}

TEST_F(CommandLineTest, OrdinaryEntriesGoToTheLogFileAndVerboseShowsThemOnStderr) {
    const RunResult quiet = Run({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.Describe();
    EXPECT_EQ(quiet.err, "") << "stderr of a run without warnings";
    // Entries are lines "<UTC time> message ...".
    int entries = 0;
    // The added newline lets the first entry be found like the others, as the text that follows a
    // newline.
    const std::string log = "\n" + GameLog();
    for (auto at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1)) {
        const auto space = log.find(' ', at + 1);
        // The 9 characters are the word with a space on both sides. The second test requires
        // everything from the line's start to that space to be timestamp characters. It also
        // rejects a line without a space: the search then runs into a later line, but the newline
        // in between is no timestamp character.
        if (space != std::string::npos && log.compare(space, 9, " message ") == 0 &&
            log.find_first_not_of("0123456789T:Z-.", at + 1) == space)
            ++entries;
    }
    EXPECT_GE(entries, 5) << log;
    const RunResult loud = Run({"--headless", "--frames", "5", "--data-dir", data.string(), "--verbose"});
    EXPECT_EQ(loud.exitCode, 0) << loud.Describe();
    EXPECT_GE(Count(loud.err, "\n"), entries) << loud.err;
}

TEST_F(CommandLineTest, AStartWithoutContentSaysSoExitsOneAndLeavesTheProgressFileAsItWas) {
    ASSERT_TRUE(Clean(Run({"--headless", "--frames", "2", "--data-dir", data.string()})));
    const std::string before = gmtest::ReadText(SaveFile());
    // Two empty texts would compare equal below and prove nothing.
    ASSERT_FALSE(before.empty());
    // The folder exists but is empty, so the option itself is valid and the run fails later, with
    // 1 rather than the 2 given for a missing folder.
    fs::create_directories(work / "no-content");
    const RunResult run = Run({"--headless", "--frames", "30", "--data-dir", data.string(),
                               "--assets", "no-content"});
    EXPECT_EQ(run.exitCode, 1) << run.Describe();
    EXPECT_TRUE(Has(run.err, "no puzzle found in")) << run.err;
    EXPECT_EQ(gmtest::ReadText(SaveFile()), before);
}

// Nothing reads the pipe, so a game that simply opened it for writing would block instead of
// exiting.
TEST_F(CommandLineTest, OutputsAreWrittenToRegularFilesOnly) {
    // A FIFO made for the test stands for a device node.
    ASSERT_EQ(::mkfifo((work / "pipe").c_str(), 0644), 0);
    const RunResult shot = Run({"--headless", "--frames", "1", "--data-dir", data.string(),
                                "--screenshot", "pipe"});
    EXPECT_EQ(shot.exitCode, 1) << shot.Describe();
    EXPECT_TRUE(Has(shot.err, "not a regular file")) << shot.err;

    gmtest::WriteText(work / "real.png", "old");
    fs::create_symlink("real.png", work / "through-link.png");
    // The refused dump comes first, so the picture checked below also shows that the script
    // carries on after a failed output.
    gmtest::WriteText(work / "outputs.txt", "wait 1\ndump-ui pipe\nscreenshot through-link.png\n");
    const RunResult dump = Run({"--headless", "--window", "360x640", "--data-dir", data.string(),
                                "--script", "outputs.txt"});
    EXPECT_EQ(dump.exitCode, 1) << dump.Describe();
    EXPECT_TRUE(Has(dump.err, "not a regular file")) << dump.err;
    EXPECT_TRUE(fs::is_symlink(work / "through-link.png")) << "the screenshot replaced the symlink";
    // The file held only "old", so a readable size proves the picture was written through the link
    // to its target.
    EXPECT_EQ(PngSize(work / "real.png"), std::make_pair(360, 640));
    EXPECT_TRUE(fs::is_fifo(work / "pipe")) << "the pipe is no longer a pipe";
}

TEST_F(CommandLineTest, ASecondGameOnAHeldDataFolderStopsAtOnceAndTouchesNothing) {
    // flock(1) holds the folder's lock as a running game would.
    const fs::path held = work / "held";
    fs::create_directories(held);
    gmtest::WriteText(held / "LevelsData.gd", "progress");
    gmtest::WriteText(held / ".LevelsData.gd.tmp-1-0", "the other game's save in flight");
    // The flock program creates the lock file if needed, keeps it locked while the game runs as
    // its child, and returns the child's exit code, so the 1 below is the game's own.
    const RunResult run =
        RunProgram(work, "/usr/bin/flock",
                   {(held / "instance.lock").string(), GameBinary().string(), "--headless",
                    "--frames", "5", "--data-dir", held.string()});
    EXPECT_EQ(run.exitCode, 1) << run.Describe();
    EXPECT_TRUE(Has(run.err, held.string() + " is in use by another running game")) << run.err;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(held)) files.push_back(e.path().filename().string());
    // Directory order is unspecified; sorted by byte value, '.' comes before 'L' and 'L' before
    // 'i'.
    std::sort(files.begin(), files.end());
    // The exact list shows that the other game's temporary file survived and that the refused
    // start added no file of its own.
    EXPECT_EQ(files, (std::vector<std::string>{".LevelsData.gd.tmp-1-0", "LevelsData.gd",
                                               "instance.lock"}));
    EXPECT_EQ(gmtest::ReadText(held / "LevelsData.gd"), "progress");
}

TEST_F(CommandLineTest, ExitNowEndsTheProcessOnTheSpotWithItsCode) {
    // Code 7 differs from the 0, 1 and 2 that the other tests expect, so it can be told apart from
    // an ordinary ending.
    gmtest::WriteText(work / "exit.txt", "wait 2\nexit-now 7\nwait 1\n");
    const RunResult run = Run({"--headless", "--window", "360x640", "--data-dir", data.string(),
                               "--script", "exit.txt", "--screenshot", "after-exit.png"});
    EXPECT_EQ(run.exitCode, 7) << run.Describe();
    EXPECT_FALSE(fs::exists(work / "after-exit.png")) << "exit-now still wrote the exit screenshot";
}

}  // namespace
}  // namespace e2e
