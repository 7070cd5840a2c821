// The backend switch and the silent backend that only keeps time.
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Holds the one backend that sources play through and falls back to a backend that makes no sound.
// That one records each voice's start and duration, and answers whether it plays by comparing them
// with a clock.
AudioBackend* installed = nullptr;
}

AudioBackend& AudioBackend::Current() {
    static SilentAudioBackend silent;
    return installed ? *installed : silent;
}

void AudioBackend::Install(AudioBackend* backend) {
    installed = backend;
}

// Counting starts at 1 because 0 means no voice; the atomic counter keeps ids distinct when
// threads ask at once.
AudioBackend::Voice AudioBackend::NewVoice() {
    static std::atomic<Voice> next{1};
    return next++;
}

SilentAudioBackend::SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double SilentAudioBackend::Now() const {
    if (clock_) return clock_();
    auto* w = World::TryCurrent();
    return w ? w->unscaledTime : 0.0;
}

AudioBackend::Voice SilentAudioBackend::Play(const AudioClip& clip, bool loop, float pitch,
                                             float volume, AudioBus) {
    // The clamp also keeps the division below away from zero: a 2 s clip at pitch 0.5 lasts 4 s.
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 3.0f) : 1.0f;
    Voice v = NewVoice();
    voices_[v] = Entry{Now(), clip.length() / pitch, loop, volume};
    ++playCount_;
    last_ = v;
    return v;
}

void SilentAudioBackend::Stop(Voice voice) {
    voices_.erase(voice);
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Now() - it->second.start < it->second.duration;
}

void SilentAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudioBackend::VolumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    // IsPlaying is false for an unknown voice, so the iterator is read only when it points at an
    // entry.
    return IsPlaying(voice) ? it->second.volume : -1.0f;
}

}  // namespace engine
