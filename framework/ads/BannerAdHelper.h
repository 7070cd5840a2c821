// The one banner: requested at start, kept hidden until asked for, movable between the edges.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/platform/Ads.h"
#include "framework/ads/BaseAdHelper.h"
#include "framework/bootstrap/BannerAdData.h"

namespace org::velmora::framework::services::ads {

class BannerAdHelper : public BaseAdHelper {
public:
    // None when the record is absent or not available; otherwise the banner is requested now.
    static std::unique_ptr<BannerAdHelper> NewInstance(const BannerAdData* data, bool isTest);
    BannerAdHelper(const BannerAdData* data, bool isTest);
    ~BannerAdHelper() override;

    void Show();
    void Hide();
    void ToTop();
    void ToBottom();
    // The banner's height in pixels while it is loaded and shown, else 0.
    float GetHeight();
    // Creates the banner view and loads it with a plain request.
    void Request();

    bool IsTop() const { return _isTop; }
    void SetIsTop(bool value) { _isTop = value; }
    bool bannerIsLoaded() const { return _bannerIsLoaded; }
    bool isBannerShow() const { return _isBannerShow; }

    // Raised after every change a screen's layout has to follow.
    engine::Event<> OnRefreshBanner;

    // Handlers of the banner view's events.
    void HandlerOnAdLoaded();
    void HandlerOnAdFailedToLoad(const std::string& message);
    void OnAdOpening(const std::string& args);
    void OnAdClosed(const std::string& args);

private:
    const BannerAdData* _data = nullptr;
    std::shared_ptr<engine::IBannerView> _bannerView;
    bool _bannerIsLoaded = false;
    bool _isBannerShow = false;
    bool _isTop = false;
};

}  // namespace org::velmora::framework::services::ads
