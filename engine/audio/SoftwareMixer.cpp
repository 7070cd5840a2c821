// The mixing arithmetic: linear resampling, per-sample gain ramps, ducking and the limiter.
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Frames mixed per voice in one go; bounds the scratch buffer whatever the device asks for.
constexpr int kBlock = 256;
constexpr float kMaxPitch = 3.0f;
}  // namespace

SoftwareMixer::SoftwareMixer(int frequency)
    : frequency_(std::clamp(frequency, 8000, 192000)),
      scratch_(static_cast<std::size_t>(kBlock * kMaxPitch + 4) * 2) {}

void SoftwareMixer::Start(Voice id, const AudioClip& clip, bool loop, float pitch, float volume,
                          AudioBus bus) {
    // An empty clip gets no voice; MixVoice takes positions modulo the length, which must not be
    // 0.
    if (clip.samples() == 0) return;
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, kMaxPitch) : 1.0f;
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // A limit of 0 or less still lets one voice sound.
    const int limit = std::max(clip.voiceLimit, 1);
    // Each pass marks the oldest voice as stopping until there is room. With a limit of 2 and two
    // sounding, the first pass fades the lower serial, the second counts one and leaves. Fading
    // voices no longer count but are still mixed.
    for (;;) {
        int sounding = 0;
        VoiceState* oldest = nullptr;
        for (auto& v : voices_) {
            if (v.clipId != clip.id() || v.stopping) continue;
            ++sounding;
            if (!oldest || v.serial < oldest->serial) oldest = &v;
        }
        if (sounding < limit || !oldest) break;
        oldest->stopping = true;
        oldest->target = 0;
    }
    // The voice keeps a pointer to the clip, not a copy, so ForgetClip must run before the clip
    // dies. Gain and target start equal, so there is no fade-in. A 44100 Hz clip at pitch 1 on a
    // 48000 Hz mixer steps 0.91875 frames per output frame.
    voices_.push_back(VoiceState{id, &clip, clip.id(), loop, clip.ducksMusic, bus, 0.0,
                                 clip.frequency() * static_cast<double>(pitch) / frequency_, volume,
                                 volume, false, false, ++serial_});
}

void SoftwareMixer::Stop(Voice id) {
    // A voice that was never mixed has made no sound, so it can go at once; one already heard has
    // to fade out or it would click.
    std::erase_if(voices_, [id](const VoiceState& v) { return v.id == id && !v.heard; });
    for (auto& v : voices_)
        if (v.id == id) {
            v.stopping = true;
            v.target = 0;
        }
}

bool SoftwareMixer::IsPlaying(Voice id) const {
    // A fading voice already counts as stopped, although it stays in the list until its gain
    // reaches 0.
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const VoiceState& v) { return v.id == id && !v.stopping; });
}

void SoftwareMixer::SetVolume(Voice id, float volume) {
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Only the target moves, and MixVoice ramps the gain towards it. Stopping voices are skipped,
    // or a volume change would cancel their fade.
    for (auto& v : voices_)
        if (v.id == id && !v.stopping) v.target = volume;
}

void SoftwareMixer::ForgetClip(std::uint64_t clipId) {
    // No fade here: the clip is going away, and another mixed block would read through a dangling
    // pointer.
    std::erase_if(voices_, [clipId](const VoiceState& v) { return v.clipId == clipId; });
}

bool SoftwareMixer::Silent() const {
    return paused_ || voices_.empty();
}

