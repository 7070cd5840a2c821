// The play clock in a running play scene: what stops it (pause menu, background, leaving the
// screen, the win), what it keeps across leaving, and the win menu's time and best time.
#include "play/menus/PlayTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/ServiceAds.h"
#include "framework/bootstrap/AdsData.h"
#include "framework/bootstrap/LocalizationsDataLoader.h"
#include "framework/menus/MenusController.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/ServiceLocalization.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "play/board/GameplayController.h"
#include "play/menus/PauseMenu.h"
#include "play/menus/PlayMenu.h"
#include "play/menus/WinMenu.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestFolder.h"

namespace {

using org::velmora::framework::scene::SceneLoader;
using org::velmora::framework::template_::game::controllers::MenusController;
using namespace org::velmora::gridmark::view::menus;

// Fixture that runs the real play scene frame by frame and reads the puzzle's time from
// GameStatistics. Tests call Open() first, because it fills the menu and timer pointers that the
// other steps use. The "dot" puzzle is solved by a single mark, so a win can be produced at a
// chosen second.
class PlayTimerTest : public gmtest::GameFixture {
protected:
    PlayTimerTest() : GameFixture("play-timer") {}

    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        auto texts = org::velmora::framework::LocalizationsDataLoader::LoadDefault(&error);
        ASSERT_TRUE(texts) << error;
        org::velmora::framework::services::ServiceLocalization::Instance().Init(texts);
    }

    void AddScenes() override {
        // Row by row, "000010000" has its one filled cell at index 4, which is row 1, column 1:
        // the cell Solve() marks.
        gmtest::AddBootScene(game, {{"dot", 3, 3, "000010000"}});
        game.AddScene("scenes/MainMenu.scene", [](engine::Scene& s) { s.CreateRoot("Menu"); });
        gmtest::AddPlayScenes(game);
    }

