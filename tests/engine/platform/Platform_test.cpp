// The registry: desktop defaults on the data folder, swapping in doubles, and the reset.
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/platform/JsonPreferences.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::Platform;

namespace {

// Runs the service registry on a fresh temporary data folder for each test. Storage is pointed at
// the folder before the registry is reset, so services made afterwards use it. The tests check the
// default services by their concrete types, then swap in doubles and see them used until the next
// reset.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = gmtest::MakeTempFolder("platform");
        engine::Storage::SetDataFolder(dir);
        Platform::ResetForTests();
    }
    void TearDown() override {
        // The reset comes before the folder is changed and deleted, because a preference store may
        // still write its file as it goes.
        Platform::ResetForTests();
        engine::Storage::SetDataFolder({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(PlatformTest, DefaultsAreTheDesktopServicesOnTheDataFolder) {
    auto* prefs = dynamic_cast<engine::JsonPreferences*>(&Platform::Preferences());
    // An assertion that stops the test, since the next line dereferences the pointer.
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->FilePath(), dir / "preferences.json");
    EXPECT_NE(dynamic_cast<engine::DesktopHaptics*>(&Platform::Haptics()), nullptr);
    EXPECT_NE(dynamic_cast<engine::WindowScreen*>(&Platform::Screen()), nullptr);
    EXPECT_NE(dynamic_cast<engine::NoUrlOpener*>(&Platform::UrlOpener()), nullptr);

    // Analytics events are timed by the current device, so a test clock times them too.
    auto device = std::make_unique<engine::TestDevice>();
    device->now = engine::UtcTimePoint(std::chrono::milliseconds(1'798'021'287'123));
    Platform::SetDevice(std::move(device));
    Platform::Analytics().LogEvent("win_level");
    EXPECT_NE(gmtest::ReadText(dir / "analytics.jsonl").find("2026-12-23T10:21:27.123Z"),
              std::string::npos);
    EXPECT_EQ(Platform::Device().DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(PlatformTest, SwappedServicesAreUsedUntilTheReset) {
    auto haptics = std::make_unique<engine::RecordingHaptics>();
    // The registry takes ownership on the next line; this pointer must not be used after the
    // reset.
    auto* recording = haptics.get();
    Platform::SetHaptics(std::move(haptics));
    Platform::Haptics().Selection();
    EXPECT_EQ(recording->played().size(), 1u);

    engine::Preferences::SetInt("CountLamps", 9);
    Platform::ResetForTests();  // the store writes before it goes
    EXPECT_NE(dynamic_cast<engine::DesktopHaptics*>(&Platform::Haptics()), nullptr);
    // The reset dropped the old store, so the 9 can only have come back from the file.
    EXPECT_EQ(engine::Preferences::GetInt("CountLamps"), 9);
}

}  // namespace
