// The advertising service.
#include "framework/ads/ServiceAds.h"

#include "framework/debug/Log.h"

namespace org::velmora::framework::services {

using debug::Log;

// Forwards ad calls to three helpers, for the banner, interstitials and rewarded videos, and
// passes the banner's and the rewarded helper's change events on through its own two events. Init
// must run first: until then, or when a kind of ad has no helper, the commands log an error and
// the queries answer zero or false. Listeners subscribe to the service, so they need not know when
// a helper is made or replaced.
std::unique_ptr<ServiceAds> ServiceAds::_instance;

ServiceAds& ServiceAds::Instance() {
    if (!_instance) _instance.reset(new ServiceAds());
    return *_instance;
}

// The next Instance call makes a new service with no helpers and no subscribers, so a listener
// checks HasInstance before removing itself, as SafeArea does on destruction.
void ServiceAds::ResetInstance() {
    _instance.reset();
}

void ServiceAds::Init(const AdsData* adsData) {
    if (!adsData) {
        Log::E("ServiceAds.Init", "adsData is null");
        return;
    }
    Log::D("ServiceAds.Init", std::string("is test = ") + (adsData->IsTest ? "True" : "False"));
    // The record is kept by address, and the rewarded helper reads its part again at each reload,
    // so it must outlive the service.
    _data = adsData;
    _bannerAdHelper = ads::BannerAdHelper::NewInstance(&adsData->Banner, adsData->IsTest);
    _interstitialAdHelper =
        ads::InterstitialAdHelper::NewInstance(&adsData->Insterstitial, adsData->IsTest);
    _videoRewardAdHelper = ads::VideoRewardAdHelper::NewInstance(&adsData->Reward, adsData->IsTest);
    // Subscribed after the requests: the SDK reports loads only after the request call returned.
    if (_bannerAdHelper) _bannerAdHelper->OnRefreshBanner.Add(this, [this] { OnRefreshBannerState(); });
    // The helper is null when the Reward record is not available; there is then nothing to follow,
    // and IsRewardAvailable stays false.
    if (_videoRewardAdHelper)
        _videoRewardAdHelper->OnRefresh.Add(this, [this](std::string name, bool available) {
            OnRefreshVideoRewardState(name, available);
        });
}

void ServiceAds::ShowBanner() {
    if (!_bannerAdHelper) return Log::E("ServiceAds.ShowBanner", "_bannerAdHelper is null");
    _bannerAdHelper->Show();
}

void ServiceAds::HideBanner() {
    if (!_bannerAdHelper) return Log::E("ServiceAds.HideBanner", "_bannerAdHelper is null");
    _bannerAdHelper->Hide();
}

void ServiceAds::BannerToTop() {
    if (!_bannerAdHelper) return Log::E("ServiceAds.BannerToTop", "_bannerAdHelper is null");
    _bannerAdHelper->ToTop();
}

void ServiceAds::BannerToBottom() {
    if (!_bannerAdHelper) return Log::E("ServiceAds.BannerToBottom", "_bannerAdHelper is null");
    _bannerAdHelper->ToBottom();
}

float ServiceAds::GetBannerHeight() {
    return _bannerAdHelper ? _bannerAdHelper->GetHeight() : 0.0f;
}

void ServiceAds::ShowInterstitial(const std::string& name) {
    if (!_interstitialAdHelper)
        return Log::E("ServiceAds.ShowInterstitial", "_interstitialAdHelper is null");
    _interstitialAdHelper->Show(name);
}

void ServiceAds::ShowVideoRewarded(const std::string& name, ads::AdAction callbackComplete,
                                   ads::AdAction callbackFail) {
    if (!_videoRewardAdHelper)
        return Log::E("ServiceAds.ShowVideoRewarded", "_videoRewardAdHelper is null");
    _videoRewardAdHelper->Show(name, std::move(callbackComplete), std::move(callbackFail));
}

bool ServiceAds::IsRewardAvailable(const std::string& name) const {
    return _videoRewardAdHelper && _videoRewardAdHelper->IsAvailable(name);
}

void ServiceAds::OnRefreshBannerState() {
    OnRefreshBanner.Invoke();
}

void ServiceAds::OnRefreshVideoRewardState(const std::string& name, bool isAvailable) {
    OnRefreshVideoReward.Invoke(name, isAvailable);
}

}  // namespace org::velmora::framework::services
