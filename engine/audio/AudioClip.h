// Sound data in memory: interleaved float PCM samples, mono or stereo, at any sample rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip of `lengthSamples` frames of silence; fill it with SetData.
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);
    // Tells the audio backend to drop its converted copy.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Makes a clip; channels must be 1 or 2 and frequency 1000..192000 Hz, otherwise null.
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // The short click of a pressed button, synthesised here: 40 ms, 44.1 kHz, mono.
    static std::unique_ptr<AudioClip> MakeClick();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames (one frame holds one sample per channel).
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

    // Copies interleaved samples from frame `offsetSamples` on; values are clamped to -1..1 and
    // what does not fit in the clip is ignored. Returns false when the offset is out of range.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    const std::vector<float>& data() const { return data_; }

    // Identity and version of the samples, so a backend can cache its converted copy.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// Converts a clip to interleaved signed 16-bit samples at another rate and channel count,
// played `pitch` times faster (and higher), by linear interpolation.
std::vector<std::int16_t> ConvertToS16(const AudioClip& clip, int outFrequency, int outChannels,
                                       float pitch);

}  // namespace engine
