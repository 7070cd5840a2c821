// The advertising service's banner and interstitial: the refresh sequence, the banner height,
// the errors of a missing helper, plain requests in test mode, and an interstitial that is shown
// only once loaded and reloaded after each show.
#include "framework/ads/ServiceAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/DemoAdsView.h"
#include "framework/debug/DebugConsolePrefab.h"
#include "framework/debug/DebugView.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

// Drives the advertising service against a recording SDK and checks what reaches the SDK, the log
// and the subscribers. A test first edits the fixture's configuration, then calls Started(), and
// after that either calls the service as the game would or raises SDK events by hand. Height and
// edge are sampled inside the refresh event, so the vectors hold what a subscriber reads at each
// raise, in order. Follow() runs after Started(), so anything raised during the start is not in
// them.
class ServiceAdsTest : public gmtest::AdsFixture {
protected:
    // Counts OnRefreshBanner and records the height and edge subscribers would read.
    void Follow() {
        // Reading the getters inside the handler, not after the call, is what catches a service
        // that raises the event before it has updated its state.
        Ads().OnRefreshBanner.Add(this, [this] {
            heights.push_back(Ads().GetBannerHeight());
            tops.push_back(Ads().BannerIsTop());
        });
    }
    engine::RecordingAds::Banner& Banner() { return *sdk->banners.at(0); }

    std::vector<float> heights;
    std::vector<bool> tops;
};

TEST_F(ServiceAdsTest, BannerRefreshSequenceAndHeight) {
    Started();
    Follow();
    // Banner() takes element 0, so the test has to stop here if no banner was made.
    ASSERT_EQ(sdk->banners.size(), 1u);
    // Desktop is not Android: the other platform's id, bottom edge, smart size, plain request.
    EXPECT_EQ(Banner().unitId, "banner-ios");
    EXPECT_EQ(Banner().position, engine::AdPosition::Bottom);
    ASSERT_EQ(Banner().loads.size(), 1u);
    EXPECT_FALSE(Banner().loads[0].IsTestRequest());
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.RequestBanner", "with id = Banner"));

    // Before the first load: show is refused, nothing is raised, the height is 0.
    Ads().ShowBanner();
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.ShowBanner", "_bannerIsLoaded = false"));
    EXPECT_TRUE(heights.empty());
    EXPECT_EQ(Ads().GetBannerHeight(), 0);

    // A load raises twice (loaded, then the automatic hide) and the banner stays hidden.
    Banner().OnAdLoaded.Invoke();
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceAds.HandlerOnAdLoaded", "banner is loaded"));
    // Both samples are 0 although the ad has just loaded: the height counts only while the banner
    // is shown.
    EXPECT_EQ(heights, (std::vector<float>{0, 0}));
    EXPECT_EQ(Banner().calls, (std::vector<std::string>{"hide"}));

    Ads().ShowBanner();
    EXPECT_EQ(heights.back(), 150);
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.GetBannerHeight", "height = 150"));
    Ads().HideBanner();
    EXPECT_EQ(heights.back(), 0);

    // A later load (a refresh) hides a shown banner again.
    Ads().ShowBanner();
    Banner().OnAdLoaded.Invoke();
    // In order: 0, 0 from the first load, 150 from the show, 0 from the hide, 150 from the second
    // show, then 150 and 0 from the refresh. The sixth value is 150 because the loaded event is
    // raised while the banner is still up, and only then does the automatic hide bring it to 0.
    EXPECT_EQ(heights, (std::vector<float>{0, 0, 150, 0, 150, 150, 0}));
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
}

