// The guarded open: a regular file opens (and blocks no more once open); every other kind of
// thing in its place is refused by name and left as it is, a symlink followed only when asked;
// the game's own folders are never symlinks.
#include "engine/platform/GuardedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using gmtest::Thing;

namespace {

// Each test fills a fresh temporary folder with real files, pipes, links and folders, then calls
// the guarded functions on them. The checks come in pairs: first what the call returned or threw,
// then what still stands on disk, because a refusal that had already changed something would be as
// bad as no refusal. Opens come first, then the atomic writer built on the same rule, then the
// check for the game's own folders. The temporary folder is constructed before the reference to
// its path, so their order matters.
class GuardedFileTest : public ::testing::Test {
protected:
    const gmtest::TempFolder folder{"guarded"};
    const fs::path& dir = folder.path();
};

// The words of the message for each thing: the kind that stands in the file's place.
const char* KindSaid(Thing thing) {
    // Both symlink kinds share one text: an open that does not follow the link refuses the link
    // itself, whether or not its target exists.
    switch (thing) {
        case Thing::Folder:
            return "it is a folder, which is not a regular file";
        case Thing::Pipe:
            return "it is a named pipe, which is not a regular file";
        case Thing::Socket:
            return "it is a socket, which is not a regular file";
        case Thing::Device:
            return "it is a device, which is not a regular file";
        case Thing::SymlinkToFile:
        case Thing::DanglingSymlink:
            return "it is a symlink, which is not a regular file";
    }
    return "";
}

TEST_F(GuardedFileTest, ARegularFileOpensForAppendingAndWritesWithoutNonBlocking) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly keeps no open-file flags";
#endif
    const fs::path file = dir / "game.log";
    // The first round creates the file through O_CREAT, the second finds it there. O_APPEND keeps
    // the first line, so two rounds leave "line" twice.
    for (int round = 0; round < 2; ++round) {  // made, then opened again
        const int fd = engine::OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // F_GETFL reads the status flags and F_GETFD the descriptor flags, so each needs its own
        // call. Close-on-exec keeps the descriptor from passing to a program started with exec.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        EXPECT_EQ(::write(fd, "line\n", 5), 5);
        ::close(fd);
    }
    EXPECT_EQ(gmtest::ReadText(file), "line\nline\n");
}

TEST_F(GuardedFileTest, EveryOtherThingInTheFilesPlaceIsRefusedByNameAndLeftAsItIs) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    for (Thing thing : gmtest::kEveryThing) {
        SCOPED_TRACE(gmtest::ThingName(thing));
        const fs::path path = dir / (std::string("f-") + std::to_string(static_cast<int>(thing)));
        const fs::path target = dir / (path.filename().string() + "-target");
        if (!gmtest::MakeThing(thing, path, target)) {
            std::printf("(%s cannot be made here: not checked)\n", gmtest::ThingName(thing));
            continue;
        }
        // Write-only on a pipe without a reader, read-write on one, and a read: none may block.
        for (int flags : {O_WRONLY | O_APPEND | O_CREAT, O_RDWR | O_CREAT, O_RDONLY}) {
            // A plain try block is used because the message is checked as well as the type.
            // Getting past the open is itself the failure, and the descriptor is closed before it
            // is recorded.
            try {
                const int fd = engine::OpenRegularFile(path, flags, 0644);
                ::close(fd);
                ADD_FAILURE() << "opened with flags " << flags;
            } catch (const engine::NotARegularFile& e) {
                // The path must stand directly before the reason, as in "<path>: it is a folder,
                // which is not a regular file"; a search allows other words around them.
                EXPECT_NE(std::string(e.what()).find(path.string() + ": " + KindSaid(thing)),
                          std::string::npos)
                    << e.what();
            }
        }
        // Checked once after all three opens, so a change made by any of the flag sets shows here.
        EXPECT_TRUE(gmtest::HoldsThing(thing, path, target));
        if (thing == Thing::SymlinkToFile) {
            EXPECT_EQ(gmtest::ReadText(target), "outside");
        }
        // O_CREAT through a dangling link would create the missing target, so a target that exists
        // now proves the link was followed.
        if (thing == Thing::DanglingSymlink) {
            EXPECT_FALSE(fs::exists(target)) << "made through";
        }
    }
}

