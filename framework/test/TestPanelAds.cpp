// The ads test panel.
#include "framework/test/TestPanelAds.h"

#include "engine/core/GameObject.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"
#include "framework/test/TestAdButtonItem.h"

namespace org::velmora::framework::test {

using services::ServiceAds;

namespace {
// Shows one button per placement, in order; the rest stay hidden.
void Fill(const std::vector<TestAdButtonItem*>& buttons, const std::vector<AdIdData>& units,
          const char* list) {
    // Hiding everything first means buttons beyond the last placement need no further step. Empty
    // slots are skipped.
    for (auto* button : buttons)
        if (button) button->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // With three placements and two buttons, the first two are shown, then one error is logged
        // and filling ends. An empty slot ends it the same way, even when later slots hold
        // buttons.
        if (i >= buttons.size() || !buttons[i]) {
            debug::Log::E("TestPanelAds.Start",
                          std::string("more ") + list + " placements than buttons");
            return;
        }
        // The button keeps this address, so the placement list must stay in place while the button
        // is used. Binding comes before showing, so the label is set by then.
        buttons[i]->Init(&units[i]);
        buttons[i]->gameObject()->SetActive(true);
    }
}
}  // namespace

void TestPanelAds::Start() {
    // HasInstance is asked first, so Instance() is reached only when the service exists.
    if (!ServiceAds::HasInstance() || !ServiceAds::Instance().Data()) {
        // Without a configuration no placement exists: every placement button stays hidden.
        for (auto* button : _buttonsReward)
            if (button) button->gameObject()->SetActive(false);
        for (auto* button : _buttonsInterstitial)
            if (button) button->gameObject()->SetActive(false);
        return;
    }
    // A reference, not a copy: the buttons keep pointers into this configuration after Start
    // returns.
    const AdsData& data = *ServiceAds::Instance().Data();
    Fill(_buttonsReward, data.Reward.Ads, "rewarded");
    Fill(_buttonsInterstitial, data.Insterstitial.Ads, "interstitial");
}

void TestPanelAds::ClickShowBanner() {
    ServiceAds::Instance().ShowBanner();
}
void TestPanelAds::ClickHideBanner() {
    ServiceAds::Instance().HideBanner();
}
void TestPanelAds::ClickBannerToTop() {
    ServiceAds::Instance().BannerToTop();
}
void TestPanelAds::ClickBannerToBottom() {
    ServiceAds::Instance().BannerToBottom();
}

}  // namespace org::velmora::framework::test
