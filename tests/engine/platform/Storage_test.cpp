// Storage: the data folder is created and cleaned when set; the content folder search order.
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::Storage;

namespace {

// The tests point the process-wide storage at temporary folders and check who may claim a data
// folder and what a claim cleans up. A claim takes the lock first and sweeps stale temporary files
// only once it holds it, so files named like half-written saves serve as markers: gone after a
// claim that got the lock, untouched after one that did not. A second game is played by a forked
// child. The last two tests check how the default data folder and the content folder are found,
// and put the environment back afterwards.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { dir = gmtest::MakeTempFolder("storage"); }
    // The lock and both folder settings belong to the process, so they are cleared for the next
    // test, and the lock is let go before its folder is removed.
    void TearDown() override {
        engine::DataFolderLock::Release();
        Storage::SetDataFolder({});
        Storage::SetContentFolder({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(StorageTest, ClaimingTheDataFolderLocksItThenRemovesStaleTemporaryFiles) {
    const auto data = dir / "nested" / "data";
    Storage::SetDataFolder(data);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Storage::DataFolder(), data);

    gmtest::WriteText(data / ".LevelsData.gd.tmp-99-0", "half a save");
    gmtest::WriteText(data / "LevelsData.gd", "save");
    Storage::SetDataFolder(data);  // setting alone removes nothing: it holds no lock
    EXPECT_TRUE(fs::exists(data / ".LevelsData.gd.tmp-99-0"));
    // An empty text means the claim succeeded; otherwise the text is the reason for the refusal.
    EXPECT_EQ(Storage::ClaimDataFolder(), "");
    EXPECT_TRUE(engine::DataFolderLock::Holds(data));
    EXPECT_FALSE(fs::exists(data / ".LevelsData.gd.tmp-99-0"));
    EXPECT_TRUE(fs::exists(data / "LevelsData.gd"));
    // The lock file names its holder, the process number and a newline, which is how a refused
    // game can say who is using the folder.
    EXPECT_EQ(gmtest::ReadText(data / engine::DataFolderLock::kFileName),
              std::to_string(::getpid()) + "\n");
    EXPECT_EQ(Storage::ClaimDataFolder(), "");  // again in the same process: still ours
}

TEST_F(StorageTest, TheSweepReachesTheDataFolder_sFoldersAndASymlinkedSave_sTarget) {
    const auto data = dir / "data", elsewhere = dir / "elsewhere";
    fs::create_directories(data / "UndoHistory");
    fs::create_directories(elsewhere);
    gmtest::WriteText(data / "UndoHistory" / ".fish.json.tmp-99-ab-0", "half a history");
    gmtest::WriteText(data / "UndoHistory" / "fish.json", "history");
    gmtest::WriteText(elsewhere / "save.gd", "save");
    gmtest::WriteText(elsewhere / ".save.gd.tmp-99-ab-0", "half a save");
    // This one lies beside the link's target but belongs to another file. Outside the data folder
    // only temporary files named after the save itself may go.
    gmtest::WriteText(elsewhere / ".other.gd.tmp-99-ab-0", "not ours");
    // The save lives elsewhere and is reached through a link, so its stale temporary file lies
    // beside the target and not in the data folder.
    fs::create_symlink(elsewhere / "save.gd", data / "LevelsData.gd");
    // A linked folder is somebody else's: nothing in it is touched.
    fs::create_directories(elsewhere / "linked");
    gmtest::WriteText(elsewhere / "linked" / ".x.tmp-99-ab-0", "kept");
    fs::create_directory_symlink(elsewhere / "linked", data / "linked");
    Storage::SetDataFolder(data);
    ASSERT_EQ(Storage::ClaimDataFolder(), "");
    EXPECT_FALSE(fs::exists(data / "UndoHistory" / ".fish.json.tmp-99-ab-0"));
    EXPECT_TRUE(fs::exists(data / "UndoHistory" / "fish.json"));
    EXPECT_FALSE(fs::exists(elsewhere / ".save.gd.tmp-99-ab-0"));
    EXPECT_TRUE(fs::exists(elsewhere / "save.gd"));
    EXPECT_TRUE(fs::exists(elsewhere / ".other.gd.tmp-99-ab-0"));
    EXPECT_TRUE(fs::exists(elsewhere / "linked" / ".x.tmp-99-ab-0"));
}

// Runs `fn` in a child process and returns its exit code: a second game on the same folder.
template <typename Fn>
int InChild(Fn fn) {
    pid_t pid = ::fork();
    // _exit ends the child without running exit handlers or the fixture's teardown, which would
    // delete the folder the parent is still using.
    if (pid == 0) ::_exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which cannot be mistaken for an exit code, since those
    // run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StorageTest, ASecondProcessOnAClaimedFolderIsRefusedAndTouchesNothing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly under Node starts no second process";
#endif
    const auto data = dir / "data";
    Storage::SetDataFolder(data);
    ASSERT_EQ(Storage::ClaimDataFolder(), "");
    // Written after the claim, since the claim's own sweep would have removed it.
    gmtest::WriteText(data / ".LevelsData.gd.tmp-7-0", "the first game's save in flight");

    // Built before the fork, so the process number is the parent's, the one the child must report.
    const std::string expected = "the data folder " + data.string() +
                                 " is in use by another running game (process " +
                                 std::to_string(::getpid()) + ")";
    EXPECT_EQ(InChild([&] {
                  // The child inherits no flock of ours through a new open: it must wait its turn.
                  engine::DataFolderLock::Release();
                  // The comparison is turned into an exit code because a failed expectation inside
                  // the child would not be counted in the parent.
                  return Storage::ClaimDataFolder() == expected ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(fs::exists(data / ".LevelsData.gd.tmp-7-0"));

    // Once the first game lets go, another may take the folder.
    engine::DataFolderLock::Release();
    // Nothing is held at the fork this time, so the child claims the folder at once, and its sweep
    // removes the file that survived the refused claim.
    EXPECT_EQ(InChild([&] { return Storage::ClaimDataFolder().empty() ? 0 : 1; }), 0);
    EXPECT_FALSE(fs::exists(data / ".LevelsData.gd.tmp-7-0"));
}

TEST_F(StorageTest, AFolderWithoutRoomForALockIsUsedUnlocked) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
    const auto data = dir / "read-only";
    fs::create_directories(data);
    gmtest::WriteText(data / ".LevelsData.gd.tmp-7-0", "half");
    // Read and execute let the folder be listed and entered, but no file can be created in it, so
    // there is no place for a lock file.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    Storage::SetDataFolder(data);
    gmtest::LogCatcher log;
    // A missing lock is no refusal here: the claim succeeds with a warning, and the folder does
    // not count as held.
    EXPECT_EQ(Storage::ClaimDataFolder(), "");
    EXPECT_FALSE(engine::DataFolderLock::Holds(data));
    EXPECT_TRUE(log.Has("used without a lock", engine::LogSeverity::Warning));
    EXPECT_TRUE(fs::exists(data / ".LevelsData.gd.tmp-7-0"));
    // The owner's rights come back so that the teardown can delete what is inside.
    fs::permissions(data, fs::perms::owner_all);
}

// flock on a symlink's target, a socket or a pipe would not keep a second game out: the game
// refuses to start, naming the file, rather than run unlocked.
TEST_F(StorageTest, SomethingElseInTheLockFilesPlaceRefusesTheFolderAndStaysAsItIs) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no pipes or sockets";
#endif
    for (gmtest::Thing thing : gmtest::kEveryThing) {
        SCOPED_TRACE(gmtest::ThingName(thing));
        // Each kind gets its own data folder, so nothing left by one case can affect the next.
        const auto data = dir / ("data-" + std::to_string(static_cast<int>(thing)));
        fs::create_directories(data);
        // The name must be the one the lock uses, or the claim would succeed beside the planted
        // thing.
        const auto lock = data / "instance.lock";
        const auto target = dir / ("target-" + std::to_string(static_cast<int>(thing)));
        if (!gmtest::MakeThing(thing, lock, target)) continue;  // a device needs root
        gmtest::WriteText(data / ".LevelsData.gd.tmp-7-0", "half");
        Storage::SetDataFolder(data);
        const std::string refused = Storage::ClaimDataFolder();
        // The message is compared up to "it is "; the words after that differ with the kind of
        // thing.
        EXPECT_NE(refused.find("the data folder " + data.string() +
                               " cannot be locked: cannot open " + lock.string() + ": it is "),
                  std::string::npos)
            << refused;
        EXPECT_FALSE(engine::DataFolderLock::Holds(data));
        EXPECT_TRUE(gmtest::HoldsThing(thing, lock, target));
        EXPECT_TRUE(fs::exists(data / ".LevelsData.gd.tmp-7-0")) << "touched a refused folder";
        if (thing == gmtest::Thing::SymlinkToFile) {
            EXPECT_EQ(gmtest::ReadText(target), "outside");
        }
        // Creating the lock file through the dangling link would have made its target.
        if (thing == gmtest::Thing::DanglingSymlink) {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

TEST_F(StorageTest, DefaultDataFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because a later setenv may invalidate the pointer from getenv; after
    // that the pointer only tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    Storage::SetApplicationName("Maker", "Game");
    // An empty path asks for the default folder, so the variable and the application name have to
    // be set before it.
    Storage::SetDataFolder({});
    EXPECT_EQ(Storage::DataFolder(), dir / "xdg" / "Maker" / "Game");
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "Maker" / "Game"));
    Storage::SetApplicationName({}, {});
    // A variable that was not set is removed again rather than set to an empty text, since the two
    // differ for later readers.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(StorageTest, ContentFolderIsTheOptionThenTheEnvironmentThenTheSourceTree) {
    const char* old = std::getenv("GRIDMARK_ASSETS");
    const std::string saved = old ? old : "";

    fs::create_directories(dir / "env-assets");
    ::setenv("GRIDMARK_ASSETS", (dir / "env-assets").c_str(), 1);
    // An empty option counts as not given, so the search goes on to the environment variable.
    Storage::SetContentFolder({});
    EXPECT_EQ(Storage::ContentFolder(), dir / "env-assets");

    Storage::SetContentFolder(dir / "option-assets");  // used even though it does not exist
    EXPECT_EQ(Storage::ContentFolder(), dir / "option-assets");

    // A wrong environment value is skipped; the test binary has no assets beside it, so the
    // source tree's folder is found.
    ::setenv("GRIDMARK_ASSETS", (dir / "missing").c_str(), 1);
    Storage::SetContentFolder({});
    EXPECT_EQ(Storage::ContentFolder(), fs::path(GRIDMARK_SOURCE_DIR) / "assets");

    if (old)
        ::setenv("GRIDMARK_ASSETS", saved.c_str(), 1);
    else
        ::unsetenv("GRIDMARK_ASSETS");
}

}  // namespace
