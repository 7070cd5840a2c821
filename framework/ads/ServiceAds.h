// The single entry point for advertisements: the banner, the interstitial and the rewarded
// videos, each through its helper, and the two events the rest of the game follows.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/ads/BannerAdHelper.h"
#include "framework/ads/InterstitialAdHelper.h"
#include "framework/ads/VideoRewardAdHelper.h"
#include "framework/bootstrap/AdsData.h"

namespace org::velmora::framework::services {

class ServiceAds {
public:
    // Made on first read, with no helpers until Init.
    static ServiceAds& Instance();
    static bool HasInstance() { return _instance != nullptr; }
    // Drops the service and its helpers (tests).
    static void ResetInstance();

    // Keeps the record and makes the helpers, which request their ads at once.
    void Init(const AdsData* adsData);
    const AdsData* Data() const { return _data; }

    void ShowBanner();
    void HideBanner();
    void BannerToTop();
    void BannerToBottom();
    // The banner's height in pixels while it is loaded and shown, else 0.
    float GetBannerHeight();
    bool BannerIsTop() const { return _bannerAdHelper && _bannerAdHelper->IsTop(); }
    void ShowInterstitial(const std::string& name);
    // Starts a rewarded video; see VideoRewardAdHelper::Show for which callback runs when.
    void ShowVideoRewarded(const std::string& name, ads::AdAction callbackComplete,
                           ads::AdAction callbackFail);
    bool IsRewardAvailable(const std::string& name) const;
    // Whether there is a rewarded helper at all.
    bool HasVideoReward() const { return _videoRewardAdHelper != nullptr; }
    // Whether a rewarded video covers the screen now.
    bool IsVideoRewardShowing() const {
        return _videoRewardAdHelper && _videoRewardAdHelper->IsShowing();
    }

    void OnRefreshBannerState();
    void OnRefreshVideoRewardState(const std::string& name, bool isAvailable);

    // After every change of the banner: subscribers read BannerIsTop and GetBannerHeight.
    engine::Event<> OnRefreshBanner;
    // (placement name, whether it has a loaded video).
    engine::Event<std::string, bool> OnRefreshVideoReward;

    ads::BannerAdHelper* bannerAdHelper() const { return _bannerAdHelper.get(); }
    ads::InterstitialAdHelper* interstitialAdHelper() const { return _interstitialAdHelper.get(); }
    ads::VideoRewardAdHelper* videoRewardAdHelper() const { return _videoRewardAdHelper.get(); }

private:
    ServiceAds() = default;

    const AdsData* _data = nullptr;
    std::unique_ptr<ads::BannerAdHelper> _bannerAdHelper;
    std::unique_ptr<ads::InterstitialAdHelper> _interstitialAdHelper;
    std::unique_ptr<ads::VideoRewardAdHelper> _videoRewardAdHelper;
    static std::unique_ptr<ServiceAds> _instance;
};

}  // namespace org::velmora::framework::services
