// Sound data in memory: interleaved float PCM samples, mono or stereo, at any sample rate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Fills `frames` interleaved frames starting at frame `position` (always inside the clip)
    // into `out`. Called on the sound device's thread: it must not block, and it reads only
    // what does not change while the clip lives.
    using PCMReader = std::function<void(std::int64_t position, float* out, int frames)>;

    // A clip of `lengthSamples` frames of silence; fill it with SetData.
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);
    // Tells the audio backend to drop its converted copy.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Makes a clip; channels must be 1 or 2 and frequency 1000..192000 Hz, otherwise null.
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A streamed clip: no samples in memory, `reader` makes them as they play (long music made
    // in code). Same limits as Create, and a reader is required.
    static std::unique_ptr<AudioClip> CreateStream(std::string name, int lengthSamples,
                                                   int channels, int frequency, PCMReader reader);
    // The short click of a pressed button, synthesised here: 40 ms, 44.1 kHz, mono.
    static std::unique_ptr<AudioClip> MakeClick();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames (one frame holds one sample per channel).
    int samples() const { return length_; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

    // Copies interleaved samples from frame `offsetSamples` on; values are clamped to -1..1 and
    // what does not fit in the clip is ignored. Returns false when the offset is out of range
    // or the clip is streamed.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    const std::vector<float>& data() const { return data_; }
    bool isStream() const { return static_cast<bool>(reader_); }
    const PCMReader& reader() const { return reader_; }
    // Reads `frames` frames from `position` on into `out`, from memory or the reader; frames
    // past the end read as silence.
    void Read(std::int64_t position, float* out, int frames) const;

    // How many voices of this clip may sound at once; a new one beyond it takes over from the
    // oldest, which fades out in a few milliseconds (quick repeats never pile up).
    int voiceLimit = 2;
    // While a voice of this clip sounds, the music is lowered (a fanfare over the music).
    bool ducksMusic = false;

    // Identity and version of the samples, so a backend can cache its converted copy.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    int length_;
    PCMReader reader_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// Converts a clip to interleaved signed 16-bit samples at another rate and channel count,
// played `pitch` times faster (and higher), by linear interpolation.
std::vector<std::int16_t> ConvertToS16(const AudioClip& clip, int outFrequency, int outChannels,
                                       float pitch);

}  // namespace engine
