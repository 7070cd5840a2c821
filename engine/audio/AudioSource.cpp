// Audio source lifecycle: plays through the current backend, stops with its component.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// Ties voices in the current backend to a component's life: one main voice, replaced at each Play,
// and a list of one-shots that overlap it. Volume and mute pass through this method, which yields
// 0 for a non-finite product; Update then forwards changes to the main voice only, so one-shots
// keep their starting volume.
float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0;
    float v = volume * scale;
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::Play() {
    auto& backend = AudioBackend::Current();
    // The old voice is stopped before the checks, so Play with no clip or on an inactive source
    // still silences it; one-shots go on.
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    if (!clip || !isActiveAndEnabled()) return;
    appliedVolume_ = EffectiveVolume();
    voice_ = backend.Play(*clip, loop, pitch, appliedVolume_, output);
}

void AudioSource::Stop() {
    auto& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    for (auto v : oneShots_) backend.Stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioBackend::Current().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    auto& backend = AudioBackend::Current();
    // Finished one-shots are dropped before each new one, which keeps the list from growing with
    // every sound played.
    std::erase_if(oneShots_, [&](AudioBackend::Voice v) { return !backend.IsPlaying(v); });
    if (auto v = backend.Play(oneShot, false, pitch, EffectiveVolume(volumeScale), output))
        oneShots_.push_back(v);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (!voice_) return;
    float v = EffectiveVolume();
    // appliedVolume_ holds the last value sent, so the backend is called only on a change.
    if (v != appliedVolume_) {
        AudioBackend::Current().SetVolume(voice_, v);
        appliedVolume_ = v;
    }
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
