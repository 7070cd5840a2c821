// Clip storage, the synthesised click and conversion to the device's sample format.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
// Stores samples in memory or takes them from a reader callback, and serves both through Read,
// which pads with silence past the end. Each clip takes a unique id here, and its destructor
// passes that id to the current backend so that nothing made from the clip outlives it. SetData
// raises the version, which together with the id tells a cached copy from a stale one.
std::atomic<std::uint64_t> nextClipId{1};
}

// Out-of-range values are clamped here, whereas Create refuses them. channels_ must stay declared
// before data_ in the class, since its clamped value sizes the buffer.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::clamp(frequency, 1000, 192000)),
      data_(static_cast<std::size_t>(std::max(lengthSamples, 0)) * channels_, 0.0f),
      length_(std::max(lengthSamples, 0)),
      id_(nextClipId++) {}

AudioClip::~AudioClip() {
    // A mixing backend's voices point at this clip, so they must be dropped before its memory
    // goes.
    AudioBackend::Current().ForgetClip(id_);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (channels < 1 || channels > 2 || frequency < 1000 || frequency > 192000 || lengthSamples < 0)
        return nullptr;
    return std::make_unique<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::unique_ptr<AudioClip> AudioClip::CreateStream(std::string name, int lengthSamples,
                                                   int channels, int frequency, PCMReader reader) {
    if (!reader) return nullptr;
    // Created with no frames so that data_ stays empty; the real length is set afterwards, with a
    // negative one becoming 0.
    auto clip = Create(std::move(name), 0, channels, frequency);
    if (!clip) return nullptr;
    clip->length_ = std::max(lengthSamples, 0);
    clip->reader_ = std::move(reader);
    return clip;
}

void AudioClip::Read(std::int64_t position, float* out, int frames) const {
    // With 100 frames in the clip, reading 20 from position 90 gives n = 10, and the other 10
    // frames are zeroed below. A position past the end gives n = 0, all silence.
    const std::int64_t n = std::clamp<std::int64_t>(length_ - position, 0, frames);
    if (position >= 0 && n > 0) {
        if (reader_)
            reader_(position, out, static_cast<int>(n));
        else
            std::copy_n(data_.begin() + position * channels_, n * channels_, out);
    }
    if (n < frames) std::fill(out + std::max<std::int64_t>(n, 0) * channels_, out + frames * channels_, 0.0f);
}

std::unique_ptr<AudioClip> AudioClip::MakeClick() {
    // A bright, quickly decaying tone with a 1 ms attack so that it starts without a pop.
    constexpr int rate = 44100;
    constexpr int frames = rate * 40 / 1000;
    constexpr double tone = 1750.0;
    constexpr double decay = 0.007;
    constexpr double attack = 0.001;
    std::vector<float> pcm(frames);
    for (int i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        // Rises linearly over the first millisecond while the decay brings it to about a third by
        // 7 ms and under half a percent by 40 ms. The peak stays below 0.55 × 1.3 = 0.715, so
        // SetData clips nothing.
        double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
        double overtone = 0.3 * std::sin(2 * std::numbers::pi * tone * 2.01 * t);
        pcm[i] = static_cast<float>(0.55 * envelope *
                                    (std::sin(2 * std::numbers::pi * tone * t) + overtone));
    }
    auto clip = Create("click", frames, 1, rate);
    clip->SetData(pcm, 0);
    return clip;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    if (reader_ || offsetSamples < 0 || offsetSamples > samples()) return false;
    std::size_t at = static_cast<std::size_t>(offsetSamples) * channels_;
    // The offset check above keeps this subtraction from wrapping. An offset equal to the length
    // copies nothing but still succeeds.
    std::size_t n = std::min(data.size(), data_.size() - at);
    for (std::size_t i = 0; i < n; ++i) {
        float v = data[i];
        data_[at + i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    ++version_;
    return true;
}

std::vector<std::int16_t> ConvertToS16(const AudioClip& clip, int outFrequency, int outChannels,
                                       float pitch) {
    std::vector<std::int16_t> out;
    int inFrames = clip.samples();
    if (inFrames == 0 || outFrequency <= 0 || outChannels <= 0) return out;
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 3.0f) : 1.0f;
    // Input frames advanced per output frame: a 22050 Hz clip at pitch 1 going to 44100 Hz steps
    // by 0.5.
    const double step = clip.frequency() * static_cast<double>(pitch) / outFrequency;
    // Counts the positions that do not pass the last input frame: 100 frames at step 0.5 give
    // floor(99 / 0.5) + 1 = 199.
    const auto outFrames = static_cast<std::size_t>(std::floor((inFrames - 1) / step)) + 1;
    out.resize(outFrames * outChannels);
    const auto& in = clip.data();
    const int inCh = clip.channels();
    for (std::size_t f = 0; f < outFrames; ++f) {
        double pos = f * step;
        auto i0 = static_cast<std::size_t>(pos);
        // On the last input frame there is no right neighbour, so it is blended with itself.
        std::size_t i1 = std::min<std::size_t>(i0 + 1, inFrames - 1);
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < outChannels; ++c) {
            float v;
            if (inCh == 2 && outChannels == 1) {
                float a = (in[i0 * 2] + in[i0 * 2 + 1]) * 0.5f;
                float b = (in[i1 * 2] + in[i1 * 2 + 1]) * 0.5f;
                v = a + (b - a) * frac;
            } else {
                // Mono feeds every output channel; outputs beyond a stereo clip's second channel
                // repeat that channel.
                int ch = std::min(c, inCh - 1);
                float a = in[i0 * inCh + ch];
                float b = in[i1 * inCh + ch];
                v = a + (b - a) * frac;
            }
            out[f * outChannels + c] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
    }
    return out;
}

}  // namespace engine