// Adds the voice onto what is already in out and returns false once it is finished, which tells
// Render to erase it.
bool SoftwareMixer::MixVoice(VoiceState& v, float busGain, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    v.heard = true;
    const int ch = clip.channels();
    const std::int64_t length = clip.samples();
    // A full-scale change takes 4 ms: fast enough to feel instant, slow enough not to click.
    const float ramp = 1.0f / (0.004f * static_cast<float>(frequency_));
    const auto first = static_cast<std::int64_t>(std::floor(v.position));
    const double last = v.position + (frames - 1) * v.step;
    // The extra 2 covers the last frame and its right neighbour. Position 10.5, step 0.5 and 4
    // frames end at 12.0, so frames 10 to 13 are needed: 12 - 10 + 2 = 4.
    const int needed = static_cast<int>(static_cast<std::int64_t>(std::floor(last)) - first) + 2;
    // The clip frames this block reads, wrapping round for a loop and silent past the end.
    std::int64_t at = first;
    int filled = 0;
    while (filled < needed) {
        // A loop of 100 frames needing 5 from frame 98 reads 98 and 99, then 0 to 2, so
        // interpolation runs smoothly over the seam. Without a loop one Read fills everything.
        std::int64_t from = v.loop ? at % length : at;
        int n = needed - filled;
        if (v.loop) n = static_cast<int>(std::min<std::int64_t>(n, length - from));
        clip.Read(from, scratch_.data() + static_cast<std::size_t>(filled) * ch, n);
        filled += n;
        at += n;
    }
    for (int i = 0; i < frames; ++i) {
        double pos = v.position + i * v.step;
        if (!v.loop && pos >= static_cast<double>(length)) return false;
        // scratch_ begins at clip frame first, so the position is made relative to it before
        // indexing.
        const double rel = pos - static_cast<double>(first);
        const auto k = static_cast<std::size_t>(rel);
        const float frac = static_cast<float>(rel - static_cast<double>(k));
        // At 48000 Hz the ramp is 1/192 per frame, so a change of 0.5 takes 96 frames; min and max
        // stop it exactly on the target.
        if (v.gain < v.target)
            v.gain = std::min(v.target, v.gain + ramp);
        else if (v.gain > v.target)
            v.gain = std::max(v.target, v.gain - ramp);
        const float g = v.gain * busGain;
        float left, right;
        const float* a = &scratch_[k * ch];
        const float* b = &scratch_[(k + 1) * ch];
        left = a[0] + (b[0] - a[0]) * frac;
        right = ch == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * i] += left * g;
        out[2 * i + 1] += right * g;
        if (v.stopping && v.gain <= 0) return false;
    }
    v.position += frames * v.step;
    // Wrapping keeps the fraction, so the pitch does not jitter at the seam: 101.5 in a 100-frame
    // loop becomes 1.5.
    if (v.loop && v.position >= static_cast<double>(length))
        v.position = std::fmod(v.position, static_cast<double>(length));
    return !(v.stopping && v.gain <= 0);
}

void SoftwareMixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    // The buffer is already silent, and voices, fades and gains hold where they are until the mix
    // resumes.
    if (paused_) return;
    // Per-frame rates for a full 0 to 1 change: 80 ms down, 600 ms up, and 100 ms for the
    // limiter's recovery.
    const float duckDown = 1.0f / (0.08f * static_cast<float>(frequency_));
    const float duckUp = 1.0f / (0.6f * static_cast<float>(frequency_));
    const float release = 1.0f / (0.1f * static_cast<float>(frequency_));
    for (int done = 0; done < frames; done += kBlock) {
        // A request for 600 frames is mixed as 256, 256 and 88.
        const int n = std::min(kBlock, frames - done);
        float* block = out + static_cast<std::size_t>(done) * 2;
        const bool ducking = std::any_of(voices_.begin(), voices_.end(), [](const VoiceState& v) {
            return v.ducks && !v.stopping;
        });
        // The duck moves once a block: 5.8 ms steps at 44.1 kHz are far below hearing a step.
        const float duckTarget = ducking ? DUCKED : 1.0f;
        if (duck_ > duckTarget)
            duck_ = std::max(duckTarget, duck_ - duckDown * n);
        else if (duck_ < duckTarget)
            duck_ = std::min(duckTarget, duck_ + duckUp * n);
        for (std::size_t i = 0; i < voices_.size();) {
            auto& v = voices_[i];
            // Only the music bus is ducked. After an erase the next voice slides into slot i, so
            // the index moves on only when the voice stays.
            if (MixVoice(v, v.bus == AudioBus::Music ? duck_ : 1.0f, block, n))
                ++i;
            else
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The limiter: whatever sums up, no frame goes above the ceiling; the gain recovers
        // over a tenth of a second.
        for (int i = 0; i < n; ++i) {
            float peak = std::max(std::fabs(block[2 * i]), std::fabs(block[2 * i + 1]));
            // Recovery comes before the ceiling check, so the gain finally applied has always been
            // checked against this frame's peak. Both channels share it, which keeps the stereo
            // balance, and it carries over into the next block and call.
            limiterGain_ = std::min(1.0f, limiterGain_ + release);
            if (peak * limiterGain_ > CEILING) limiterGain_ = CEILING / peak;
            block[2 * i] *= limiterGain_;
            block[2 * i + 1] *= limiterGain_;
        }
    }
}

}  // namespace engine
