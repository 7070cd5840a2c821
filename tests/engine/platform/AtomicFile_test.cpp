// The atomic file helper: replacement with no leftovers, the old file kept on failure at each
// stage, stale temporary files, and reads that refuse oversized files, folders and pipes.
#include "engine/platform/AtomicFile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The injected fault lives outside the fixture and stays set until it is changed. TearDown clears
// it even when an assertion ends a test early, so it cannot break the writes of the next test.
class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    }
    // Counts every direct entry, including dot files, folders and links, so a leftover temporary
    // file shows up. It does not look inside subfolders.
    int FileCount() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    const gmtest::TempFolder folder{"atomic"};
    // A reference into `folder`, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir = folder.path();
};

TEST_F(AtomicFileTest, ReplacesContentAndLeavesNoTemporaryFile) {
    auto file = dir / "save.gd";
    engine::WriteFileAtomic(file, "first");
    engine::WriteFileAtomic(file, "second, longer");
    EXPECT_EQ(engine::ReadWholeFile(file, 1024), "second, longer");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(AtomicFileTest, FailureAtAnyStageKeepsTheOldFile) {
    auto file = dir / "save.gd";
    engine::WriteFileAtomic(file, "old");
    // Whichever step fails, the caller gets an IoError, the target still holds its old content,
    // and the folder holds one file, which shows that the temporary one was cleaned up.
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Fsync,
                       engine::AtomicWriteFault::Rename}) {
        engine::SetAtomicWriteFaultForTests(fault);
        EXPECT_THROW(engine::WriteFileAtomic(file, "new"), engine::IoError);
        EXPECT_EQ(engine::ReadWholeFile(file, 1024), "old");
        EXPECT_EQ(FileCount(), 1) << "temporary file left behind";
    }
    // The next save writes again from memory.
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    engine::WriteFileAtomic(file, "new");
    EXPECT_EQ(engine::ReadWholeFile(file, 1024), "new");
}

// The hook is how a browser page writes its files back to lasting storage: it must see every
// save that reached the file, and none that did not.
TEST_F(AtomicFileTest, TheAfterWriteHookSeesEverySuccessfulWriteOnly) {
    std::vector<fs::path> seen;
    engine::SetAfterAtomicWriteHook([&](const fs::path& p) { seen.push_back(p); });
    auto file = dir / "save.gd";
    engine::WriteFileAtomic(file, "one");
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Rename);
    EXPECT_THROW(engine::WriteFileAtomic(file, "two"), engine::IoError);
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    // The target is the folder itself, so this write is refused without any injected fault, and
    // the hook must stay silent for it too.
    EXPECT_THROW(engine::WriteFileAtomic(dir, "a folder"), engine::IoError);
    engine::WriteFileAtomic(file, "three");
    // The hook refers to the local `seen` and TearDown does not clear it, so it must be removed
    // before the test ends. The write after it shows that an empty hook is accepted.
    engine::SetAfterAtomicWriteHook({});
    engine::WriteFileAtomic(file, "four");
    // The two entries are the writes of "one" and "three"; "two" and the folder failed, and "four"
    // came after the hook was removed.
    EXPECT_EQ(seen, (std::vector<fs::path>{file, file}));
}

TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedOthersKept) {
    engine::WriteFileAtomic(dir / "keep.json", "{}");
    { std::ofstream(dir / ".keep.json.tmp-123-0") << "half"; }
    { std::ofstream(dir / ".hidden") << "x"; }
    // The result is the number of files removed. A leading dot alone does not mark a leftover:
    // ".hidden" lacks the ".tmp-" part and must survive.
    EXPECT_EQ(engine::RemoveStaleTempFiles(dir), 1);
    EXPECT_TRUE(fs::exists(dir / "keep.json"));
    EXPECT_TRUE(fs::exists(dir / ".hidden"));
}

TEST_F(AtomicFileTest, AFileNameAtTheLimitWritesAndItsLeftoversAreFound) {
    // The temporary file's name adds to the target's; it must still fit the limit.
    const fs::path longest = dir / std::string(engine::kMaxFileNameBytes, 'n');
    ASSERT_NO_THROW(engine::WriteFileAtomic(longest, "one"));
    ASSERT_NO_THROW(engine::WriteFileAtomic(longest, "two"));
    EXPECT_EQ(gmtest::ReadText(longest), "two");
    EXPECT_EQ(FileCount(), 1);
    // Long names that differ only at their end stay apart.
    const std::string a(300, 'a'), b = a.substr(0, 299) + "b";
    EXPECT_NE(engine::BoundedFileName(a), engine::BoundedFileName(b));
    // The second argument is the room kept free for what the caller adds to the name, so the
    // result is at most the limit less 40 bytes. A name that already fits comes back unchanged.
    EXPECT_LE(engine::BoundedFileName(a, 40).size(), engine::kMaxFileNameBytes - 40);
    EXPECT_EQ(engine::BoundedFileName("short", 40), "short");
    // A cut never splits a character.
    std::string wide;
    // The euro sign takes three bytes in UTF-8, which makes a name of 600 bytes.
    for (int k = 0; k < 200; ++k) wide += "\xe2\x82\xac";
    const std::string cut = engine::BoundedFileName(wide, 40);
    // The part before '~' is what was kept of the original name. A cut inside a euro sign would
    // leave a remainder of 1 or 2.
    EXPECT_EQ(cut.substr(0, cut.find('~')).size() % 3, 0u);
}

