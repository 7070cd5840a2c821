// The desktop's demo ads: loads after their latency on the ticked clock, failures for marked and
// empty unit ids, the rewarded video's countdown, reward and close, the interstitial's late close
// button, and smart-banner heights.
#include "engine/platform/DemoAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace {

using engine::DemoAds;

// Records a rewarded ad's events in order.
struct Events {
    std::vector<std::string> seen;
    void Watch(engine::IRewardedAd& ad) {
        ad.OnAdLoaded.Add(this, [this] { seen.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add(this, [this](std::string m) { seen.push_back("failed: " + m); });
        ad.OnAdOpening.Add(this, [this] { seen.push_back("opening"); });
        ad.OnAdFailedToShow.Add(this,
                                [this](std::string m) { seen.push_back("not shown: " + m); });
        ad.OnUserEarnedReward.Add(this, [this](engine::AdReward) { seen.push_back("reward"); });
        ad.OnAdClosed.Add(this, [this] { seen.push_back("closed"); });
    }
};

void Advance(DemoAds& sdk, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) sdk.Tick(step);
}

// A rewarded "demo" ad of its own demo network, its events recorded from the start.
class DemoVideo : public ::testing::Test {
protected:
    DemoVideo() { events.Watch(*ad); }
    // Loads the ad, lets its latency pass and shows it.
    void LoadAndShow() {
        ad->LoadAd({});
        Advance(sdk, 1);
        ad->Show();
    }

    DemoAds sdk;
    std::shared_ptr<engine::IRewardedAd> ad = sdk.CreateRewardedAd("demo");
    Events events;
};

TEST(DemoAds, LoadsAfterTheirLatencyAndMarkedUnitsFail) {
    DemoAds sdk;
    struct Case {
        std::string unit;
        std::string outcome;
    };
    const Case cases[] = {
        {"demo-lamps", "loaded"},
        {"fail-lamps", "failed: Demo ad: no fill for ad unit 'fail-lamps'"},
        {"", "failed: Demo ad: the ad unit id is empty"},
    };
    for (const auto& c : cases) {
        auto ad = sdk.CreateRewardedAd(c.unit);
        Events events;
        events.Watch(*ad);
        ad->LoadAd(engine::AdRequest::Builder().Build());
        EXPECT_TRUE(sdk.Busy());
        Advance(sdk, 0.9f);
        EXPECT_TRUE(events.seen.empty()) << c.unit << ": nothing before a second";
        Advance(sdk, 0.1f);
        EXPECT_EQ(events.seen, (std::vector<std::string>{c.outcome})) << c.unit;
        EXPECT_EQ(ad->IsLoaded(), c.outcome == "loaded");
    }
    EXPECT_FALSE(sdk.Busy());
}

TEST_F(DemoVideo, VideoWatchedToTheEndRewardsThenCloses) {
    LoadAndShow();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    EXPECT_EQ(sdk.card().kind, DemoAds::CardKind::Rewarded);
    sdk.Tick(0.1f);  // opens on the next frame; the countdown starts there
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_EQ(sdk.VideoSecondsLeft(), 5);
    Advance(sdk, 2.5f);
    EXPECT_EQ(sdk.VideoSecondsLeft(), 3);
    EXPECT_NEAR(sdk.VideoProgress(), 0.5f, 1e-3f);
    Advance(sdk, 2.5f);
    EXPECT_EQ(events.seen.back(), "reward");
    EXPECT_EQ(sdk.VideoSecondsLeft(), 0);
    Advance(sdk, 0.8f);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_EQ(sdk.card().kind, DemoAds::CardKind::None);
}

TEST_F(DemoVideo, VideoClosedEarlyGrantsNothing) {
    LoadAndShow();
    sdk.CloseCard();  // not open yet: the close button is not there
    EXPECT_EQ(sdk.card().kind, DemoAds::CardKind::Rewarded);
    Advance(sdk, 3);
    sdk.CloseCard();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
    Advance(sdk, 5);
    EXPECT_EQ(events.seen.size(), 3u);
}

TEST_F(DemoVideo, ShowingWhatIsNotLoadedFailsOnTheNextTick) {
    ad->Show();
    EXPECT_TRUE(events.seen.empty());
    sdk.Tick(0.01f);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"not shown: Demo ad: the ad is not loaded"}));
    EXPECT_EQ(sdk.card().kind, DemoAds::CardKind::None);
}

TEST(DemoAds, HandlerMayDropTheAdThatRaisedTheEvent) {
    DemoAds sdk;
    std::shared_ptr<engine::IRewardedAd> ad = sdk.CreateRewardedAd("demo");
    int closes = 0;
    ad->OnAdClosed.Add(&closes, [&] {
        ++closes;
        ad->Destroy();
        ad.reset();  // the SDK keeps it alive until the raise ends
    });
    ad->LoadAd({});
    Advance(sdk, 1);
    ad->Show();
    Advance(sdk, 1);
    sdk.CloseCard();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ad, nullptr);
    Advance(sdk, 1);
}

TEST(DemoAds, InterstitialCloseButtonComesAfterASecond) {
    DemoAds sdk;
    auto ad = sdk.CreateInterstitial("demo");
    ad->LoadAd({});
    EXPECT_FALSE(ad->IsLoaded());
    Advance(sdk, 1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ad.reset();  // dropped at once, as the helper does when it reloads; the card stays
    EXPECT_EQ(sdk.card().kind, DemoAds::CardKind::Interstitial);
    Advance(sdk, 0.9f);
    EXPECT_FALSE(sdk.CardCanClose());
    Advance(sdk, 0.1f);
    EXPECT_TRUE(sdk.CardCanClose());
    sdk.CloseCard();
    EXPECT_EQ(sdk.card().kind, DemoAds::CardKind::None);
}

TEST(DemoAds, BannerShowsOnceLoadedWhereItIsPlaced) {
    engine::Platform::ResetForTests();
    DemoAds sdk;
    auto banner = sdk.CreateBannerView("demo", engine::AdSize::SmartBanner, engine::AdPosition::Top);
    int loads = 0;
    banner->OnAdLoaded.Add(&loads, [&] { ++loads; });
    banner->LoadAd({});
    EXPECT_TRUE(sdk.VisibleBanners().empty());
    Advance(sdk, 1);
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(sdk.VisibleBanners().size(), 1u);
    EXPECT_EQ(sdk.VisibleBanners()[0].position, engine::AdPosition::Top);
    banner->Hide();
    EXPECT_TRUE(sdk.VisibleBanners().empty());
    banner->SetPosition(engine::AdPosition::Bottom);
    banner->Show();
    EXPECT_EQ(sdk.VisibleBanners()[0].position, engine::AdPosition::Bottom);
    engine::Platform::ResetForTests();
}

TEST(DemoAds, SmartBannerHeightFollowsTheScreen) {
    struct Case {
        int w, h;
        float height;
    };
    const Case cases[] = {
        {540, 960, 75},     // 640 units tall: 50 units of 1.5 px
        {1080, 1920, 150},  // the same at 3 px a unit
        {1280, 720, 64},    // landscape, 360 units tall: 32 units of 2 px
        {1440, 3200, 360},  // 889 units tall: 90 units of 4 px
        {0, 960, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DemoAds::SmartBannerHeight(c.w, c.h), c.height) << c.w << "x" << c.h;
}

}  // namespace
