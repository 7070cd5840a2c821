// A backend that mixes in software: the voices live in a SoftwareMixer, and whoever plays the
// sound (a device thread, a test, a recorder) pulls frames with Render.
#pragma once

#include <mutex>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

class MixingAudioBackend : public AudioBackend {
public:
    explicit MixingAudioBackend(int frequency) : mixer_(frequency) {}
    // Uninstalls itself if it is still the current backend.
    ~MixingAudioBackend() override;

    Voice Play(const AudioClip& clip, bool loop, float pitch, float volume,
               AudioBus bus = AudioBus::Effects) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void ForgetClip(std::uint64_t clipId) override;
    void SetPaused(bool paused) override;

    // The next `frames` stereo frames of the mix (2 × frames floats); safe on any thread.
    void Render(float* out, int frames);
    // True when nothing would sound (no voice, or paused).
    bool Silent() const;
    int frequency() const { return mixer_.frequency(); }

protected:
    // Called after a voice starts or the mix resumes, with nothing locked: a device wakes up.
    virtual void Wake() {}

private:
    mutable std::mutex mutex_;
    SoftwareMixer mixer_;
};

}  // namespace engine
