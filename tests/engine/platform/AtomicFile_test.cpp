#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("gm-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
        fs::remove_all(dir);
    }
    int FileCount() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir;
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

TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedOthersKept) {
    engine::WriteFileAtomic(dir / "keep.json", "{}");
    { std::ofstream(dir / ".keep.json.tmp-123-0") << "half"; }
    { std::ofstream(dir / ".hidden") << "x"; }
    EXPECT_EQ(engine::RemoveStaleTempFiles(dir), 1);
    EXPECT_TRUE(fs::exists(dir / "keep.json"));
    EXPECT_TRUE(fs::exists(dir / ".hidden"));
}

TEST_F(AtomicFileTest, ReadRefusesOversizedAndMissingFiles) {
    engine::WriteFileAtomic(dir / "big", std::string(100, 'x'));
    EXPECT_THROW(engine::ReadWholeFile(dir / "big", 99), engine::IoError);
    EXPECT_THROW(engine::ReadWholeFile(dir / "missing", 99), engine::IoError);
}

TEST_F(AtomicFileTest, ReadRefusesAFolderOrAPipeInTheFilesPlace) {
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    for (const char* name : {"folder", "pipe"}) {
        // A pipe without a writer would block a plain open for ever.
        try {
            engine::ReadWholeFile(dir / name, 1 << 20);
            ADD_FAILURE() << name << " was read";
        } catch (const engine::IoError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
