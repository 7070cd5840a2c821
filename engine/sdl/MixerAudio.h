// SDL2_mixer behind the engine's audio sources: clips converted once, one mixer channel a voice.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudio : public AudioBackend {
public:
    // Opens the default sound device; null when there is none, with the reason in `error`.
    // Logs nothing, so it may run on a worker thread (probing devices can take a while).
    static std::unique_ptr<MixerAudio> Open(std::string& error);
    ~MixerAudio() override;

    Voice Play(const AudioClip& clip, bool loop, float pitch, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void ForgetClip(std::uint64_t clipId) override;

private:
    MixerAudio(int frequency, int channels);
    struct Converted {
        std::uint64_t version = 0;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    int ChannelOf(Voice voice) const;

    int frequency_;
    int channels_;
    // Keyed by clip id and pitch in hundredths: a clip played at two pitches is two chunks.
    std::map<std::pair<std::uint64_t, int>, Converted> chunks_;
    std::vector<Voice> channelVoice_;  // which voice last started on each mixer channel
    std::map<Voice, int> voiceChannel_;
};

}  // namespace engine
