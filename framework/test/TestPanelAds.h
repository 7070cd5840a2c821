// The debug console's ads panel: one button per configured interstitial and rewarded placement,
// and the banner's show, hide, top and bottom.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace org::velmora::framework::test {

class TestAdButtonItem;

class TestPanelAds : public engine::Component {
public:
    // Scene-set: the placement buttons, at least as many as the configuration lists.
    std::vector<TestAdButtonItem*> _buttonsInterstitial;
    std::vector<TestAdButtonItem*> _buttonsReward;

    void ClickShowBanner();
    void ClickHideBanner();
    void ClickBannerToTop();
    void ClickBannerToBottom();

protected:
    void Start() override;
};

}  // namespace org::velmora::framework::test