TEST_F(ServiceAdsTest, BannerMovesBeforeItLoaded) {
    Started();
    Follow();
    // Moving does not need a loaded ad, unlike showing. The edge is already changed when the event
    // is raised, so the handler records true here and false after the move back.
    Ads().BannerToTop();
    EXPECT_TRUE(Ads().BannerIsTop());
    EXPECT_EQ(Banner().position, engine::AdPosition::Top);
    EXPECT_EQ(tops, (std::vector<bool>{true}));
    Ads().BannerToBottom();
    EXPECT_EQ(tops, (std::vector<bool>{true, false}));

    // A failed load is only logged: no retry, no refresh, still not showable.
    Banner().OnAdFailedToLoad.Invoke("no fill");
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.HandlerOnAdFailedToLoad", "no fill"));
    EXPECT_EQ(Banner().loads.size(), 1u);
    EXPECT_EQ(tops.size(), 2u);
    Banner().OnAdOpening.Invoke("click");
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceAds.OnAdOpening", "Banner click"));
}

TEST_F(ServiceAdsTest, MissingHelpersLogTheirErrors) {
    // The switches have to be cleared before Started(), since the start decides from them which
    // helpers exist.
    data.Banner.IsAvailable = false;
    data.Insterstitial.IsAvailable = false;
    data.Reward.IsAvailable = false;
    Started();
    EXPECT_TRUE(sdk->banners.empty());
    EXPECT_TRUE(sdk->interstitials.empty());
    EXPECT_TRUE(sdk->rewarded.empty());

    struct Case {
        const char* title;
        const char* message;
        std::function<void()> call;
    };
    bool called = false;
    // One row per command that needs a helper. Both rewarded callbacks set the same flag, so a
    // call to either of them would be noticed.
    const Case cases[] = {
        {"ServiceAds.ShowBanner", "_bannerAdHelper is null", [&] { Ads().ShowBanner(); }},
        {"ServiceAds.HideBanner", "_bannerAdHelper is null", [&] { Ads().HideBanner(); }},
        {"ServiceAds.BannerToTop", "_bannerAdHelper is null", [&] { Ads().BannerToTop(); }},
        {"ServiceAds.BannerToBottom", "_bannerAdHelper is null", [&] { Ads().BannerToBottom(); }},
        {"ServiceAds.ShowInterstitial", "_interstitialAdHelper is null",
         [&] { Ads().ShowInterstitial("Interstitial"); }},
        {"ServiceAds.ShowVideoRewarded", "_videoRewardAdHelper is null",
         [&] {
             Ads().ShowVideoRewarded(
                 "Lamps", [&] { called = true; }, [&] { called = true; });
         }},
    };
    for (const auto& c : cases) {
        // An empty log before each call means a match can only come from that call.
        Log::Logs.clear();
        c.call();
        EXPECT_TRUE(Logged(LogType::ERROR, c.title, c.message)) << c.title;
    }
    EXPECT_FALSE(called) << "no callback without a rewarded helper";
    // The getters still answer without a helper, with 0 or false, so callers need not check for
    // one first.
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
    EXPECT_FALSE(Ads().BannerIsTop());
    EXPECT_FALSE(Ads().IsRewardAvailable("Lamps"));
}

TEST_F(ServiceAdsTest, InterstitialShowsOnlyWhenLoadedAndReloads) {
    Started();
    ASSERT_EQ(sdk->interstitials.size(), 1u);
    EXPECT_EQ(sdk->interstitials[0]->unitId, "inter-android") << "the Android id everywhere";

    Ads().ShowInterstitial("Interstitial");
    EXPECT_TRUE(Logged(LogType::ERROR, "InterstitialAdHelper.Show", "not loaded"));
    EXPECT_EQ(sdk->interstitials.size(), 1u) << "no new request";
    EXPECT_EQ(sdk->interstitials[0]->shows, 0);

    // Only the ad's own flag changes and no event is raised, so the helper must ask the ad at the
    // time of the show.
    sdk->interstitials[0]->loaded = true;
    // The name does not select the ad. It ends up in the log line, and the single interstitial is
    // shown whatever is passed.
    Ads().ShowInterstitial("anything");
    EXPECT_TRUE(Logged(LogType::SUCCESS, "InterstitialAdHelper.Show", "show with id = anything"));
    EXPECT_EQ(sdk->interstitials[0]->shows, 1);
    ASSERT_EQ(sdk->interstitials.size(), 2u) << "a fresh one loads at once";

    // The next show waits for the new load.
    Log::Logs.clear();
    // The used ad still has its loaded flag set, so the refusal shows that the helper has already
    // switched to the second ad.
    Ads().ShowInterstitial("Interstitial");
    EXPECT_TRUE(Logged(LogType::ERROR, "InterstitialAdHelper.Show", "not loaded"));
    sdk->interstitials[1]->loaded = true;
    Ads().ShowInterstitial("Interstitial");
    EXPECT_EQ(sdk->interstitials[1]->shows, 1);
}

