// Audio clips (the click, formats, conversion) and audio sources over the silent backend: length
// and pitch, looping, volume and mute, and stopping when disabled or destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Checks clip data and its conversion to 16-bit samples, then drives a source through world ticks
// and asks the silent backend what became of each voice. Ramp supplies the conversion cases with a
// rising slope in the first channel and its negative in the other, so the results can be worked
// out by hand. The source tests share a fixture that installs the backend before the source exists
// and steps time in tenths of a second.
std::unique_ptr<AudioClip> Ramp(int frames, int channels, int rate) {
    auto clip = AudioClip::Create("ramp", frames, channels, rate);
    std::vector<float> pcm(static_cast<std::size_t>(frames) * channels);
    // Samples are interleaved, so i / channels is the frame. In a stereo ramp of 100 frames,
    // samples 40 and 41 both belong to frame 20 and hold 0.2 and -0.2.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<float>(i / channels) / static_cast<float>(frames) *
                 (i % channels == 0 ? 1.0f : -1.0f);
    clip->SetData(pcm, 0);
    return clip;
}

TEST(AudioClipTest, ClickIsShortAudibleAndFadesOut) {
    auto click = AudioClip::MakeClick();
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(click->channels(), 1);
    EXPECT_NEAR(click->length(), 0.04f, 0.001f);
    const auto& d = click->data();
    float peak = 0;
    for (float v : d) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::fabs(d.front()), 0.01f);  // no pop at the start
    EXPECT_LT(std::fabs(d.back()), 0.01f);   // nor at the end
}

TEST(AudioClipTest, CreateRejectsBadFormatsAndSetDataClampsAndBounds) {
    // Each of these three calls breaks one limit and keeps the other values valid: the channel
    // count, the rate, then the length.
    EXPECT_FALSE(AudioClip::Create("x", 10, 3, 44100));
    EXPECT_FALSE(AudioClip::Create("x", 10, 1, 10));
    EXPECT_FALSE(AudioClip::Create("x", -1, 1, 44100));
    auto clip = AudioClip::Create("x", 3, 1, 8000);
    auto before = clip->version();
    EXPECT_TRUE(clip->SetData({2.0f, -5.0f, NAN, 0.5f}, 0));  // the fourth does not fit
    // 2 and -5 are held to the range -1 to 1, and NAN becomes silence. The call still succeeds,
    // although its last sample is dropped.
    EXPECT_EQ(clip->data(), (std::vector<float>{1.0f, -1.0f, 0.0f}));
    EXPECT_GT(clip->version(), before);
    // Offset 4 lies beyond the three frames, so the call reports failure.
    EXPECT_FALSE(clip->SetData({0.1f}, 4));
}

TEST(AudioClipTest, ConversionResamplesMixesChannelsAndAppliesPitch) {
    struct Case {
        int inChannels, inRate, outRate, outChannels;
        float pitch;
        // Output runs from the first input frame to the last. Doubling the rate puts one frame
        // into each of the 99 gaps, which makes 100 + 99 = 199; at pitch 2 the frames 0, 2 up to
        // 98 are read, which makes 50.
        std::size_t expectedFrames;
    };
    const Case cases[] = {
        {1, 44100, 44100, 2, 1.0f, 100},  // mono duplicated to both sides
        {1, 44100, 44100, 1, 2.0f, 50},   // twice as fast: half the frames
        {1, 22050, 44100, 1, 1.0f, 199},  // upsampled, midpoints interpolated
        {2, 44100, 44100, 1, 1.0f, 100},  // stereo averaged to mono
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inChannels << "ch " << c.inRate << "->" << c.outRate
                                        << " pitch " << c.pitch);
        auto clip = Ramp(100, c.inChannels, c.inRate);
        auto out = ConvertToS16(*clip, c.outRate, c.outChannels, c.pitch);
        ASSERT_EQ(out.size(), c.expectedFrames * c.outChannels);
        if (c.inChannels == 2 && c.outChannels == 1) {
            for (auto s : out) EXPECT_EQ(s, 0);  // left and right cancel out
        } else if (c.outChannels == 2) {
            for (std::size_t f = 0; f < c.expectedFrames; ++f)
                EXPECT_EQ(out[f * 2], out[f * 2 + 1]);
        } else if (c.outRate > c.inRate) {
            // frame 1 of the output sits halfway between input frames 0 and 1
            EXPECT_NEAR(out[1], 0.005 * 32767, 1);
        } else {
            // At pitch 2 output frame 10 reads input frame 20, whose value in the ramp is 20 /
            // 100.
            EXPECT_NEAR(out[10], 20 / 100.0 * 32767, 1);
        }
    }
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioBackend::Install(&backend);
        world.scenes().AddToBuild("Main", [](Scene&) {});
        world.scenes().LoadScene("Main");
        world.scenes().ApplySceneRequests();
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
        clip = AudioClip::Create("half", 22050, 1, 44100);  // 0.5 s
        // The source gets a raw pointer, so the fixture keeps ownership and `clip` has to outlive
        // playback.
        source->clip = clip.get();
    }
    // Members are destroyed in reverse order, the backend before the world, so the installed
    // pointer is cleared while the backend still lives.
    void TearDown() override { AudioBackend::Install(nullptr); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(0.1);
    }
    World world;
    SilentAudioBackend backend;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchAndLoopsUntilStopped) {
    source->Play();
    // Four ticks are 0.4 s, within the clip's 0.5 s, and two more make 0.6 s. The exact end is
    // stepped over, so rounding in the summed time cannot decide the result.
    Step(4);
    EXPECT_TRUE(source->isPlaying());
    Step(2);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 2.0f;  // now 0.25 s
    source->Play();
    Step(2);
    EXPECT_TRUE(source->isPlaying());
    Step(1);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 1.0f;
    source->loop = true;
    source->Play();
    // Two seconds are four lengths of the clip, so only looping can keep it playing.
    Step(20);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachAPlayingVoice) {
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    EXPECT_EQ(backend.playCount(), 1);
    const auto voice = backend.lastVoice();
    EXPECT_EQ(backend.VolumeOf(voice), 0.5f);
    source->volume = 0.25f;
    // Volume and mute are plain fields; the test gives the source one tick to pass a change on to
    // its voice.
    Step(1);
    EXPECT_EQ(backend.VolumeOf(voice), 0.25f);
    source->mute = true;
    Step(1);
    EXPECT_EQ(backend.VolumeOf(voice), 0.0f);
    source->mute = false;
    source->volume = 7.0f;  // held to full volume
    Step(1);
    EXPECT_EQ(backend.VolumeOf(voice), 1.0f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndAnInactiveSourceDoesNotStart) {
    source->loop = true;
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // The refused Play did not reach the backend: the count still stands at the first call.
    EXPECT_EQ(backend.playCount(), 1);

    source->playOnAwake = true;
    object->SetActive(true);  // play on enable
    EXPECT_TRUE(source->isPlaying());
    const auto looping = backend.lastVoice();
    auto oneShot = AudioClip::MakeClick();
    source->PlayOneShot(*oneShot);
    // The first Play, the start on enable and the one-shot make three. The one-shot has a voice of
    // its own beside the loop, which is why both are checked after the destruction.
    EXPECT_EQ(backend.playCount(), 3);
    const auto shot = backend.lastVoice();
    EXPECT_TRUE(backend.IsPlaying(shot));
    Destroy(object);
    // Destruction waits for the end of the frame, so the voices are checked after a tick.
    Step(1);
    EXPECT_FALSE(backend.IsPlaying(looping));
    EXPECT_FALSE(backend.IsPlaying(shot));
}

}  // namespace
