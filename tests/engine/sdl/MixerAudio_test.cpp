// The sound device on SDL's dummy driver: one-shot and looping voices, finished voices, forgetting
// a clip, and the device open only while something sounds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/sdl/MixerAudio.h"

using namespace engine;

namespace {

// SDL's dummy sound driver: no sound card, but the device thread runs in real time.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = MixerAudio::Open(error);
        if (!audio) GTEST_SKIP() << error;
        click = AudioClip::MakeClick();
    }
    void TearDown() override { audio.reset(); }
    // Polls until the voice stops, for at most two seconds.
    bool EndsSoon(AudioBackend::Voice v) {
        for (int i = 0; i < 200 && audio->IsPlaying(v); ++i) SDL_Delay(10);
        return !audio->IsPlaying(v);
    }
    std::unique_ptr<MixerAudio> audio;
    std::unique_ptr<AudioClip> click;
};

TEST_F(MixerAudioTest, OneShotEndsLoopKeepsGoingStopStops) {
    auto once = audio->Play(*click, false, 1.0f, 1.0f);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_TRUE(EndsSoon(once));

    auto looping = audio->Play(*click, true, 1.5f, 0.5f);
    ASSERT_NE(looping, 0u);
    SDL_Delay(150);  // several lengths of the clip
    EXPECT_TRUE(audio->IsPlaying(looping));
    audio->Stop(looping);
    EXPECT_FALSE(audio->IsPlaying(looping));
    audio->Stop(looping);  // stopping twice is harmless
}

TEST_F(MixerAudioTest, AFinishedVoiceIsNotMistakenForTheNextOnItsChannel) {
    auto first = audio->Play(*click, false, 1.0f, 1.0f);
    ASSERT_TRUE(EndsSoon(first));
    auto second = audio->Play(*click, true, 1.0f, 1.0f);  // likely the same mixer channel
    EXPECT_FALSE(audio->IsPlaying(first));
    audio->Stop(first);  // must not stop the second
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->Stop(second);
}

TEST_F(MixerAudioTest, ForgettingAClipStopsItsVoices) {
    auto clip = AudioClip::MakeClick();
    auto v = audio->Play(*clip, true, 1.0f, 1.0f);
    ASSERT_TRUE(audio->IsPlaying(v));
    audio->ForgetClip(clip->id());
    EXPECT_FALSE(audio->IsPlaying(v));
}

// Silence costs nothing: the device is closed until a sound starts (the voice is then mixed into
// the device's very first block, 11.6 ms), and closed again once it has been silent a while.
TEST_F(MixerAudioTest, TheDeviceIsOpenOnlyWhileSomethingSounds) {
    EXPECT_FALSE(audio->deviceOpen());
    const int opens = audio->deviceOpens();
    auto v = audio->Play(*click, false, 1.0f, 1.0f);
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_EQ(audio->deviceOpens(), opens + 1);
    ASSERT_TRUE(EndsSoon(v));
    // The device thread says when it has mixed silence for half a second; the main loop closes.
    bool closed = false;
    for (int i = 0; i < 300 && !closed; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) audio->HandleEvent(e);
        closed = !audio->deviceOpen();
        if (!closed) SDL_Delay(10);
    }
    EXPECT_TRUE(closed);
    // A paused game (in the background) renders nothing and lets the device go too.
    auto loop = audio->Play(*click, true, 1.0f, 1.0f);
    EXPECT_TRUE(audio->deviceOpen());
    audio->SetPaused(true);
    EXPECT_TRUE(audio->Silent());
    audio->SetPaused(false);
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Stop(loop);
}

}  // namespace
