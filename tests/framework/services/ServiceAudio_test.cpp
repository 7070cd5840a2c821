// The audio service: registration, one player per id, the repeat pitch, the two switches on
// live players, and the failure messages.
#include "framework/services/ServiceAudio.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/PointerEventData.h"
#include "framework/services/SoundClick.h"
#include "framework/services/SoundItem.h"
#include "framework/services/SoundsData.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::services::ServiceAudio;

namespace {

// Each test drives the real audio service against a silent backend and judges it by play counts,
// log entries, stored preferences and the state of the player objects. The fixture supplies a
// container object to hold players and a sound set with one short effect and one looping music
// track, but registers neither. A test therefore calls InitSoundsData first, unless the
// unregistered state is what it checks. Players appear under the container on the first PlaySound
// of an id, and later calls find them again by that id.
class AudioTest : public gmtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        container = engine::GameObject::Create("Sounds");
        data = SoundsData::CreateDefault();  // "click", 40 ms
        SoundData theme;
        theme.Id = "theme";
        // 44100 samples at 44100 per second give the one second. With Loop set, the theme does not
        // run out during a test, so silence has to come from a switch or a stop.
        theme.Clip = engine::AudioClip::Create("theme", 44100, 1, 44100);  // 1 s
        theme.Loop = true;
        theme.IsMusic = true;
        data->_sounds.push_back(theme);
    }
    SoundItem* Player(const char* id) { return ServiceAudio::Instance().FindItem(id); }
    // Dereferences the player without a check, so call it only after PlaySound has created one for
    // that id.
    engine::AudioSource* Source(const char* id) { return Player(id)->_audioSource; }

    engine::GameObject* container = nullptr;
    // The service is handed a raw pointer while the fixture keeps ownership. The set is freed with
    // the fixture object, which gtest destroys after TearDown.
    std::unique_ptr<SoundsData> data;
};

TEST_F(AudioTest, CreationLogsBothSwitches) {
    // Must come before the first Instance() call, since creation is what logs the switches.
    // IsSound is left out of the store, so its True is the default.
    InstallPreferences({{"IsMusic", 0}});
    ServiceAudio::Instance();
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAudio", "IsSound = True"));
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAudio", "IsMusic = False"));
}

TEST_F(AudioTest, WithoutASoundSetAClickLogsTheMissingIdAndPlaysNothing) {
    auto* button = engine::GameObject::Create("Button");
    auto* click = button->AddComponent<SoundClick>();
    engine::PointerEventData press;
    click->OnPointerDown(press);
    click->OnPointerDown(press);
    // One error per press: a failed id is reported again each time.
    EXPECT_EQ(CountLogs(LogType::ERROR), 2);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAudio.PlaySound",
                       "Fail play sounds click -> sound not find in soundData"));
    EXPECT_EQ(audio.playCount(), 0);
    EXPECT_EQ(ServiceAudio::Instance().FindItem("click"), nullptr);
}

TEST_F(AudioTest, AClickPlaysThroughOnePlayerReusedForEveryPress) {
    ServiceAudio::Instance().InitSoundsData(data.get(), container);
    auto* button = engine::GameObject::Create("Button");
    auto* click = button->AddComponent<SoundClick>();
    engine::PointerEventData press;
    click->OnPointerDown(press);
    // Without this wait the second press would count as a quick repeat of a sound still playing.
    Step(10);  // the click has ended
    click->OnPointerDown(press);
    EXPECT_EQ(audio.playCount(), 2);
    EXPECT_EQ(container->childCount(), 1);
    EXPECT_EQ(Player("click")->gameObject()->parent(), container);
    EXPECT_EQ(CountLogs(LogType::ERROR), 0);
}

TEST_F(AudioTest, QuickRepeatsRaiseThePitchAndAnEndedSoundUsesTheRequestedOne) {
    auto& service = ServiceAudio::Instance();
    service.InitSoundsData(data.get(), container);
    for (int i = 0; i < 5; ++i) service.PlaySound("click", 1);
    // No frame runs between the five calls, so the first plays at 1 and the four repeats add 0.012
    // together, 0.003 each if the steps are equal.
    EXPECT_NEAR(Source("click")->pitch, 1.012f, 1e-5f);
    EXPECT_TRUE(Source("click")->isPlaying());
    Step(10);  // 100 ms: the 40 ms click has ended
    EXPECT_FALSE(Source("click")->isPlaying());
    service.PlaySound("click", 0.8f);
    EXPECT_FLOAT_EQ(Source("click")->pitch, 0.8f);
}

