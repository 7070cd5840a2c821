// Pattern names, rumble envelopes and the desktop haptics.
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"

namespace engine {

namespace {

constexpr auto kPatternNames = MakeEnumNames<HapticPattern>({
    {HapticPattern::NotificationWarning, "notification warning"},
    {HapticPattern::NotificationFailure, "notification failure"},
    {HapticPattern::NotificationSuccess, "notification success"},
    {HapticPattern::LightImpact, "light impact"},
    {HapticPattern::MediumImpact, "medium impact"},
    {HapticPattern::HeavyImpact, "heavy impact"},
    {HapticPattern::Default, "default haptic"},
    {HapticPattern::Vibrate, "vibrate"},
    {HapticPattern::Selection, "selection"},
});

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
    return kPatternNames.Name(pattern, "unknown");
}

RumbleEnvelope RumbleFor(HapticPattern pattern) {
    // Impacts grow in strength and length; notifications are longer than impacts so they read
    // as messages; a selection tick is the shortest and lightest thing the motors can do.
    switch (pattern) {
        case HapticPattern::NotificationWarning:
            return {0.5f, 0.7f, 150};
        case HapticPattern::NotificationFailure:
            return {0.8f, 0.9f, 250};
        case HapticPattern::NotificationSuccess:
            return {0.3f, 0.6f, 120};
        case HapticPattern::LightImpact:
            return {0.0f, 0.35f, 30};
        case HapticPattern::MediumImpact:
            return {0.3f, 0.6f, 45};
        case HapticPattern::HeavyImpact:
            return {0.8f, 1.0f, 60};
        case HapticPattern::Default:
            return {0.4f, 0.6f, 80};
        case HapticPattern::Vibrate:
            return {1.0f, 1.0f, 400};
        case HapticPattern::Selection:
            return {0.0f, 0.2f, 15};
    }
    return {0.0f, 0.0f, 0};
}

void DesktopHaptics::Play(HapticPattern pattern) {
    if (!active_) return;
    Debug::Log("Haptics: " + std::string(HapticPatternName(pattern)));
    if (rumble_) rumble_(pattern, RumbleFor(pattern));
}

}  // namespace engine
