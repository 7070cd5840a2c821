// Vibration types reach the haptics interface one pattern each, unless switched off.
#include <gtest/gtest.h>

#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceSettings.h"
#include "tests/support/GameFixture.h"

using engine::HapticPattern;
using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::ServiceSettings;
using org::velmora::framework::services::VibrationType;

namespace {

// Follows a request from ServiceAudio::Vibration to the haptics interface and the log. The type
// chooses the pattern, but the switch that permits it belongs to ServiceSettings, so the two
// services are tested together. What was played is read from `haptics`.
class VibrationTest : public gmtest::GameFixture {};

TEST_F(VibrationTest, EveryTypeIsItsOwnPatternAndIsLoggedByName) {
    struct Case {
        VibrationType type;
        HapticPattern pattern;
        const char* name;
    };
    const Case cases[] = {
        {VibrationType::WARNING, HapticPattern::NotificationWarning, "WARNING"},
        {VibrationType::FAILURE, HapticPattern::NotificationFailure, "FAILURE"},
        {VibrationType::SUCCESS, HapticPattern::NotificationSuccess, "SUCCESS"},
        {VibrationType::LIGHT, HapticPattern::LightImpact, "LIGHT"},
        {VibrationType::MEDIUM, HapticPattern::MediumImpact, "MEDIUM"},
        {VibrationType::HEAVY, HapticPattern::HeavyImpact, "HEAVY"},
        {VibrationType::DEFAULT, HapticPattern::Default, "DEFAULT"},
        {VibrationType::VIBRATE, HapticPattern::Vibrate, "VIBRATE"},
        {VibrationType::SELECTION, HapticPattern::Selection, "SELECTION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        haptics->Clear();
        // The log is cleared for each row as well, so a line left by an earlier row cannot satisfy
        // the name check.
        Log::Logs.clear();
        ServiceAudio::Instance().Vibration(c.type);
        ASSERT_EQ(haptics->played().size(), 1u);
        EXPECT_EQ(haptics->played()[0], c.pattern);
        EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceAudio.Vibration", c.name));
    }
}

TEST_F(VibrationTest, AValueOutsideTheTableCallsNothingAndIsLoggedAsItsNumber) {
    ServiceAudio::Instance().Vibration(static_cast<VibrationType>(12));
    // The request is still logged although nothing plays, so a log line alone does not prove that
    // a pattern ran.
    EXPECT_TRUE(haptics->played().empty());
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceAudio.Vibration", "12"));
}

TEST_F(VibrationTest, SwitchedOffInTheSettingsNothingHappensAtAll) {
    // Stored before this test first uses either service, so the switch is already off at the first
    // request.
    InstallPreferences({{"SettingsIsVibration", 0}});
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    EXPECT_TRUE(haptics->played().empty());
    // No log line either: unlike an unknown type, a switched-off request leaves no trace.
    EXPECT_EQ(CountLogs(LogType::SUCCESS), 0);

    // Takes effect on the very next request, with no service made anew.
    ServiceSettings::Instance().SetVibration(true);
    ServiceAudio::Instance().Vibration(VibrationType::HEAVY);
    EXPECT_EQ(haptics->played().size(), 1u);
    // The audio service's own switches play no part.
    ServiceAudio::Instance().SetIsSound(false);
    ServiceAudio::Instance().Vibration(VibrationType::HEAVY);
    // Nothing is cleared in this test, so the count adds up: 0 while switched off, 1 after
    // switching on, 2 with the audio service's sound off.
    EXPECT_EQ(haptics->played().size(), 2u);
}

}  // namespace