TEST_F(AudioTest, MusicSwitchActsOnMusicPlayersOnlyAndNeverRestartsThem) {
    auto& service = ServiceAudio::Instance();
    service.InitSoundsData(data.get(), container);
    service.PlaySound("theme", 1);
    service.PlaySound("click", 1);
    int plays = audio.playCount();

    service.SetIsMusic(false);
    EXPECT_FALSE(Player("theme")->gameObject()->activeSelf());
    EXPECT_FALSE(Source("theme")->isPlaying());
    EXPECT_TRUE(Player("click")->gameObject()->activeSelf());
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Preferences::GetInt("IsMusic", 7), 0);

    // Played while music is off: it starts and is switched off at once.
    service.PlaySound("theme", 1);
    EXPECT_EQ(audio.playCount(), plays + 1);
    EXPECT_FALSE(Player("theme")->gameObject()->activeSelf());
    EXPECT_FALSE(Source("theme")->isPlaying());

    service.SetIsMusic(true);
    EXPECT_TRUE(Player("theme")->gameObject()->activeSelf());
    // The service makes no play call; the standard player's source starts its loop again as
    // it wakes, so the music is back at once.
    EXPECT_EQ(audio.playCount(), plays + 2);
    EXPECT_TRUE(Source("theme")->isPlaying());
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAudio", "Change music = True"));

    service.SetIsSound(false);
    EXPECT_FALSE(Player("click")->gameObject()->activeSelf());
    EXPECT_TRUE(Player("theme")->gameObject()->activeSelf());
    EXPECT_EQ(engine::Preferences::GetInt("IsSound", 7), 0);
}

TEST_F(AudioTest, StopSoundStopsAndSwitchesOffItsPlayerOnly) {
    auto& service = ServiceAudio::Instance();
    service.InitSoundsData(data.get(), container);
    service.PlaySound("theme", 1);
    service.StopSound("theme");
    // An id that has no player is ignored silently, which the zero error count below confirms.
    service.StopSound("never-played");
    EXPECT_FALSE(Source("theme")->isPlaying());
    EXPECT_FALSE(Player("theme")->gameObject()->activeSelf());
    EXPECT_EQ(CountLogs(LogType::ERROR), 0);
}

TEST_F(AudioTest, RegistrationErrorsKeepTheGoodEntries) {
    auto& service = ServiceAudio::Instance();
    service.InitSoundsData(nullptr, container);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAudio.InitSoundsData",
                       "Fail registr sounds data -> data is null"));
    SoundData unnamed;
    unnamed.Clip = engine::AudioClip::MakeClick();
    // Placed first, so the later entries register only if the loop carries on past the bad one.
    data->_sounds.insert(data->_sounds.begin(), unnamed);
    service.InitSoundsData(data.get(), container);
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAudio.InitSoundsData",
                       "Fail registr sounds data -> id is null or empty"));
    service.PlaySound("click", 1);
    service.PlaySound("theme", 1);
    EXPECT_EQ(audio.playCount(), 2);
}

TEST_F(AudioTest, APlayerWithoutSourceReportsItAndIsStillSwitched) {
    data->_template = [](engine::GameObject& parent) {
        return engine::GameObject::Create("Mute", &parent)->AddComponent<SoundItem>();
    };
    auto& service = ServiceAudio::Instance();
    service.InitSoundsData(data.get(), container);
    // Switched off before any player exists, so the new player must pick up the current switch
    // when it is made, even though its Play fails.
    service.SetIsSound(false);
    service.PlaySound("click", 1);
    EXPECT_TRUE(Logged(LogType::ERROR, "SoundItem.Play", "Audio source is null"));
    EXPECT_FALSE(Player("click")->gameObject()->activeSelf());
}

TEST_F(AudioTest, DestroyedPlayersAndContainerAreForgotten) {
    auto& service = ServiceAudio::Instance();
    service.InitSoundsData(data.get(), container);
    service.PlaySound("click", 1);
    engine::Destroy(Player("click")->gameObject());
    Step(1);
    // The lookup must give null here, not a pointer to the destroyed player.
    EXPECT_EQ(service.FindItem("click"), nullptr);
    service.PlaySound("click", 1);  // a new player
    ASSERT_NE(service.FindItem("click"), nullptr);

    // The player made above is a child of the container and goes with it. The sound set stays
    // registered, so the next failure names the container and not a missing id.
    engine::Destroy(container);
    Step(1);
    EXPECT_EQ(service.FindItem("click"), nullptr);
    service.PlaySound("click", 1);  // nowhere to put a player: reported, nothing made
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAudio.PlaySound",
                       "Fail play sounds click -> no sound container"));
}

}  // namespace
