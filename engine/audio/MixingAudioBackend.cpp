// The software-mixing backend: every call takes the lock the renderer holds while it mixes.
#include "engine/audio/MixingAudioBackend.h"

namespace engine {

// Guards a software mixer with one mutex, so that game calls and the thread pulling frames through
// Render never touch its voices at the same time. Wake runs outside the lock after a start or a
// resume. On destruction the backend steps down only if it is still the current one, leaving a
// later replacement installed.
MixingAudioBackend::~MixingAudioBackend() {
    if (&AudioBackend::Current() == this) AudioBackend::Install(nullptr);
}

AudioBackend::Voice MixingAudioBackend::Play(const AudioClip& clip, bool loop, float pitch,
                                             float volume, AudioBus bus) {
    Voice v = NewVoice();
    {
        std::lock_guard lock(mutex_);
        mixer_.Start(v, clip, loop, pitch, volume, bus);
    }
    // The inner scope has released the mutex by now; it is not recursive, so an override of Wake
    // that called Silent or Render under it would deadlock.
    Wake();
    return v;
}

void MixingAudioBackend::Stop(Voice voice) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(voice);
}

bool MixingAudioBackend::IsPlaying(Voice voice) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(voice);
}

void MixingAudioBackend::SetVolume(Voice voice, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetVolume(voice, volume);
}

void MixingAudioBackend::ForgetClip(std::uint64_t clipId) {
    std::lock_guard lock(mutex_);
    mixer_.ForgetClip(clipId);
}

void MixingAudioBackend::SetPaused(bool paused) {
    {
        std::lock_guard lock(mutex_);
        mixer_.SetPaused(paused);
    }
    if (!paused) Wake();
}

void MixingAudioBackend::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    mixer_.Render(out, frames);
}

bool MixingAudioBackend::Silent() const {
    std::lock_guard lock(mutex_);
    return mixer_.Silent();
}

}  // namespace engine