TEST_F(ServiceAdsTest, TestModeRegistersTheDeviceOnlyForRewardedRequests) {
    // Requests are built during the start, so the test flag and the device identifier must both be
    // in place before it.
    data.IsTest = true;
    device->deviceIdentifier = "abc123def";
    Started();
    EXPECT_TRUE(Logged(LogType::DEBUG, "ServiceAds.Init", "is test = True"));
    EXPECT_FALSE(sdk->banners[0]->loads[0].IsTestRequest());
    EXPECT_FALSE(sdk->interstitials[0]->loads[0].IsTestRequest());
    const auto& request = Rewarded("lamps-android").loads.at(0);
    // The identifier is registered in upper case: "abc123def" becomes "ABC123DEF".
    EXPECT_EQ(request.testDevices(), (std::vector<std::string>{"ABC123DEF"}));
    EXPECT_TRUE(Logged(LogType::DEBUG, "BaseAdHelper.CreateAdRequest", "test device = ABC123DEF"));
}

TEST_F(ServiceAdsTest, EmptyUnitIdsAreLoggedAndStillRequested) {
    // These are the ids read on this platform: the iOS one for the banner, the Android ones for
    // the other two. Blanking the opposite fields would not reach the error branches.
    data.Banner.Ads[0].IdIOS = "";
    data.Insterstitial.Ads[0].IdAndroid = "";
    data.Reward.Ads[0].IdAndroid = "";
    Started();
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.RequestBanner", "BannerId is null or empty"));
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.RequestInterstitial",
                       "InsterstitialId is null or empty"));
    EXPECT_TRUE(
        Logged(LogType::ERROR, "ServiceAds.RequestRewarded", "VideoRewardId is null or empty"));
    EXPECT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->interstitials.size(), 1u);
    // The rewarded placement without an id gets no ad; the other one does.
    EXPECT_EQ(sdk->rewarded.size(), 1u);
    EXPECT_FALSE(Ads().videoRewardAdHelper()->HasEntry("Lamps"));
}

TEST_F(ServiceAdsTest, ConfigurationWithoutUnitsDoesNotCrash) {
    // The units are removed but the formats stay available, so the helpers exist. That is why the
    // errors below speak of an ad that is not loaded and not of a null helper.
    data.Banner.Ads.clear();
    data.Insterstitial.Ads.clear();
    Started();
    EXPECT_TRUE(sdk->banners.empty());
    Ads().ShowBanner();
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.ShowBanner", "_bannerIsLoaded = false"));
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
    Ads().ShowInterstitial("Interstitial");
    EXPECT_TRUE(Logged(LogType::ERROR, "InterstitialAdHelper.Show", "not loaded"));
}

// The demo ads' banner and cards stand over the debug console, as a phone's ad views stand over
// the whole application: a card fired from the console's ads panel shows its close button.
TEST_F(ServiceAdsTest, DemoAdsDrawOverTheDebugConsole) {
    auto* console = org::velmora::framework::debug::CreateDebugConsole();
    auto* canvas = console->gameObject()->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(org::velmora::framework::services::ads::DemoAdsView::SORTING_ORDER,
              canvas->sortingOrder());
}

}  // namespace
