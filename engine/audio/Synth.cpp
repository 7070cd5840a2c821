// Additive synthesis: each partial is a rotating phasor that shrinks by its decay every sample,
// so a note costs a complex multiply per partial and sample, with sines only where a pitch
// glides or wavers.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double NoteEnd(const Note& n) {
    return n.start + n.length + (n.instrument ? n.instrument->release : 0);
}

// The note's envelope `tau` seconds after its start: smooth S-curves (smoothstep, as smooth as a
// raised cosine to the ear and without its cosine per sample) up and down.
float Envelope(const Instrument& ins, double length, double tau) {
    if (tau < 0) return 0;
    double e = 1;
    if (tau < ins.attack) {
        const double a = tau / ins.attack;
        e = a * a * (3 - 2 * a);
    }
    if (tau > length) {
        const double r = (tau - length) / std::max(ins.release, 1e-4f);
        if (r >= 1) return 0;
        e *= 1 - r * r * (3 - 2 * r);
    }
    return static_cast<float>(e);
}

// Adds one note to `out` (mono, or stereo with `pan` when `stereo`) for output frames
// [first, first + frames) at `rate`, the note starting at time `start`.
void AddNote(const Note& n, double start, bool stereo, float gain, std::int64_t first, float* out,
             int frames, int rate, bool withNoise) {
    const Instrument& ins = *n.instrument;
    const double t0 = static_cast<double>(first) / rate;
    const double dur = n.length + ins.release;
    int from = std::max(0, static_cast<int>(std::ceil((start - t0) * rate)));
    int to = std::min(frames, static_cast<int>(std::ceil((start + dur - t0) * rate)));
    if (from >= to) return;
    const float level = n.velocity * gain;
    const float left = stereo ? std::sqrt(0.5f * (1 - n.pan)) : 1.0f;
    const float right = stereo ? std::sqrt(0.5f * (1 + n.pan)) : 0.0f;
    const bool steady = n.glideTime <= 0 && ins.vibrato <= 0;
    // The envelope once per sample for all partials; sines only in the attack and release.
    thread_local std::vector<float> env;
    env.resize(static_cast<std::size_t>(to - from));
    {
        const double tau0 = t0 + static_cast<double>(from) / rate - start;
        for (int i = from; i < to; ++i) {
            const double tau = tau0 + static_cast<double>(i - from) / rate;
            env[static_cast<std::size_t>(i - from)] =
                tau < ins.attack || tau > n.length ? Envelope(ins, n.length, tau) * level : level;
        }
    }
    for (const Partial& p : ins.partials) {
        const double tau0 = t0 + static_cast<double>(from) / rate - start;
        if (steady) {
            const double w = kTwoPi * n.frequency * p.ratio / rate;
            if (n.frequency * p.ratio * 2 >= rate) continue;  // above the band: it would alias
            const double shrink = p.decay > 0 ? std::exp(-1.0 / (p.decay * rate)) : 1.0;
            const double a0 = p.gain * (p.decay > 0 ? std::exp(-tau0 / p.decay) : 1.0);
            std::complex<double> z = std::polar(a0, kTwoPi * n.frequency * p.ratio * tau0);
            const std::complex<double> m = std::polar(shrink, w);
            // A partial that has decayed 100 dB below full scale is left out from there on.
            int end = to;
            if (p.decay > 0 && a0 * level > 1e-5) {
                const double left = p.decay * std::log(a0 * level / 1e-5);
                end = std::min(to, from + static_cast<int>(left * rate) + 1);
            } else if (p.decay > 0) {
                end = from;
            }
            // The rotation by hand: std::complex's product checks for infinities on every call.
            double zr = z.real(), zi = z.imag();
            const double mr = m.real(), mi = m.imag();
            for (int i = from; i < end; ++i) {
                const float v = static_cast<float>(zi) * env[static_cast<std::size_t>(i - from)];
                if (stereo) {
                    out[2 * i] += v * left;
                    out[2 * i + 1] += v * right;
                } else {
                    out[i] += v;
                }
                const double r = zr * mr - zi * mi;
                zi = zr * mi + zi * mr;
                zr = r;
                // Renormalising now and then keeps rounding from building up over long notes.
                if (((i - from) & 1023) == 1023) {
                    const double tau = tau0 + static_cast<double>(i - from) / rate;
                    const double want =
                        p.gain * (p.decay > 0 ? std::exp(-(tau + 1.0 / rate) / p.decay) : 1.0);
                    const double have = std::sqrt(zr * zr + zi * zi);
                    if (have > 0) {
                        zr *= want / have;
                        zi *= want / have;
                    }
                }
            }
        } else {
            // A gliding or wavering pitch: integrate the phase sample by sample.
            double phase = 0;
            for (int i = from; i < to; ++i) {
                const double tau = tau0 + static_cast<double>(i - from) / rate;
                double f = n.frequency * p.ratio;
                if (n.glideTime > 0 && tau < n.glideTime)
                    f *= n.glideFrom + (1 - n.glideFrom) * (tau / n.glideTime);
                if (ins.vibrato > 0)
                    f *= 1 + ins.vibrato * std::sin(kTwoPi * ins.vibratoRate * tau);
                if (f * 2 >= rate) continue;
                phase += kTwoPi * f / rate;
                const double a = p.gain * (p.decay > 0 ? std::exp(-tau / p.decay) : 1.0);
                const float v = static_cast<float>(a * std::sin(phase)) *
                                env[static_cast<std::size_t>(i - from)];
                if (stereo) {
                    out[2 * i] += v * left;
                    out[2 * i + 1] += v * right;
                } else {
                    out[i] += v;
                }
            }
        }
    }
    if (withNoise && ins.noise > 0) {
        // Seeded by the note's start, so the same score always sounds the same.
        std::uint32_t seed = 0x9E3779B9u ^ static_cast<std::uint32_t>(start * 48000.0 + 1);
        const float a = 0.04f + 0.9f * ins.noiseBrightness * ins.noiseBrightness;
        float low = 0, prev = 0;
        for (int i = from; i < to; ++i) {
            const double tau = t0 + static_cast<double>(i) / rate - start;
            if (tau > 8 * ins.noiseDecay) break;
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const float white = static_cast<float>(seed) / 2147483648.0f - 1.0f;
            low += a * (white - low);
            // A touch of high-pass keeps the breath from thumping.
            const float band = low - 0.6f * prev;
            prev = low;
            const float v =
                band * ins.noise * static_cast<float>(std::exp(-tau / ins.noiseDecay)) * level;
            if (stereo) {
                out[2 * i] += v * left;
                out[2 * i + 1] += v * right;
            } else {
                out[i] += v;
            }
        }
    }
}

}  // namespace

