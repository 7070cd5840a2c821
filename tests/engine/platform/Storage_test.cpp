// Storage: the data folder is created and cleaned when set; the content folder search order.
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/platform/TempFolder.h"

namespace fs = std::filesystem;
using engine::Storage;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { dir = gmtest::MakeTempFolder("storage"); }
    void TearDown() override {
        Storage::SetDataFolder({});
        Storage::SetContentFolder({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(StorageTest, SettingTheDataFolderCreatesItAndRemovesStaleTemporaryFiles) {
    const auto data = dir / "nested" / "data";
    Storage::SetDataFolder(data);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Storage::DataFolder(), data);

    gmtest::WriteText(data / ".LevelsData.gd.tmp-99-0", "half a save");
    gmtest::WriteText(data / "LevelsData.gd", "save");
    Storage::SetDataFolder(data);  // as on the next start
    EXPECT_FALSE(fs::exists(data / ".LevelsData.gd.tmp-99-0"));
    EXPECT_TRUE(fs::exists(data / "LevelsData.gd"));
}

TEST_F(StorageTest, DefaultDataFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    Storage::SetApplicationName("Maker", "Game");
    Storage::SetDataFolder({});
    EXPECT_EQ(Storage::DataFolder(), dir / "xdg" / "Maker" / "Game");
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "Maker" / "Game"));
    Storage::SetApplicationName({}, {});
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
