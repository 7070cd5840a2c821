// The software mixer and the synthesiser, rendered offline: quick repeats of a clip do not pile
// up, a stop fades without a click, the music ducks under a fanfare and comes back, nothing
// clips however much sounds at once, a paused mix holds its place, and a streamed score loops
// without a seam and sounds the same however it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixingAudioBackend.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// A steady 440 Hz tone at `level`, `seconds` long.
std::unique_ptr<AudioClip> Tone(float level, double seconds, float hz = 440) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> pcm(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pcm[static_cast<std::size_t>(i)] =
            level * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * i / kRate));
    auto clip = AudioClip::Create("tone", n, 1, kRate);
    clip->SetData(pcm, 0);
    return clip;
}

struct Mix {
    SoftwareMixer mixer{kRate};
    std::vector<float> out;
    // Renders `frames` more frames and returns their peak.
    float Peak(int frames) {
        out.assign(static_cast<std::size_t>(frames) * 2, 0);
        mixer.Render(out.data(), frames);
        float p = 0;
        for (float v : out) p = std::max(p, std::fabs(v));
        return p;
    }
    // The largest step between two neighbouring samples of the last render (a click's mark).
    float LargestStep() const {
        float s = 0;
        for (std::size_t i = 2; i < out.size(); i += 2)
            s = std::max(s, std::fabs(out[i] - out[i - 2]));
        return s;
    }
};

TEST(SoftwareMixerTest, TwoStartsAFrameApartNeverStackAndTheTakenOverVoiceFades) {
    auto tone = Tone(0.5f, 0.5);
    tone->voiceLimit = 1;
    Mix m;
    m.mixer.Start(1, *tone, false, 1, 1, AudioBus::Effects);
    const float single = m.Peak(735);  // one frame at 60 Hz
    m.mixer.Start(2, *tone, false, 1, 1, AudioBus::Effects);
    const float both = m.Peak(735);
    EXPECT_NEAR(single, 0.5f, 0.01f);
    // The first fades out in 4 ms while the second starts: never the two at full level.
    EXPECT_LT(both, single * 1.25f);
    EXPECT_FALSE(m.mixer.IsPlaying(1));
    EXPECT_TRUE(m.mixer.IsPlaying(2));
    EXPECT_EQ(m.mixer.voiceCount(), 1);

    // With room for two, both sound.
    tone->voiceLimit = 2;
    m.mixer.Start(3, *tone, false, 1, 1, AudioBus::Effects);
    EXPECT_TRUE(m.mixer.IsPlaying(2));
    EXPECT_TRUE(m.mixer.IsPlaying(3));
}

TEST(SoftwareMixerTest, AStopFadesWithoutAClickAndAnUnheardVoiceGoesAtOnce) {
    auto tone = Tone(0.8f, 1.0, 2000);
    Mix m;
    m.mixer.Start(1, *tone, true, 1, 1, AudioBus::Effects);
    m.Peak(1000);
    const float steady = m.LargestStep();
    m.mixer.Stop(1);
    EXPECT_FALSE(m.mixer.IsPlaying(1));
    m.Peak(1000);
    EXPECT_LE(m.LargestStep(), steady * 1.01f);
    EXPECT_TRUE(m.mixer.Silent());

    m.mixer.Start(2, *tone, true, 1, 1, AudioBus::Effects);
    m.mixer.Stop(2);
    EXPECT_TRUE(m.mixer.Silent());
    EXPECT_EQ(m.Peak(512), 0.0f);
}

TEST(SoftwareMixerTest, MusicDucksUnderAFanfareAndComesBackAfterIt) {
    auto music = Tone(0.2f, 2.0, 220);
    auto fanfare = Tone(0.3f, 0.5, 880);
    fanfare->ducksMusic = true;
    Mix m;
    m.mixer.Start(1, *music, true, 1, 1, AudioBus::Music);
    EXPECT_NEAR(m.Peak(kRate / 10), 0.2f, 0.01f);
    m.mixer.Start(2, *fanfare, false, 1, 1, AudioBus::Effects);
    m.Peak(kRate / 5);        // the duck takes 80 ms
    m.mixer.SetVolume(2, 0);  // let the music alone be measured under the fanfare
    m.Peak(kRate / 100);
    EXPECT_NEAR(m.Peak(kRate / 10), 0.2f * SoftwareMixer::DUCKED, 0.01f);
    m.Peak(kRate);  // the fanfare ends, the music rises over 0.6 s
    EXPECT_NEAR(m.Peak(kRate / 10), 0.2f, 0.01f);
}

