// Rewarded videos: placements by name, reload after every close, the availability events, and
// the callback contract show by show; the reward button that follows one placement.
#include "framework/ads/VideoRewardAdHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/RewardButtonView.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

using org::velmora::framework::items::RewardButtonView;

class VideoRewardTest : public gmtest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        data.Banner.IsAvailable = false;
        data.Insterstitial.IsAvailable = false;
    }
    // Records every availability event as "name:0/1".
    void Follow() {
        Ads().OnRefreshVideoReward.Add(this, [this](std::string name, bool available) {
            events.push_back(name + (available ? ":1" : ":0"));
        });
    }
    // A show whose callbacks append "<tag>.complete" or "<tag>.fail" to `calls`.
    void Show(const std::string& name, const std::string& tag) {
        Ads().ShowVideoRewarded(
            name, [this, tag] { calls.push_back(tag + ".complete"); },
            [this, tag] { calls.push_back(tag + ".fail"); });
    }

    std::vector<std::string> events;
    std::vector<std::string> calls;
};

TEST_F(VideoRewardTest, EveryPlacementIsRequestedByName) {
    Started();
    EXPECT_EQ(sdk->rewarded.size(), 2u);
    EXPECT_EQ(Rewarded("lamps-android").loads.size(), 1u);
    EXPECT_EQ(Rewarded("unlock-android").loads.size(), 1u);
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.RequestRewarded", "for name = Lamps"));
    EXPECT_FALSE(Ads().IsRewardAvailable("Lamps"));
    Follow();
    Rewarded("lamps-android").FireLoaded();
    EXPECT_TRUE(Ads().IsRewardAvailable("Lamps"));
    EXPECT_FALSE(Ads().IsRewardAvailable("UnlockLevel"));
    EXPECT_EQ(events, (std::vector<std::string>{"Lamps:1"}));
    EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.RewardOnAdLoaded", "id = 'Lamps'"));
}

TEST_F(VideoRewardTest, SameNameTwiceUsesTheFirstIdAndHoldsOneAd) {
    data.Reward.Ads = {Unit("Lamps", "first-id", ""), Unit("Lamps", "second-id", "")};
    Started();
    EXPECT_EQ(sdk->RewardedCount("first-id"), 2);
    EXPECT_EQ(sdk->RewardedCount("second-id"), 0);
    // The first ad was released when the second replaced it, so it reports nothing.
    EXPECT_TRUE(sdk->rewarded[0]->destroyed);
    EXPECT_EQ(sdk->rewarded[0]->Subscribers(), 0);
    EXPECT_EQ(Ads().videoRewardAdHelper()->AdFor("Lamps"), sdk->rewarded[1].get());
}

TEST_F(VideoRewardTest, WatchedToTheEndCompletesOnceAndReloads) {
    Started();
    Follow();
    auto& first = Rewarded("lamps-android");
    first.FireLoaded();
    Show("Lamps", "a");
    EXPECT_EQ(first.shows, 1);
    EXPECT_TRUE(Logged(LogType::SUCCESS, "VideoRewardAdHelper.Show", "show 'Lamps'"));
    first.FireOpening();
    first.FireReward();
    EXPECT_TRUE(calls.empty()) << "nothing before the close";
    first.FireClosed();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.complete"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Lamps:1", "Lamps:0", "Lamps:0"}));

    // A new ad loads under the same name; the old one is detached and destroyed.
    EXPECT_TRUE(first.destroyed);
    EXPECT_EQ(first.Subscribers(), 0);
    ASSERT_EQ(sdk->RewardedCount("lamps-android"), 2);
    auto& second = Rewarded("lamps-android");
    EXPECT_NE(&second, &first);
    second.FireLoaded();
    EXPECT_EQ(events.back(), "Lamps:1");

    // A reward reported after the close changes nothing for that show.
    first.FireReward();
    first.FireClosed();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(VideoRewardTest, ClosedEarlyFailsOnce) {
    Started();
    auto& ad = Rewarded("lamps-android");
    ad.FireLoaded();
    Show("Lamps", "a");
    ad.FireOpening();
    ad.FireClosed();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fail"}));
    // The next show's closed event has no pair left from this one.
    Rewarded("lamps-android").FireClosed();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(VideoRewardTest, ShowWithoutALoadedAdFailsAtOnce) {
    Started();
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {"Lamps", "not loaded 'Lamps'"},  // still loading
        {"Coins", "Fail show ad = 'Coins' -> id not in rewardedAdsMap"},
    };
    for (const auto& c : cases) {
        calls.clear();
        Show(c.name, "a");
        EXPECT_EQ(calls, (std::vector<std::string>{"a.fail"})) << c.name;
        EXPECT_TRUE(Logged(LogType::ERROR, "VideoRewardAdHelper.Show", c.message)) << c.name;
    }
    // The pair was cleared: a later close of the placement calls nothing.
    calls.clear();
    Rewarded("lamps-android").FireClosed();
    EXPECT_TRUE(calls.empty());
}

