// The game's sound set as made at start-up: every sound the screens play is there, short where
// it is heard often and 1-2 s for the fanfares, every effect under -1 dBFS, and the two loops
// 60-120 s long with their music about 10 dB under the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/services/SoundIds.h"
#include "framework/services/SoundsData.h"
#include "scenes/GameSounds.h"

namespace {

double PeakDb(const engine::AudioClip& clip, int frames) {
    std::vector<float> pcm(static_cast<std::size_t>(frames) * clip.channels());
    clip.Read(0, pcm.data(), frames);
    float peak = 0;
    for (float v : pcm) peak = std::max(peak, std::fabs(v));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

TEST(GameSoundsTest, EveryMomentHasItsSoundShortSoftAndUnderTheCeiling) {
    const auto set = MakeGameSounds();
    std::map<std::string, const SoundData*> byId;
    for (const SoundData& s : set->Sounds()) {
        EXPECT_TRUE(byId.emplace(s.Id, &s).second) << "twice: " << s.Id;
        ASSERT_TRUE(s.Clip) << s.Id;
    }
    using namespace SoundIds;
    struct Expect {
        std::string_view id;
        float shortest, longest;  // seconds
    };
    const Expect effects[] = {
        {CLICK, 0.02f, 0.1f},  {FILL, 0.03f, 0.15f},     {CROSS, 0.03f, 0.15f},
        {ERASE, 0.03f, 0.15f}, {LINE_DONE, 0.2f, 0.8f},  {CONTRADICTION, 0.1f, 0.5f},
        {WIN, 1.0f, 2.0f},     {DAILY, 1.0f, 2.0f},      {NEW_BEST, 0.3f, 1.2f},
        {HINT, 0.2f, 0.8f},    {EXPLAIN, 0.2f, 0.8f},    {UNDO, 0.05f, 0.3f},
        {REDO, 0.05f, 0.3f},   {MENU_OPEN, 0.05f, 0.3f}, {MENU_CLOSE, 0.05f, 0.3f},
        {TOGGLE, 0.03f, 0.2f}, {TILE, 0.2f, 0.8f},       {LAMPS, 0.5f, 1.5f},
    };
    std::vector<double> peaks;
    for (const Expect& e : effects) {
        SCOPED_TRACE(std::string(e.id));
        ASSERT_TRUE(byId.count(std::string(e.id)));
        const SoundData& s = *byId.at(std::string(e.id));
        EXPECT_FALSE(s.IsMusic);
        EXPECT_FALSE(s.Loop);
        EXPECT_GE(s.Clip->length(), e.shortest);
        EXPECT_LE(s.Clip->length(), e.longest);
        const double peak = PeakDb(*s.Clip, s.Clip->samples());
        EXPECT_LT(peak, -1.0);
        EXPECT_GT(peak, -12.0) << "too quiet to hear over the music";
        peaks.push_back(peak);
    }
    // The fanfares lower the music; the marks may not pile up.
    EXPECT_TRUE(byId.at("win")->Clip->ducksMusic);
    EXPECT_TRUE(byId.at("daily")->Clip->ducksMusic);
    EXPECT_EQ(byId.at("fill")->Clip->voiceLimit, 1);
    // Fill, cross and erase are three different sounds.
    EXPECT_NE(byId.at("fill")->Clip->data(), byId.at("cross")->Clip->data());
    EXPECT_NE(byId.at("fill")->Clip->data(), byId.at("erase")->Clip->data());

    std::sort(peaks.begin(), peaks.end());
    const double effectLevel = peaks[peaks.size() / 2];
    for (std::string_view id : {MUSIC_LEVELS, MUSIC_PLAY}) {
        SCOPED_TRACE(std::string(id));
        const SoundData& m = *byId.at(std::string(id));
        EXPECT_TRUE(m.IsMusic);
        EXPECT_TRUE(m.Loop);
        EXPECT_TRUE(m.Clip->isStream()) << "a minute of music made at start-up costs too long";
        EXPECT_GE(m.Clip->length(), 60.0f);
        EXPECT_LE(m.Clip->length(), 120.0f);
        const double music = PeakDb(*m.Clip, m.Clip->samples());
        EXPECT_LT(music, effectLevel - 7) << "the music is too loud against the effects";
        EXPECT_GT(music, effectLevel - 14) << "the music is lost under the effects";
    }
}

}  // namespace
