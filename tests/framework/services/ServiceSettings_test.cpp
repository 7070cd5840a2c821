// The five stored switches: how they read, how they are written, and that the two services keep
// them apart.
#include "framework/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "framework/services/ServiceAudio.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::ServiceSettings;

namespace {

// Checks how two services turn stored preferences into on/off switches and back. ReadSwitches
// drops both singletons and makes them again, so a reading comes from the store and not from an
// instance left over from before. The tests go from reading, through writing and a restart, to the
// independence of the two services, which rests on their different key names. The last test works
// without the fixture and looks after its own store.
class SettingsTest : public gmtest::GameFixture {};

// Reads all five switches from the current store through freshly made services.
std::string ReadSwitches() {
    ServiceSettings::ResetInstance();
    ServiceAudio::ResetInstance();
    auto& settings = ServiceSettings::Instance();
    auto& audio = ServiceAudio::Instance();
    std::string out;
    // This order fixes the digit positions: sound, music and vibration of ServiceSettings, then
    // sound and music of ServiceAudio. The keys array in the next test has to list its names in
    // the same order.
    for (bool on : {settings.IsSound(), settings.IsMusic(), settings.IsVibration(), audio.IsSound(),
                    audio.IsMusic()})
        out += on ? '1' : '0';
    return out;
}

TEST_F(SettingsTest, OnlyAStoredOneReadsAsOnAndAnAbsentKeyReadsAsOn) {
    const char* keys[] = {"SettingsIsSound", "SettingsIsMusic", "SettingsIsVibration", "IsSound",
                          "IsMusic"};
    EXPECT_EQ(ReadSwitches(), "11111");
    struct Case {
        engine::PreferenceValue stored;
        char expected;
    };
    // Being on means being equal to the integer 1, not being non-zero: 2 and -1 both read as off.
    const Case cases[] = {{1, '1'}, {0, '0'}, {2, '0'}, {-1, '0'}, {std::string("1"), '1'}};
    for (int k = 0; k < 5; ++k) {
        for (const auto& c : cases) {
            SCOPED_TRACE(keys[k]);
            // Only the key under test gets a value, so only the digit at position k may change.
            // With k = 2 and a stored 0 the result is "11011"; a service reading the wrong key
            // would move another digit.
            InstallPreferences({{keys[k], c.stored}});
            std::string expected = "11111";
            expected[k] = c.expected;  // text "1" is not an integer: reads as absent, so on
            EXPECT_EQ(ReadSwitches(), expected);
        }
    }
}

TEST_F(SettingsTest, SettersStoreOneOrZeroLogTheValueAndSurviveARestart) {
    auto& settings = ServiceSettings::Instance();
    settings.SetSound(false);
    settings.SetMusic(true);
    settings.SetVibration(false);
    // The default 7 is a value no setter writes, so a key that was never stored shows up as 7
    // instead of passing for 0 or 1.
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsSound", 7), 0);
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsMusic", 7), 1);
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsVibration", 7), 0);
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceSettings.SetSound", "value = False"));
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceSettings.SetMusic", "value = True"));
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceSettings.SetVibration", "value = False"));

    ServiceSettings::ResetInstance();  // a new run reads what was stored
    EXPECT_FALSE(ServiceSettings::Instance().IsSound());
    EXPECT_TRUE(ServiceSettings::Instance().IsMusic());
    EXPECT_FALSE(ServiceSettings::Instance().IsVibration());
}

TEST_F(SettingsTest, TheTwoServicesKeepSeparateSwitches) {
    ServiceSettings::Instance().SetSound(false);
    ServiceSettings::Instance().SetMusic(false);
    EXPECT_TRUE(ServiceAudio::Instance().IsSound());
    EXPECT_TRUE(ServiceAudio::Instance().IsMusic());
    // Reading the audio switches above must not store them either; they read as on because their
    // keys are absent.
    EXPECT_FALSE(engine::Preferences::HasKey("IsSound"));

    ServiceAudio::Instance().SetIsMusic(false);
    EXPECT_EQ(engine::Preferences::GetInt("IsMusic", 7), 0);
    EXPECT_EQ(engine::Preferences::GetInt("IsSound", 7), 1);  // Save stores both
    EXPECT_FALSE(ServiceSettings::Instance().IsMusic());
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsMusic", 7), 0);
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAudio", "Change music = False"));
}

TEST(SettingsKeysTest, BoolHelpersUseOneAndZero) {
    auto prefs = std::make_unique<engine::MemoryPreferences>();
    // The raw pointer is taken before ownership moves away, and is used only until ResetForTests
    // at the end.
    auto* store = prefs.get();
    engine::Platform::SetPreferences(std::move(prefs));
    ServiceSettings::SetBoolFromKey("k", true);
    // Looks into the store itself: at() throws if the key is missing, and std::get<int> throws if
    // the value was stored as another type.
    EXPECT_EQ(std::get<int>(store->values().at("k")), 1);
    ServiceSettings::SetBoolFromKey("k", false);
    EXPECT_EQ(std::get<int>(store->values().at("k")), 0);
    EXPECT_FALSE(ServiceSettings::GetBoolFromKey("k"));
    EXPECT_TRUE(ServiceSettings::GetBoolFromKey("absent"));
    engine::Platform::ResetForTests();
}

}  // namespace