TEST_F(GuardedFileTest, AFollowedSymlinkOpensItsRegularFileButNotAPipeOrFolder) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    gmtest::WriteText(dir / "real", "old\n");
    // The link text is relative and resolves against the folder that holds the link, so it leads
    // to "real" inside the temporary folder.
    fs::create_symlink("real", dir / "to-real");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", dir / "to-pipe");
    fs::create_directory(dir / "folder");
    fs::create_symlink("folder", dir / "to-folder");
    // The mode is 0 because it counts only when a file is created, and O_CREAT is not given.
    const int fd = engine::OpenRegularFile(dir / "to-real", O_WRONLY | O_APPEND, 0,
                                           engine::FinalSymlink::Follow);
    EXPECT_EQ(::write(fd, "new\n", 4), 4);
    ::close(fd);
    EXPECT_EQ(gmtest::ReadText(dir / "real"), "old\nnew\n");
    // Following moves the check from the link to what it leads to; it does not drop the check. The
    // pipe has no reader, so an ordinary blocking write-only open would hang here.
    for (const char* name : {"to-pipe", "to-folder"})
        EXPECT_THROW(engine::OpenRegularFile(dir / name, O_WRONLY | O_APPEND, 0,
                                             engine::FinalSymlink::Follow),
                     engine::NotARegularFile)
            << name;
}

// The atomic writer refuses a symlink in the game's files' place (only the save file and the
// outputs the user names are written through one).
TEST_F(GuardedFileTest, TheAtomicWriterRefusesASymlinkUnlessAskedToFollowIt) {
    // One link has a target whose text could be overwritten, the other has none, so a write
    // through it would create a file.
    gmtest::WriteText(dir / "outside.json", "theirs");
    fs::create_symlink("outside.json", dir / "Statistics.json");
    fs::create_symlink("nowhere.json", dir / "preferences.json");
    for (const char* name : {"Statistics.json", "preferences.json"}) {
        try {
            engine::WriteFileAtomic(dir / name, "ours");
            ADD_FAILURE() << name << " was written";
        } catch (const engine::NotARegularFile& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(name) + ": it is a symlink"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(gmtest::ReadText(dir / "outside.json"), "theirs");
    EXPECT_FALSE(fs::exists(dir / "nowhere.json"));
    EXPECT_TRUE(fs::is_symlink(dir / "Statistics.json"));
    // The three entries are outside.json and the two links; a fourth would be a temporary file
    // left by a refused write.
    EXPECT_EQ(gmtest::FileCount(dir), 3u) << "a temporary file was left";
    // With Follow the same link is accepted, and the new text lands in outside.json.
    engine::WriteFileAtomic(dir / "Statistics.json", "ours", engine::FinalSymlink::Follow);
    EXPECT_EQ(gmtest::ReadText(dir / "outside.json"), "ours");
}

TEST_F(GuardedFileTest, AGameFolderIsOwnOnlyWhenItIsARealFolder) {
    const fs::path own = dir / "UndoHistory";
    EXPECT_EQ(engine::CheckOwnFolder(own), engine::OwnFolder::Missing);
    engine::MakeOwnFolder(own);
    EXPECT_EQ(engine::CheckOwnFolder(own), engine::OwnFolder::Present);
    // The link leads to a real folder, so a check that followed links would wrongly answer
    // Present.
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink("elsewhere", dir / "Linked");
    std::string why;
    EXPECT_EQ(engine::CheckOwnFolder(dir / "Linked", &why), engine::OwnFolder::Refused);
    EXPECT_EQ(why, "it is a symlink, not a folder");
    EXPECT_THROW(engine::MakeOwnFolder(dir / "Linked"), engine::NotARegularFile);
    EXPECT_TRUE(fs::is_symlink(dir / "Linked"));
}

}  // namespace