TEST_F(VideoRewardTest, FailedLoadStaysUnavailableUntilAClose) {
    Started();
    Follow();
    auto& ad = Rewarded("unlock-android");
    ad.FireFailedToLoad("no fill");
    EXPECT_TRUE(Logged(LogType::ERROR, "VideoRewardAdHelper.RewardOnAdFailedToLoad",
                       "name = 'UnlockLevel' with message: no fill"));
    EXPECT_EQ(events, (std::vector<std::string>{"UnlockLevel:0"}));
    EXPECT_EQ(sdk->RewardedCount("unlock-android"), 1) << "no retry";
    Show("UnlockLevel", "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fail"}));
}

TEST_F(VideoRewardTest, FailedToShowKeepsThePairForALaterClose) {
    Started();
    auto& ad = Rewarded("lamps-android");
    ad.FireLoaded();
    Show("Lamps", "a");
    ad.FireFailedToShow("busy");
    EXPECT_TRUE(Logged(LogType::ERROR, "VideoRewardAdHelper.RewardOnAdFailedToShow",
                       "name = 'Lamps' with error = busy"));
    EXPECT_TRUE(calls.empty());
    ad.FireClosed();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fail"}));
}

TEST_F(VideoRewardTest, SecondShowReplacesThePair) {
    Started();
    auto& lamps = Rewarded("lamps-android");
    lamps.FireLoaded();
    Show("Lamps", "first");
    lamps.FireOpening();
    // The second show cannot play: it fails at once and clears the pair, so the first show's
    // reward and close call nothing.
    Show("UnlockLevel", "second");
    EXPECT_EQ(calls, (std::vector<std::string>{"second.fail"}));
    lamps.FireReward();
    lamps.FireClosed();
    EXPECT_EQ(calls, (std::vector<std::string>{"second.fail"}));

    // A second show that does play takes over the first one's close.
    auto& again = Rewarded("lamps-android");
    auto& unlock = Rewarded("unlock-android");
    again.FireLoaded();
    unlock.FireLoaded();
    Show("Lamps", "third");
    Show("UnlockLevel", "fourth");
    again.FireReward();  // the flag was cleared by the fourth show and is set again here
    again.FireClosed();
    EXPECT_EQ(calls.back(), "fourth.complete");
    unlock.FireClosed();
    EXPECT_EQ(calls.size(), 2u) << "the third pair is never called";
}

TEST_F(VideoRewardTest, RewardButtonFollowsItsPlacementOnly) {
    Started();
    auto* go = engine::GameObject::Create("Unlock");
    auto* button = go->AddComponent<engine::Button>();
    auto* view = go->AddComponent<RewardButtonView>();
    int completes = 0, fails = 0;
    view->Init("UnlockLevel", [&] { ++completes; }, [&] { ++fails; });
    EXPECT_FALSE(button->interactable()) << "nothing loaded yet";

    Rewarded("lamps-android").FireLoaded();
    EXPECT_FALSE(button->interactable()) << "another placement's load";
    auto& unlock = Rewarded("unlock-android");
    unlock.FireLoaded();
    EXPECT_TRUE(button->interactable());

    button->Press();
    EXPECT_EQ(unlock.shows, 1);
    EXPECT_TRUE(button->interactable()) << "the click does not disable";
    unlock.FireOpening();
    EXPECT_FALSE(button->interactable());
    unlock.FireReward();
    unlock.FireClosed();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);

    // Pressed while nothing is loaded: the fail callback runs at once.
    button->SetInteractable(true);
    button->Press();
    EXPECT_EQ(fails, 1);

    // A button destroyed during a show is not called back.
    auto& next = Rewarded("unlock-android");
    next.FireLoaded();
    button->Press();
    engine::Destroy(go);
    Step(1);
    next.FireReward();
    next.FireClosed();
    EXPECT_EQ(completes, 1);
}

TEST_F(VideoRewardTest, RewardButtonWithoutAHelperStaysDisabled) {
    data.Reward.IsAvailable = false;
    Started();
    auto* go = engine::GameObject::Create("Lamps");
    auto* button = go->AddComponent<engine::Button>();
    auto* view = go->AddComponent<RewardButtonView>();
    view->Init("Lamps", nullptr, nullptr);
    EXPECT_FALSE(button->interactable());
}

}  // namespace
