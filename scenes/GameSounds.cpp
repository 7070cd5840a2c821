// The sound set's scores: which notes, on which instruments, make each sound and both loops.
#include "scenes/GameSounds.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "framework/services/SoundIds.h"
#include "framework/services/SoundsData.h"

namespace {

using engine::synth::Instrument;
using engine::synth::Midi;
using engine::synth::Note;
using engine::synth::Partial;
namespace L = GameSoundLevels;

// A wooden tap: a quickly falling fundamental and a faint knock of noise.
const Instrument kTap{{{1, 1, 0.030f}, {2.0f, 0.25f, 0.012f}, {3.01f, 0.08f, 0.006f}},
                      0.0015f, 0.02f, 0.35f, 0.004f, 0.35f};
// A pencil's scratch: mostly bright noise over a thin tone.
const Instrument kScratch{{{1, 0.5f, 0.018f}, {2.7f, 0.2f, 0.008f}}, 0.001f, 0.015f, 1.2f,
                          0.009f, 0.85f};
// A soft blip for erasing, undo and redo.
const Instrument kBlip{{{1, 1, 0.05f}, {2, 0.15f, 0.02f}}, 0.002f, 0.03f};
// A glass bell: inharmonic upper partials that die first.
const Instrument kBell{{{1, 1, 0.9f}, {2.0f, 0.35f, 0.45f}, {3.0f, 0.12f, 0.25f},
                        {4.16f, 0.06f, 0.12f}},
                       0.002f, 0.12f};
// A warm electric piano for fanfares.
const Instrument kKeys{{{1, 1, 1.4f}, {2, 0.45f, 0.6f}, {3, 0.18f, 0.3f}, {5, 0.05f, 0.1f}},
                       0.004f, 0.25f, 0.05f, 0.006f, 0.3f};
// A low, muffled thud for a contradiction: felt more than heard.
const Instrument kThud{{{1, 1, 0.16f}, {1.5f, 0.3f, 0.08f}}, 0.004f, 0.06f, 0.15f, 0.01f, 0.15f,
                       0.006f, 7.0f};
// A breath for menus: noise and a gliding sine.
const Instrument kAir{{{1, 1, 0.07f}}, 0.01f, 0.05f, 0.25f, 0.03f, 0.25f};
// Music: a slow pad, a round bass, a soft bell.
const Instrument kPad{{{1, 1, 0}, {2, 0.22f, 0}, {3, 0.06f, 0}}, 0.9f, 1.6f};
const Instrument kBass{{{1, 1, 2.2f}, {2, 0.18f, 0.8f}}, 0.02f, 0.5f};
const Instrument kMusicBell{{{1, 1, 1.3f}, {2.0f, 0.22f, 0.5f}, {3.0f, 0.07f, 0.25f}}, 0.006f,
                            0.6f};

Note At(double start, double length, float midi, float velocity, const Instrument& ins,
        float pan = 0) {
    Note n;
    n.start = start;
    n.length = length;
    n.frequency = Midi(midi);
    n.velocity = velocity;
    n.pan = pan;
    n.instrument = &ins;
    return n;
}

Note Glide(double start, double length, float midi, float from, double time, float velocity,
           const Instrument& ins) {
    Note n = At(start, length, midi, velocity, ins);
    n.glideFrom = from;
    n.glideTime = static_cast<float>(time);
    return n;
}

SoundData Effect(std::string_view id, std::unique_ptr<engine::AudioClip> clip, int voices = 1,
                 bool ducks = false) {
    clip->voiceLimit = voices;
    clip->ducksMusic = ducks;
    SoundData s;
    s.Id = std::string(id);
    s.Clip = std::move(clip);
    return s;
}

// A deterministic stream of numbers in [0, 1): the music's choices are the same every run.
struct Dice {
    std::uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

struct Chord {
    float root;                 // bass note
    std::vector<float> tones;   // the pad's notes
    std::vector<float> colour;  // notes the bell picks from
};

// A loop of chords, `bars` each, over a pad and a bass, with a bell that plays on `grid`
// subdivisions of the beat with the given chance. Returns the notes and sets `seconds`.
std::vector<Note> Loop(const std::vector<Chord>& chords, double bpm, int barsPerChord,
                       int gridPerBeat, double chance, float bellVelocity, bool bass,
                       std::uint32_t seed, double& seconds) {
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    std::vector<Note> notes;
    Dice dice{seed};
    double t = 0;
    for (const Chord& c : chords) {
        const double span = bar * barsPerChord;
        float pan = -0.3f;
        for (float tone : c.tones) {
            notes.push_back(At(t, span - 0.2, tone, 0.16f, kPad, pan));
            pan += 0.6f / static_cast<float>(std::max<std::size_t>(c.tones.size() - 1, 1));
        }
        if (bass)
            for (int b = 0; b < barsPerChord; ++b)
                notes.push_back(At(t + b * bar, beat * 2.5, c.root, 0.34f, kBass));
        const int steps = barsPerChord * 4 * gridPerBeat;
        std::size_t last = c.colour.size();
        for (int s = 0; s < steps; ++s) {
            if (dice.Next() >= chance) continue;
            // A step to a neighbouring tone more often than a leap keeps the line singing.
            std::size_t pick = static_cast<std::size_t>(dice.Next() * c.colour.size());
            if (last < c.colour.size() && dice.Next() < 0.6) {
                int dir = dice.Next() < 0.5 ? -1 : 1;
                int next = static_cast<int>(last) + dir;
                if (next < 0 || next >= static_cast<int>(c.colour.size())) next -= 2 * dir;
                pick = static_cast<std::size_t>(std::clamp(next, 0, static_cast<int>(c.colour.size()) - 1));
            }
            last = pick;
            const double at = t + s * beat / gridPerBeat;
            const float v = bellVelocity * static_cast<float>(0.75 + 0.25 * dice.Next());
            const float p = static_cast<float>(dice.Next() * 0.8 - 0.4);
            notes.push_back(At(at, beat * 0.6, c.colour[pick], v, kMusicBell, p));
        }
        t += span;
    }
    seconds = t;
    return notes;
}

// The level screen: unhurried, in F major, a bell wandering over four chords.
std::unique_ptr<engine::AudioClip> LevelsMusic() {
    const Chord F{41, {53, 57, 60, 64}, {65, 67, 69, 72, 74, 76}};
    const Chord Dm{38, {50, 57, 60, 64}, {62, 65, 67, 69, 72, 74}};
    const Chord Bb{46, {50, 53, 57, 62}, {62, 65, 67, 69, 70, 74}};
    const Chord C{36, {52, 55, 57, 62}, {64, 67, 69, 72, 74, 76}};
    const Chord Gm{43, {50, 53, 58, 62}, {62, 65, 67, 70, 74}};
    const Chord Am{45, {52, 55, 60, 64}, {64, 67, 69, 72, 76}};
    double seconds = 0;
    auto notes = Loop({F, Dm, Bb, C, F, Dm, Bb, C, Gm, Am, Bb, C, F, Dm, Gm, C}, 80, 2, 2, 0.42,
                      0.30f, true, 0x1e5e1, seconds);
    return engine::synth::MakeScoreStream(std::string(SoundIds::MUSIC_LEVELS), std::move(notes),
                                          seconds, 0.21f);
}

// The play screen: slower and sparser in A minor, so it never pulls at the puzzle.
std::unique_ptr<engine::AudioClip> PlayMusic() {
    const Chord Am{45, {55, 60, 64, 71}, {69, 72, 74, 76, 79, 81}};
    const Chord F{41, {57, 60, 64, 67}, {69, 72, 76, 77, 79}};
    const Chord C{36, {55, 59, 64, 67}, {67, 71, 72, 74, 76, 79}};
    const Chord G{43, {55, 59, 62, 64}, {67, 69, 71, 74, 76}};
    const Chord Dm{38, {53, 57, 60, 64}, {65, 69, 72, 74, 76}};
    const Chord Em{40, {55, 59, 62, 67}, {67, 71, 74, 76, 79}};
    double seconds = 0;
    auto notes = Loop({Am, F, C, G, Am, F, Dm, Em, F}, 60, 2, 1, 0.38, 0.26f, true, 0x91a7,
                      seconds);
    return engine::synth::MakeScoreStream(std::string(SoundIds::MUSIC_PLAY), std::move(notes),
                                          seconds, 0.21f);
}

SoundData Music(std::unique_ptr<engine::AudioClip> clip) {
    SoundData s;
    s.Id = clip->name();
    s.Clip = std::move(clip);
    s.Loop = true;
    s.IsMusic = true;
    return s;
}

}  // namespace

std::unique_ptr<SoundsData> MakeGameSounds() {
    using engine::synth::RenderClip;
    auto data = SoundsData::CreateDefault();
    auto& s = data->_sounds;
    auto add = [&](SoundData sound) { s.push_back(std::move(sound)); };

    // Marks: a tap for a fill, a scratch for a cross, a falling blip for an erase: the same
    // short family, told apart by colour and direction.
    add(Effect(SoundIds::FILL,
               RenderClip("fill", {Glide(0, 0.05, 76, 1.25f, 0.012, 1, kTap)}, 0.08, L::MARK)));
    add(Effect(SoundIds::CROSS,
               RenderClip("cross", {At(0, 0.02, 83, 0.8f, kScratch), At(0.03, 0.02, 86, 1, kScratch)},
                          0.08, L::MARK * 0.85f)));
    add(Effect(SoundIds::ERASE,
               RenderClip("erase", {Glide(0, 0.05, 67, 1.2f, 0.05, 1, kBlip)}, 0.09, L::MARK * 0.8f)));

    // A line done: two bell notes a fifth apart.
    add(Effect(SoundIds::LINE_DONE,
               RenderClip("line_done", {At(0, 0.1, 84, 0.8f, kBell), At(0.07, 0.2, 91, 1, kBell)},
                          0.6, L::CHIME),
               2));
    // A contradiction: two low notes rubbing a semitone apart.
    add(Effect(SoundIds::CONTRADICTION,
               RenderClip("contradiction", {At(0, 0.12, 50, 1, kThud), At(0.0, 0.12, 51, 0.7f, kThud)},
                          0.3, L::CHIME * 0.8f)));

    // The win: a rising C major arpeggio that lands on a held chord (1.6 s), over which the
    // music steps back.
    {
        std::vector<Note> n;
        const float up[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) n.push_back(At(i * 0.09, 0.12, up[i], 0.8f, kKeys));
        for (float tone : {60.0f, 67.0f, 72.0f, 76.0f, 79.0f, 84.0f})
            n.push_back(At(0.40, 0.85, tone, tone > 80 ? 0.6f : 0.75f, kKeys));
        n.push_back(At(0.40, 0.2, 96, 0.35f, kBell));
        add(Effect(SoundIds::WIN, RenderClip("win", n, 1.6, L::FANFARE), 1, true));
    }
    // The daily puzzle solved: the same gesture in G, one step longer (1.8 s).
    {
        std::vector<Note> n;
        const float up[] = {67, 71, 74, 79, 83};
        for (int i = 0; i < 5; ++i) n.push_back(At(i * 0.09, 0.12, up[i], 0.8f, kKeys));
        for (float tone : {55.0f, 62.0f, 67.0f, 71.0f, 74.0f, 79.0f})
            n.push_back(At(0.50, 0.95, tone, 0.72f, kKeys));
        n.push_back(At(0.50, 0.2, 91, 0.35f, kBell));
        n.push_back(At(0.62, 0.2, 95, 0.3f, kBell));
        add(Effect(SoundIds::DAILY, RenderClip("daily", n, 1.8, L::FANFARE), 1, true));
    }
    // A new best time: three quick bells climbing after the fanfare.
    add(Effect(SoundIds::NEW_BEST,
               RenderClip("new_best",
                          {At(0, 0.1, 84, 0.7f, kBell), At(0.1, 0.1, 88, 0.8f, kBell),
                           At(0.2, 0.3, 91, 1, kBell), At(0.2, 0.3, 96, 0.4f, kBell)},
                          0.9, L::FANFARE * 0.85f),
               1, true));
    // Five lamps given: a sparkle of five bells.
    {
        std::vector<Note> n;
        const float up[] = {79, 84, 86, 88, 91};
        for (int i = 0; i < 5; ++i) n.push_back(At(i * 0.07, 0.15, up[i], 0.6f + 0.08f * i, kBell));
        add(Effect(SoundIds::LAMPS, RenderClip("lamps", n, 0.9, L::FANFARE * 0.85f), 1, true));
    }
    // A hint's cells revealed: a quick shimmer up a pentatonic run.
    {
        std::vector<Note> n;
        const float up[] = {81, 84, 86, 88, 93};
        for (int i = 0; i < 5; ++i) n.push_back(At(i * 0.045, 0.08, up[i], 0.5f + 0.1f * i, kBell));
        add(Effect(SoundIds::HINT, RenderClip("hint", n, 0.6, L::CHIME)));
    }
    // The explain hint: a soft question, a fourth up.
    add(Effect(SoundIds::EXPLAIN,
               RenderClip("explain", {At(0, 0.1, 72, 0.8f, kKeys), At(0.11, 0.18, 77, 1, kKeys)},
                          0.5, L::CHIME * 0.8f)));
    // Undo steps down, redo steps up.
    add(Effect(SoundIds::UNDO,
               RenderClip("undo", {At(0, 0.03, 79, 0.8f, kBlip), At(0.045, 0.04, 74, 1, kBlip)},
                          0.12, L::SMALL)));
    add(Effect(SoundIds::REDO,
               RenderClip("redo", {At(0, 0.03, 74, 0.8f, kBlip), At(0.045, 0.04, 79, 1, kBlip)},
                          0.12, L::SMALL)));
    // Menus breathe in as they open and out as they close.
    add(Effect(SoundIds::MENU_OPEN,
               RenderClip("menu_open", {Glide(0, 0.07, 67, 0.75f, 0.08, 1, kAir)}, 0.15, L::SMALL)));
    add(Effect(SoundIds::MENU_CLOSE,
               RenderClip("menu_close", {Glide(0, 0.06, 62, 1.33f, 0.07, 1, kAir)}, 0.14,
                          L::SMALL * 0.9f)));
    // A toggle: a small two-tone tick.
    add(Effect(SoundIds::TOGGLE,
               RenderClip("toggle", {At(0, 0.01, 88, 1, kTap), At(0.03, 0.01, 95, 0.7f, kTap)},
                          0.07, L::SMALL)));
    // A tile opened: a soft plucked pair on the way into the puzzle.
    add(Effect(SoundIds::TILE,
               RenderClip("tile", {At(0, 0.12, 69, 0.9f, kKeys), At(0.05, 0.18, 76, 0.8f, kKeys)},
                          0.45, L::CHIME * 0.85f)));

    add(Music(LevelsMusic()));
    add(Music(PlayMusic()));
    return data;
}