    void UntilSwitched() { gmtest::UntilSwitched(game); }
    // Also used to come back after leaving. The pointers are looked up again on each call, so they
    // belong to the scene just opened and not to the one before it.
    void Open() {
        ASSERT_NE(gmtest::OpenPlay(game, "dot"), nullptr);
        menus = MenusController::Instance();
        ASSERT_NE(menus, nullptr);
        play = dynamic_cast<PlayMenu*>(menus->Find(typeid(PlayMenu)));
        pause = dynamic_cast<PauseMenu*>(menus->Find(typeid(PauseMenu)));
        win = dynamic_cast<WinMenu*>(menus->Find(typeid(WinMenu)));
        timer = engine::World::FindObjectOfType<PlayTimer>();
        ASSERT_TRUE(play && pause && win && timer);
    }
    // Reads the statistics and not the timer object, so it also works while another scene is
    // active.
    double Seconds() const { return GameStatistics::Instance().TimeOf("dot"); }
    // Seconds of play: whole frames at 60 per second.
    void Play(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    std::string ClockText() const {
        return timer->gameObject()->Find("Text")->GetComponent<engine::Text>()->text();
    }
    // One mark completes the picture, then 120 frames give the win two seconds to play out.
    void Solve() {
        GameplayController::Instance->ChangeValue(1, 1, 1);
        Step(120);  // the win sequence and the menu's delay
    }

    MenusController* menus = nullptr;
    PlayMenu* play = nullptr;
    PauseMenu* pause = nullptr;
    WinMenu* win = nullptr;
    PlayTimer* timer = nullptr;
};

TEST_F(PlayTimerTest, CountsOnlyWhilePlayingAndNotPausedNorInTheBackground) {
    Open();
    // Opening the scene may already have counted some frames, so the checks below use differences
    // from this value.
    const double start = Seconds();
    Play(10);
    EXPECT_NEAR(Seconds() - start, 10, 0.05);
    // The number is not padded, so this comparison holds for times from 10 to 59 seconds.
    EXPECT_EQ(ClockText(), "00:" + std::to_string(static_cast<int>(Seconds())));

    play->_pauseBtn->Press();
    Play(30);
    EXPECT_NEAR(Seconds() - start, 10, 0.05) << "the pause menu stops the clock";
    pause->_continueBtn->Press();
    Play(5);
    // 0.4 s allows 24 frames around closing the menu, where the checks without a menu allow 3.
    EXPECT_NEAR(Seconds() - start, 15, 0.4);

    const double before = Seconds();
    engine::AppLifecycle::OnPauseChanged().Invoke(true);
    // Going to the background writes the time down at once.
    EXPECT_NEAR(GameStatistics(dataFolder / "Statistics.json").TimeOf("dot"), before, 1e-9);
    // The test keeps stepping 3600 frames here, so the clock has to hold still by itself and not
    // for lack of updates.
    Play(60);
    EXPECT_NEAR(Seconds(), before, 1e-9) << "no counting in the background";
    engine::AppLifecycle::OnPauseChanged().Invoke(false);
    Play(2);
    EXPECT_NEAR(Seconds(), before + 2, 0.05);
}

TEST_F(PlayTimerTest, LeavingThePuzzleKeepsItsTimeAndComingBackGoesOn) {
    Open();
    Play(65);
    // Read before the switch is requested. Frames that pass until the scene changes may still
    // count, hence the half second allowed below.
    const double kept = Seconds();
    SceneLoader::LoadScene("MainMenu");
    UntilSwitched();
    Play(20);
    EXPECT_NEAR(Seconds(), kept, 0.5) << "the level screen does not count";
    // A second GameStatistics built on the file shows that the time was saved, not just held in
    // memory.
    EXPECT_NEAR(GameStatistics(dataFolder / "Statistics.json").TimeOf("dot"), Seconds(), 1e-9);
    Open();
    // 65 seconds and a little more give "01:05" or slightly later, so just the minutes are
    // compared.
    EXPECT_EQ(ClockText().substr(0, 3), "01:");
    Play(3);
    EXPECT_GT(Seconds(), kept + 2.5);
}

TEST_F(PlayTimerTest, TheWinStopsTheClockAndTheWinMenuShowsTimeAndBest) {
    Open();
    Play(40);
    Solve();
    ASSERT_TRUE(win->IsShow());
    const auto best = GameStatistics::Instance().BestOf("dot");
    ASSERT_TRUE(best);
    // Accepts 39.9 to 41.1 s, which covers the 40 s played plus the frames around opening and
    // solving.
    EXPECT_NEAR(*best, 40.5, 0.6);
    EXPECT_EQ(win->_timeText->text(), "Time 00:40");
    // A first solve sets the best time without beating one: no "New best".
    EXPECT_EQ(win->_bestText->text(), "Best 00:40");
    EXPECT_FALSE(win->_newBestMark->activeSelf());
    EXPECT_EQ(ClockText(), "00:40") << "the clock stays at the solve's time, not the next attempt's";
    Play(10);
    EXPECT_DOUBLE_EQ(GameStatistics::Instance().BestOf("dot").value(), *best);
    // The solve has moved the time into the best time, and the running time is back at zero. The
    // ten seconds played behind the win menu add nothing to it.
    EXPECT_EQ(GameStatistics::Instance().TimeOf("dot"), 0);

    // A slower second solve (after a restart) keeps the first best.
    SceneLoader::LoadScene("MainMenu");
    UntilSwitched();
    // Reset after the switch has finished and before the puzzle is opened again, so the second
    // attempt starts with the mark still to be made.
    LevelsController::Instance()->GetLevelInfo("dot")->Reset();
    Open();
    Play(70);
    Solve();
    EXPECT_EQ(win->_timeText->text(), "Time 01:10");
    EXPECT_EQ(win->_bestText->text(), "Best 00:40");
    EXPECT_FALSE(win->_newBestMark->activeSelf());
}

TEST_F(PlayTimerTest, ARewardedVideoOverTheBoardIsNotCounted) {
    using org::velmora::framework::services::ServiceAds;
    auto sdk = std::make_unique<engine::RecordingAds>();
    // Ownership passes to Platform on the next line, so the plain pointer is taken first to drive
    // the video's events later.
    engine::RecordingAds* ads = sdk.get();
    engine::Platform::SetAds(std::move(sdk));
    AdsData data;
    data.Reward.IsAvailable = true;
    AdIdData lamps;
    lamps.Name = "Lamps";
    lamps.IdAndroid = "lamps-android";
    data.Reward.Ads = {lamps};
    ServiceAds::ResetInstance();
    ServiceAds::Instance().Init(&data);
    // A request for this id must already exist after Init, before anything asks to show the video.
    engine::RecordingAds::Rewarded* video = ads->LastRewarded("lamps-android");
    ASSERT_NE(video, nullptr);
    video->FireLoaded();

    Open();
    Play(2);
    const double before = Seconds();
    ServiceAds::Instance().ShowVideoRewarded("Lamps", nullptr, nullptr);
    // The events are fired by hand in the order opening, reward, closed. The five seconds stepped
    // in between stand for the video covering the board.
    video->FireOpening();
    Play(5);
    EXPECT_NEAR(Seconds(), before, 1e-9) << "the video's seconds are not the puzzle's";
    video->FireReward();
    video->FireClosed();
    Play(3);
    EXPECT_NEAR(Seconds(), before + 3, 0.05);
    // Init was given the address of the local data, so the service is dropped before that goes out
    // of scope.
    ServiceAds::ResetInstance();
}

TEST_F(PlayTimerTest, RestartTimesTheNewAttemptFromZero) {
    Open();
    Play(20);
    play->_pauseBtn->Press();
    Step(20);
    pause->_restartBtn->Press();
    Step();
    // Compared with zero and not with a start value: the 20 seconds of the first attempt must be
    // gone, leaving at most a few frames.
    EXPECT_LT(Seconds(), 0.1);
    Play(3);
    EXPECT_NEAR(Seconds(), 3, 0.4);
}

}  // namespace
