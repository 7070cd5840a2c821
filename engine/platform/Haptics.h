// Haptic feedback: every pattern the game plays, and a global on/off switch.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPattern {
    NotificationWarning,
    NotificationFailure,
    NotificationSuccess,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Default,
    Vibrate,
    Selection,
};

// "notification warning", "light impact", "selection", ... for logs.
std::string_view HapticPatternName(HapticPattern pattern);

// How a pattern feels on a rumble motor: strengths of the low and high frequency motors (0..1)
// and a duration. Phones use their own patterns; this is what a game controller gets.
struct RumbleEnvelope {
    float lowFrequency;
    float highFrequency;
    int milliseconds;
};
RumbleEnvelope RumbleFor(HapticPattern pattern);

class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Plays `pattern` unless haptics are switched off.
    virtual void Play(HapticPattern pattern) = 0;
    // The global switch; while off every pattern call does nothing.
    virtual void SetHapticsActive(bool active) = 0;
    // Whether the global switch is on (it starts on).
    virtual bool HapticsActive() const = 0;

    // Warning notification pattern.
    void NotificationWarning() { Play(HapticPattern::NotificationWarning); }
    // Failure notification pattern.
    void NotificationFailure() { Play(HapticPattern::NotificationFailure); }
    // Success notification pattern.
    void NotificationSuccess() { Play(HapticPattern::NotificationSuccess); }
    // Light impact.
    void LightImpact() { Play(HapticPattern::LightImpact); }
    // Medium impact.
    void MediumImpact() { Play(HapticPattern::MediumImpact); }
    // Heavy impact.
    void HeavyImpact() { Play(HapticPattern::HeavyImpact); }
    // The device's default haptic.
    void DefaultHaptic() { Play(HapticPattern::Default); }
    // A plain vibration.
    void Vibrate() { Play(HapticPattern::Vibrate); }
    // The tick of a selection change.
    void Selection() { Play(HapticPattern::Selection); }
};

// Desktop haptics: logs each pattern on the engine's log and passes it to an optional rumble hook
// (the SDL backend sets one to rumble a game controller).
class DesktopHaptics : public IHaptics {
public:
    using RumbleHook = std::function<void(HapticPattern, const RumbleEnvelope&)>;

    void Play(HapticPattern pattern) override;
    void SetHapticsActive(bool active) override { active_ = active; }
    bool HapticsActive() const override { return active_; }

    // Called for every pattern played while active; an empty hook removes it.
    void SetRumbleHook(RumbleHook hook) { rumble_ = std::move(hook); }

private:
    bool active_ = true;
    RumbleHook rumble_;
};

// Test double: records the patterns played while active, in order.
class RecordingHaptics : public IHaptics {
public:
    void Play(HapticPattern pattern) override {
        if (active_) played_.push_back(pattern);
    }
    void SetHapticsActive(bool active) override { active_ = active; }
    bool HapticsActive() const override { return active_; }

    // The patterns played so far.
    const std::vector<HapticPattern>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    bool active_ = true;
    std::vector<HapticPattern> played_;
};

}  // namespace engine
