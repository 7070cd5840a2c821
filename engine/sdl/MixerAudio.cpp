// Mixer backend: converts clips to the device format and tracks which voice owns a channel.
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Opens the sound device, turns clips into 16-bit samples in the device's rate and channel count,
// and plays them on a fixed set of mixer channels. Play gets a cached chunk for the clip and
// pitch, starts it on a free channel and records the new voice in two maps that mirror each other.
// Later calls go from voice to channel through those maps, so a voice whose channel was reused is
// ignored.
constexpr int kMixChannels = 32;
// A NaN would pass through the clamp, so non-finite volumes become 0 first; 0.5 gives 64 of 128.
int ToMixVolume(float v) {
    return static_cast<int>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return nullptr;
    }
    // A small buffer keeps a button's click close to the press.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("cannot open the sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or channel count than requested, so conversion uses the
    // values reported here.
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        error = "the sound device wants another sample format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(frequency, channels));
}

MixerAudio::MixerAudio(int frequency, int channels)
    : frequency_(frequency), channels_(channels), channelVoice_(kMixChannels, 0) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClip& clip, float pitch) {
    // Pitches that round to the same hundredth share a chunk: 1.234 gives key 123 and is converted
    // at 1.23, while 5 is clamped to 300.
    int pitchKey = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100));
    auto& c = chunks_[{clip.id(), pitchKey}];
    if (c.chunk && c.version == clip.version()) return c.chunk;
    if (c.chunk) Mix_FreeChunk(c.chunk);  // halts the channels still playing the old samples
    c.chunk = nullptr;
    c.pcm = ConvertToS16(clip, frequency_, channels_, pitchKey / 100.0f);
    c.version = clip.version();
    if (c.pcm.empty()) return nullptr;
    // The chunk points into c.pcm without copying it, so the samples must stay unchanged until the
    // chunk is freed.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t)));
    return c.chunk;
}

AudioBackend::Voice MixerAudio::Play(const AudioClip& clip, bool loop, float pitch, float volume) {
    if (!std::isfinite(pitch)) pitch = 1;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kMixChannels) return 0;  // every channel busy
    Mix_Volume(channel, ToMixVolume(volume));
    // A voice that ended by itself stays in the maps until its channel is reused here.
    if (Voice old = channelVoice_[channel]) voiceChannel_.erase(old);
    Voice v = NewVoice();
    channelVoice_[channel] = v;
    voiceChannel_[v] = channel;
    return v;
}

// Returns -1 for a stopped or replaced voice; a finished one may still have a channel, so
// IsPlaying also asks the mixer.
int MixerAudio::ChannelOf(Voice voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
    return it->second;
}

void MixerAudio::Stop(Voice voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    voiceChannel_.erase(voice);
    channelVoice_[ch] = 0;
}

bool MixerAudio::IsPlaying(Voice voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::SetVolume(Voice voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void MixerAudio::ForgetClip(std::uint64_t clipId) {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->first.first == clipId) {
            // Free the chunk before erasing the entry, which destroys the samples it plays from.
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
