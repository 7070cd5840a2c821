// A small additive synthesiser for sounds made in code: instruments of decaying partials and a
// breath of noise, notes on a time line, rendered once into a clip or, for long music, streamed
// as it plays (a loop whose tails wrap round to its start, so it joins without a seam).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

namespace synth {

// One sine partial of an instrument: its frequency as a multiple of the note's, its level, and
// the time constant (seconds) in which it falls to 1/e; 0 keeps it steady.
struct Partial {
    float ratio = 1;
    float gain = 1;
    float decay = 0;
};

struct Instrument {
    std::vector<Partial> partials;
    float attack = 0.005f;   // seconds to full level (a smooth S-curve)
    float release = 0.05f;   // seconds from the note's end to silence (a cosine fade)
    // A burst of noise at the note's start, as a pluck or a breath has: its level, time
    // constant and brightness (0 dull .. 1 bright). Rendered clips only; streams ignore it.
    float noise = 0;
    float noiseDecay = 0.01f;
    float noiseBrightness = 0.5f;
    // Vibrato depth (fraction of the frequency) and rate (Hz).
    float vibrato = 0;
    float vibratoRate = 5;
};

struct Note {
    double start = 0;      // seconds
    double length = 0.1;   // seconds until the release begins
    float frequency = 440;
    float velocity = 1;    // level, 0..1
    float pan = 0;         // -1 left .. 1 right (streams only; clips are mono)
    const Instrument* instrument = nullptr;
    // The frequency glides from frequency × glideFrom to frequency over glideTime seconds.
    float glideFrom = 1;
    float glideTime = 0;
};

// Frequency of a MIDI note number (69 is A4, 440 Hz).
float Midi(float note);

// Renders the notes into a mono clip of `seconds` (at least the last note's end), scaled so
// that its highest peak is `peak` (0..1). The instruments must outlive the call only.
std::unique_ptr<AudioClip> RenderClip(std::string name, const std::vector<Note>& notes,
                                      double seconds, float peak, int frequency = 44100);
// Renders the notes into `out` (mono, `frames` samples at `frequency`), unscaled.
void RenderMono(const std::vector<Note>& notes, float* out, int frames, int frequency);

// A stereo clip `seconds` long that plays the notes as it goes, `gain` times their level;
// played in a loop, a note sounding across the end goes on at the start. The instruments must
// outlive the clip (the notes keep pointers to them).
std::unique_ptr<AudioClip> MakeScoreStream(std::string name, std::vector<Note> notes,
                                           double seconds, float gain, int frequency = 44100);

// The stream's samples for frames [position, position + frames) of a loop of `loopFrames`,
// interleaved stereo: what MakeScoreStream's clip reads. Notes must be sorted by start.
void RenderStereo(const std::vector<Note>& notes, double loopSeconds, float gain,
                  std::int64_t position, float* out, int frames, int frequency);

}  // namespace synth
}  // namespace engine
