// Mixes the voices of clips into stereo float frames: volume ramps, a voice limit per clip, a
// music bus that ducks under marked clips, and a limiter that keeps every peak under a ceiling.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

class SoftwareMixer {
public:
    using Voice = AudioBackend::Voice;
    // The mix never goes above this (-1.5 dBFS), whatever sounds together.
    static constexpr float CEILING = 0.8414f;
    // How far the music goes down while a ducking clip sounds (about -10 dB).
    static constexpr float DUCKED = 0.32f;

    // Mixes at `frequency` frames a second.
    explicit SoftwareMixer(int frequency);

    int frequency() const { return frequency_; }
    // Starts `clip` (which must outlive the voice or be forgotten first) as voice `id`. When
    // the clip's voice limit is reached, its oldest voice fades out to make room.
    void Start(Voice id, const AudioClip& clip, bool loop, float pitch, float volume, AudioBus bus);
    // Fades the voice out over a few milliseconds (no click); it stops counting as playing now.
    // A voice stopped before any of it was mixed goes at once.
    void Stop(Voice id);
    // True from Start until the voice has ended or been stopped.
    bool IsPlaying(Voice id) const;
    // The voice glides to the new volume (0..1) within a few milliseconds.
    void SetVolume(Voice id, float volume);
    // Drops every voice of the clip at once (the clip is going away).
    void ForgetClip(std::uint64_t clipId);
    // A paused mixer renders silence and keeps every voice where it was.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // True when rendering would give only silence: no voice sounds, or the mix is paused.
    bool Silent() const;
    // Voices sounding now (fading ones included), for tests.
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Mixes the next `frames` stereo frames into `out` (2 × frames floats, overwritten).
    void Render(float* out, int frames);

private:
    struct VoiceState {
        Voice id;
        const AudioClip* clip;
        std::uint64_t clipId;
        bool loop;
        bool ducks;
        AudioBus bus;
        double position;  // in clip frames
        double step;      // clip frames per output frame
        float gain;       // current, ramps towards target
        float target;
        bool stopping;
        bool heard;            // some of it has been mixed
        std::uint64_t serial;  // start order, for the voice limit
    };
    // Adds one voice's next `frames` frames into `out`; false once it has ended.
    bool MixVoice(VoiceState& v, float busGain, float* out, int frames);

    int frequency_;
    std::vector<VoiceState> voices_;
    std::vector<float> scratch_;  // clip frames read for one block
    std::uint64_t serial_ = 0;
    float duck_ = 1;
    float limiterGain_ = 1;
    bool paused_ = false;
};

}  // namespace engine