TEST_F(AtomicFileTest, ReadRefusesOversizedAndMissingFiles) {
    engine::WriteFileAtomic(dir / "big", std::string(100, 'x'));
    // The file is one byte over the limit: 100 against 99.
    EXPECT_THROW(engine::ReadWholeFile(dir / "big", 99), engine::IoError);
    EXPECT_THROW(engine::ReadWholeFile(dir / "missing", 99), engine::IoError);
}

TEST_F(AtomicFileTest, ReadRefusesAFolderOrAPipeInTheFilesPlace) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    for (const char* name : {"folder", "pipe"}) {
        // A pipe without a writer would block a plain open for ever.
        try {
            // The limit of 1 MiB is generous, so the refusal comes from the kind of entry and not
            // from its size.
            engine::ReadWholeFile(dir / name, 1 << 20);
            ADD_FAILURE() << name << " was read";
        } catch (const engine::IoError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos)
                << e.what();
        }
    }
}

// The mask drops the file type bits and keeps the permissions with the setuid, setgid and sticky
// bits. stat follows symlinks, so a link would report the mode of its target.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

TEST_F(AtomicFileTest, AFilesModeIsKeptAcrossWrites) {
    auto file = dir / "save.gd";
    engine::WriteFileAtomic(file, "first");
    // 0444 has no write bit, yet the write must succeed: replacing a file by a rename needs
    // permission on the folder, not on the file. The new file has to take over the mode, or it
    // would get that of a freshly created one.
    for (mode_t mode : {0600, 0640, 0444}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        engine::WriteFileAtomic(file, "next");
        EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
    }
    EXPECT_EQ(engine::ReadWholeFile(file, 100), "next");
}

TEST_F(AtomicFileTest, ASymlinkIsWrittenThroughToItsTargetAndStaysASymlink) {
    fs::create_directories(dir / "elsewhere");
    auto target = dir / "elsewhere" / "real.gd";
    engine::WriteFileAtomic(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // The system resolves a relative link from the folder that holds the link, not from the
    // working directory, so the write must do the same to find the target.
    fs::create_symlink("elsewhere/real.gd", dir / "link.gd");  // relative, as people make them
    // A rename straight onto the link's own path would replace the link with a regular file and
    // leave the target with its old content.
    engine::WriteFileAtomic(dir / "link.gd", "new", engine::FinalSymlink::Follow);
    EXPECT_TRUE(fs::is_symlink(dir / "link.gd"));
    EXPECT_EQ(engine::ReadWholeFile(target, 100), "new");
    EXPECT_EQ(ModeOf(target), 0600u);
    // FileCount does not see into this folder, so a temporary file left beside the target is
    // looked for here.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), fs::directory_iterator()),
              1);
}

TEST_F(AtomicFileTest, AnythingButARegularFileIsRefusedAndLeftAsItIs) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    // A FIFO stands for a device node: neither may ever be replaced by a regular file.
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", dir / "link-to-pipe");
    fs::create_symlink("folder", dir / "link-to-folder");
    fs::create_symlink("missing", dir / "dangling");
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"folder", "not a regular file"},
        {"pipe", "not a regular file"},
        {"link-to-pipe", "not a regular file"},
        {"link-to-folder", "not a regular file"},
        {"dangling", "a symlink to a file that does not exist"},
    };
    for (const auto& c : cases) {
        try {
            engine::WriteFileAtomic(dir / c.name, "data", engine::FinalSymlink::Follow);
            ADD_FAILURE() << c.name << " was written";
        } catch (const engine::IoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // The message must carry the name the caller passed, even where the trouble lies in
            // what a link points to.
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
    // symlink_status looks at the entry itself, whereas a plain status would follow the links and
    // miss that one had been replaced.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe")));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "folder")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link-to-pipe")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling")));
    // "missing" would exist if the write had gone through the dangling link.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // The five are the folder, the pipe and the three links.
    EXPECT_EQ(FileCount(), 5) << "temporary file left behind";
}

}  // namespace
