// The debug console's test panels: one button per configured placement, buttons that follow
// their video, the banner buttons, and every vibration type.
#include "framework/test/TestPanelsPrefab.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/test/TestAdButtonItem.h"
#include "framework/test/TestPanelAds.h"
#include "framework/test/TestPanelSoundVibro.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

using org::velmora::framework::test::BuildTestPanelAds;
using org::velmora::framework::test::BuildTestPanelSoundVibro;
using org::velmora::framework::test::TestAdButtonItem;
using org::velmora::framework::test::TestPanelAds;

// Builds the debug panels from their prefabs inside the ads fixture and clicks them as a tester
// would, then checks the mock ad SDK, the recorded haptics or the log. The ads tests differ in
// whether Started() runs before MakeAdsPanel(): with it the placement buttons appear, without it
// none is shown. Presses go through the engine Button where the wiring itself is under test, and
// straight to the panel's Click methods for the banner.
class TestPanelsTest : public gmtest::AdsFixture {
protected:
    // The panel's button lists are read only after one frame has run. A test that wants configured
    // placements calls Started() before this.
    TestPanelAds* MakeAdsPanel() {
        auto* area = engine::GameObject::Create("Area");
        auto* panel = BuildTestPanelAds(*area)->GetComponent<TestPanelAds>();
        Step(1);
        return panel;
    }
    // Inactive buttons are skipped and list order is kept, so an empty result means nothing is
    // visible, not that the list itself is empty.
    static std::vector<std::string> Shown(const std::vector<TestAdButtonItem*>& buttons) {
        std::vector<std::string> out;
        for (auto* b : buttons)
            if (b->gameObject()->activeSelf()) out.push_back(b->label->text());
        return out;
    }
};

// With no Started() call, the banner clicks still reach ServiceAds, which logs an error naming the
// called method.
TEST_F(TestPanelsTest, WithoutAnAdsConfigurationOnlyTheBannerButtonsLog) {
    auto* panel = MakeAdsPanel();
    EXPECT_TRUE(Shown(panel->_buttonsReward).empty());
    EXPECT_TRUE(Shown(panel->_buttonsInterstitial).empty());
    panel->ClickShowBanner();
    panel->ClickBannerToTop();
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.ShowBanner", "_bannerAdHelper is null"));
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceAds.BannerToTop", "_bannerAdHelper is null"));
}

TEST_F(TestPanelsTest, PlacementButtonsFollowTheConfiguration) {
    Started();
    auto* panel = MakeAdsPanel();
    // Order counts here: index 1, UnlockLevel, is the button pressed below, and its video is
    // unlock-android.
    EXPECT_EQ(Shown(panel->_buttonsReward), (std::vector<std::string>{"Lamps", "UnlockLevel"}));
    EXPECT_EQ(Shown(panel->_buttonsInterstitial), (std::vector<std::string>{"Interstitial"}));

    // A reward button is pressable only once its placement has a video.
    auto* unlock = panel->_buttonsReward[1]->GetComponent<engine::Button>();
    EXPECT_FALSE(unlock->interactable());
    Rewarded("lamps-android").FireLoaded();
    // Another placement's video has loaded, which must not enable this button.
    EXPECT_FALSE(unlock->interactable());
    auto& video = Rewarded("unlock-android");
    video.FireLoaded();
    EXPECT_TRUE(unlock->interactable());
    unlock->Press();
    EXPECT_EQ(video.shows, 1) << "one show per click";

    // The interstitial button shows the interstitial by the placement's name.
    sdk->interstitials[0]->loaded = true;
    // The loaded flag was set directly, without firing an event, so this press works from the ad's
    // state at click time.
    panel->_buttonsInterstitial[0]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(sdk->interstitials[0]->shows, 1);
    EXPECT_TRUE(Logged(LogType::SUCCESS, "InterstitialAdHelper.Show", "show with id = Interstitial"));

    // The banner buttons move and show the banner.
    sdk->banners[0]->OnAdLoaded.Invoke();
    panel->ClickShowBanner();
    panel->ClickBannerToTop();
    EXPECT_TRUE(Ads().BannerIsTop());
    // The height is 150 while the banner is showing and falls to 0 once it is hidden.
    EXPECT_EQ(Ads().GetBannerHeight(), 150);
    panel->ClickHideBanner();
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
}

// The item is created without a placement being bound to it, so a click has to end in a log entry
// instead of reading null data.
TEST_F(TestPanelsTest, UnboundPlacementButtonLogs) {
    auto* go = engine::GameObject::Create("Item");
    go->AddComponent<engine::Button>();
    auto* item = go->AddComponent<TestAdButtonItem>();
    Step(1);
    item->OnClick();
    EXPECT_TRUE(Logged(LogType::ERROR, "TestAdButtonItem.OnClick", "data is null"));
}

TEST_F(TestPanelsTest, VibrationButtonsPlayEveryTypeAndTheSwitchFlipsHaptics) {
    auto* area = engine::GameObject::Create("Area");
    auto* panel = BuildTestPanelSoundVibro(*area);
    Step(1);
    const char* names[] = {"WARNING", "FAILURE", "SUCCESS", "LIGHT",    "MEDIUM",
                           "HEAVY",   "DEFAULT", "VIBRATE", "SELECTION"};
    // Buttons are found by object name, and the press order here fixes the order expected in the
    // recording.
    for (const char* name : names) panel->Find(name)->GetComponent<engine::Button>()->Press();
    using P = engine::HapticPattern;
    // Comparing the whole sequence also catches a button wired twice or to a neighbour's pattern.
    EXPECT_EQ(haptics->played(),
              (std::vector<P>{P::NotificationWarning, P::NotificationFailure, P::NotificationSuccess,
                              P::LightImpact, P::MediumImpact, P::HeavyImpact, P::Default,
                              P::Vibrate, P::Selection}));

    // Off, with its light impact swallowed; on again, and the impact is felt.
    auto* onOff = panel->Find("OnOff")->GetComponent<engine::Button>();
    // The button toggles, so the checks below hold only if haptics start switched on.
    ASSERT_TRUE(haptics->HapticsActive());
    onOff->Press();
    EXPECT_FALSE(haptics->HapticsActive());
    EXPECT_EQ(haptics->played().size(), 9u);
    onOff->Press();
    EXPECT_TRUE(haptics->HapticsActive());
    ASSERT_EQ(haptics->played().size(), 10u);
    EXPECT_EQ(haptics->played().back(), P::LightImpact);
}

}  // namespace