float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void RenderMono(const std::vector<Note>& notes, float* out, int frames, int frequency) {
    std::fill(out, out + frames, 0.0f);
    for (const Note& n : notes)
        if (n.instrument) AddNote(n, n.start, false, 1.0f, 0, out, frames, frequency, true);
}

std::unique_ptr<AudioClip> RenderClip(std::string name, const std::vector<Note>& notes,
                                      double seconds, float peak, int frequency) {
    for (const Note& n : notes) seconds = std::max(seconds, NoteEnd(n));
    const int frames = static_cast<int>(std::ceil(seconds * frequency));
    std::vector<float> pcm(static_cast<std::size_t>(frames));
    RenderMono(notes, pcm.data(), frames, frequency);
    float highest = 0;
    for (float v : pcm) highest = std::max(highest, std::fabs(v));
    if (highest > 0)
        for (float& v : pcm) v *= peak / highest;
    auto clip = AudioClip::Create(std::move(name), frames, 1, frequency);
    clip->SetData(pcm, 0);
    return clip;
}

void RenderStereo(const std::vector<Note>& notes, double loopSeconds, float gain,
                  std::int64_t position, float* out, int frames, int frequency) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    double longest = 0;
    for (const Note& n : notes) longest = std::max(longest, NoteEnd(n) - n.start);
    const double t0 = static_cast<double>(position) / frequency;
    const double t1 = t0 + static_cast<double>(frames) / frequency;
    // This pass's notes, and the previous pass's whose tails reach into this one.
    for (double shift : {0.0, -loopSeconds}) {
        auto begin = std::lower_bound(notes.begin(), notes.end(), t0 - longest - shift,
                                      [](const Note& n, double t) { return n.start < t; });
        for (auto it = begin; it != notes.end() && it->start + shift < t1; ++it) {
            if (!it->instrument || NoteEnd(*it) + shift <= t0) continue;
            AddNote(*it, it->start + shift, true, gain, position, out, frames, frequency, false);
        }
    }
}

std::unique_ptr<AudioClip> MakeScoreStream(std::string name, std::vector<Note> notes,
                                           double seconds, float gain, int frequency) {
    std::sort(notes.begin(), notes.end(),
              [](const Note& a, const Note& b) { return a.start < b.start; });
    auto score = std::make_shared<const std::vector<Note>>(std::move(notes));
    const int frames = static_cast<int>(std::lround(seconds * frequency));
    const double loop = static_cast<double>(frames) / frequency;
    return AudioClip::CreateStream(
        std::move(name), frames, 2, frequency,
        [score, loop, gain, frequency](std::int64_t position, float* out, int n) {
            RenderStereo(*score, loop, gain, position, out, n, frequency);
        });
}

}  // namespace engine::synth
