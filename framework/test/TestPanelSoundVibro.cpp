// The vibration test panel.
#include "framework/test/TestPanelSoundVibro.h"

#include "engine/platform/Platform.h"
#include "framework/services/ServiceAudio.h"

namespace org::velmora::framework::test {

using services::ServiceAudio;
using services::VibrationType;

// This handler and the eight below it differ only in the type they hand to the audio service's
// singleton, so a new type needs just one more method and its entry in the panel's button table.
void TestPanelSoundVibro::ClickVibrationWarning() {
    ServiceAudio::Instance().Vibration(VibrationType::WARNING);
}
void TestPanelSoundVibro::ClickVibrationFailure() {
    ServiceAudio::Instance().Vibration(VibrationType::FAILURE);
}
void TestPanelSoundVibro::ClickVibrationSuccess() {
    ServiceAudio::Instance().Vibration(VibrationType::SUCCESS);
}
void TestPanelSoundVibro::ClickVibrationLight() {
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
}
void TestPanelSoundVibro::ClickVibrationMedium() {
    ServiceAudio::Instance().Vibration(VibrationType::MEDIUM);
}
void TestPanelSoundVibro::ClickVibrationHeavy() {
    ServiceAudio::Instance().Vibration(VibrationType::HEAVY);
}
void TestPanelSoundVibro::ClickVibrationDefault() {
    ServiceAudio::Instance().Vibration(VibrationType::DEFAULT);
}
void TestPanelSoundVibro::ClickVibrationVibrate() {
    ServiceAudio::Instance().Vibration(VibrationType::VIBRATE);
}
void TestPanelSoundVibro::ClickVibrationSelection() {
    ServiceAudio::Instance().Vibration(VibrationType::SELECTION);
}

void TestPanelSoundVibro::ClickVibroOnOff() {
    auto& haptics = engine::Platform::Haptics();
    // The new state is the inverse of what the haptics report at this moment; no copy is kept
    // here, so a change made elsewhere cannot leave the button out of step.
    haptics.SetHapticsActive(!haptics.HapticsActive());
    // Played after the switch so that the pattern runs under the new state, and sent to the
    // platform directly rather than through the audio service.
    haptics.Play(engine::HapticPattern::LightImpact);
}

}  // namespace org::velmora::framework::test
