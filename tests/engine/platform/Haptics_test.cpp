// Haptics: each call plays its own pattern; the global switch silences them all.
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/LogCatcher.h"

using engine::HapticPattern;

namespace {

// Drives haptics through a table that pairs interface methods with the pattern and log name
// expected from them, so one loop covers them all. The recording version is compared with the
// table in call order, while the desktop version is watched through its log and its rumble hook.
// Each is then switched off, after which a call must leave no trace.
struct Call {
    void (engine::IHaptics::*call)();
    HapticPattern pattern;
    const char* name;
};
const Call kCalls[] = {
    {&engine::IHaptics::NotificationWarning, HapticPattern::NotificationWarning,
     "notification warning"},
    {&engine::IHaptics::NotificationFailure, HapticPattern::NotificationFailure,
     "notification failure"},
    {&engine::IHaptics::NotificationSuccess, HapticPattern::NotificationSuccess,
     "notification success"},
    {&engine::IHaptics::LightImpact, HapticPattern::LightImpact, "light impact"},
    {&engine::IHaptics::MediumImpact, HapticPattern::MediumImpact, "medium impact"},
    {&engine::IHaptics::HeavyImpact, HapticPattern::HeavyImpact, "heavy impact"},
    {&engine::IHaptics::DefaultHaptic, HapticPattern::Default, "default haptic"},
    {&engine::IHaptics::Vibrate, HapticPattern::Vibrate, "vibrate"},
    {&engine::IHaptics::Selection, HapticPattern::Selection, "selection"},
};

TEST(HapticsTest, EveryCallRecordsItsOwnPatternInOrderUnlessSwitchedOff) {
    engine::RecordingHaptics haptics;
    std::vector<HapticPattern> expected;
    for (const auto& c : kCalls) {
        (haptics.*c.call)();
        expected.push_back(c.pattern);
    }
    EXPECT_EQ(haptics.played(), expected);

    // Emptied first, so the later check sees only calls made while the switch is off.
    haptics.Clear();
    haptics.SetHapticsActive(false);
    EXPECT_FALSE(haptics.HapticsActive());
    for (const auto& c : kCalls) (haptics.*c.call)();
    EXPECT_TRUE(haptics.played().empty());
    // Calls made while off are dropped, not queued: after switching on, only the new light impact
    // is in the list.
    haptics.SetHapticsActive(true);
    haptics.LightImpact();
    EXPECT_EQ(haptics.played(), std::vector<HapticPattern>{HapticPattern::LightImpact});
}

TEST(HapticsTest, DesktopLogsEachPatternAndFeedsTheRumbleHook) {
    engine::DesktopHaptics haptics;
    std::vector<HapticPattern> rumbled;
    // A set keeps equal durations once, so its size counts distinct lengths; the check below needs
    // at least five among the nine patterns.
    std::set<int> durations;
    haptics.SetRumbleHook([&](HapticPattern p, const engine::RumbleEnvelope& e) {
        rumbled.push_back(p);
        EXPECT_GT(e.milliseconds, 0);
        EXPECT_LE(e.lowFrequency, 1.0f);
        EXPECT_LE(e.highFrequency, 1.0f);
        durations.insert(e.milliseconds);
    });
    gmtest::LogCatcher log;
    for (const auto& c : kCalls) {
        (haptics.*c.call)();
        EXPECT_TRUE(log.Has(std::string("Haptics: ") + c.name, engine::LogSeverity::Message))
            << c.name;
    }
    EXPECT_EQ(rumbled.size(), std::size(kCalls));
    EXPECT_GT(durations.size(), 4u) << "patterns should feel different";

    haptics.SetHapticsActive(false);
    // Cleared after the switch is turned off, so the log can only hold what the heavy impact adds.
    log.entries.clear();
    haptics.HeavyImpact();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(rumbled.size(), std::size(kCalls));
}

}  // namespace