TEST(SoftwareMixerTest, NothingGoesAboveTheCeilingHoweverMuchSounds) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    Mix m;
    for (int k = 0; k < 6; ++k) {
        clips.push_back(Tone(0.9f, 0.5, 300.0f + 70.0f * k));
        m.mixer.Start(static_cast<AudioBackend::Voice>(k + 1), *clips.back(), false, 1, 1,
                      AudioBus::Effects);
    }
    EXPECT_LE(m.Peak(kRate / 2), SoftwareMixer::CEILING + 1e-6f);
    // -1.5 dBFS: under the -1 dBFS every sound must stay below.
    EXPECT_LT(20 * std::log10(SoftwareMixer::CEILING), -1.0f);
}

TEST(SoftwareMixerTest, APausedMixIsSilentAndGoesOnWhereItWas) {
    auto tone = Tone(0.5f, 0.2);
    Mix m;
    m.mixer.Start(1, *tone, false, 1, 1, AudioBus::Effects);
    m.Peak(kRate / 10);
    m.mixer.SetPaused(true);
    EXPECT_TRUE(m.mixer.Silent());
    EXPECT_EQ(m.Peak(kRate), 0.0f);
    m.mixer.SetPaused(false);
    EXPECT_GT(m.Peak(kRate / 20), 0.4f);  // the rest of the clip is still there
    m.Peak(kRate / 10);
    EXPECT_TRUE(m.mixer.Silent());
}

TEST(SynthTest, AStreamedScoreLoopsWithoutASeamAndReadsTheSameInAnyPieces) {
    static const synth::Instrument bell{{{1, 1, 0.5f}, {2, 0.3f, 0.2f}}, 0.005f, 0.3f};
    std::vector<synth::Note> notes;
    // The last note rings on past the loop's end, into its start.
    for (int k = 0; k < 8; ++k)
        notes.push_back({k * 0.25, 0.2, synth::Midi(60.0f + 2 * k), 0.5f, 0, &bell});
    auto clip = synth::MakeScoreStream("loop", notes, 2.0, 1.0f, kRate);
    ASSERT_TRUE(clip->isStream());
    ASSERT_EQ(clip->samples(), 2 * kRate);

    // Read whole, and again in odd pieces: the same samples.
    std::vector<float> whole(static_cast<std::size_t>(kRate) * 2 * 2);
    clip->Read(0, whole.data(), 2 * kRate);
    std::vector<float> pieces(whole.size());
    for (int at = 0, n = 1; at < 2 * kRate; at += n, n = n * 3 % 997 + 1)
        clip->Read(at, pieces.data() + static_cast<std::size_t>(at) * 2,
                   std::min(n, 2 * kRate - at));
    for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_NEAR(whole[i], pieces[i], 1e-5f) << i;

    // Played on, the last note's tail sounds at the start of the next pass: the loop's first
    // samples go on from its last ones as smoothly as the music moves anywhere else.
    Mix m;
    m.mixer.Start(1, *clip, true, 1, 1, AudioBus::Music);
    m.Peak(2 * kRate - 200);
    m.Peak(400);  // across the seam
    const float seam = m.LargestStep();
    m.Peak(kRate / 2);
    float elsewhere = m.LargestStep();
    EXPECT_LT(seam, std::max(elsewhere, 0.01f) * 1.5f);
    EXPECT_GT(std::fabs(m.out[0]) + std::fabs(whole[0]), 0.0f);
}

TEST(SynthTest, ARenderedClipPeaksWhereItIsAskedToAndStartsAndEndsQuietly) {
    static const synth::Instrument tap{{{1, 1, 0.03f}}, 0.002f, 0.02f, 0.3f, 0.004f, 0.4f};
    auto clip = synth::RenderClip("tap", {{0, 0.05, 660, 1, 0, &tap}}, 0.1, 0.45f, kRate);
    ASSERT_TRUE(clip);
    float peak = 0;
    for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.45f, 1e-4f);
    EXPECT_LT(std::fabs(clip->data().front()), 0.01f);
    EXPECT_LT(std::fabs(clip->data().back()), 0.001f);
    EXPECT_NEAR(clip->length(), 0.1f, 0.001f);
}

TEST(MixingAudioBackendTest, PlaysThroughTheMixerAndTellsWhenItHasNothingToSay) {
    MixingAudioBackend backend(kRate);
    auto tone = Tone(0.5f, 0.05);
    EXPECT_TRUE(backend.Silent());
    auto v = backend.Play(*tone, false, 1, 0.5f);
    EXPECT_TRUE(backend.IsPlaying(v));
    std::vector<float> out(static_cast<std::size_t>(kRate) * 2);
    backend.Render(out.data(), kRate / 10);
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.25f, 0.01f);
    EXPECT_FALSE(backend.IsPlaying(v));
    EXPECT_TRUE(backend.Silent());
}

}  // namespace
