// The banner helper.
#include "framework/ads/BannerAdHelper.h"

#include <sstream>

#include "engine/platform/Platform.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services::ads {

using debug::Log;

// Drives one banner view: builds it from the first configured unit, subscribes to its events, and
// tracks whether it is loaded, shown and at the top. The constructor requests at once; Show and
// Hide only log an error until HandlerOnAdLoaded has run. Loading, showing, hiding and moving
// raise OnRefreshBanner after the fields are set, so listeners can read the new state and
// GetHeight. The configuration record is kept by pointer, so it has to outlive the helper's
// requests.
std::unique_ptr<BannerAdHelper> BannerAdHelper::NewInstance(const BannerAdData* data,
                                                            bool isTest) {
    if (!data || !data->IsAvailable) return nullptr;
    return std::make_unique<BannerAdHelper>(data, isTest);
}

BannerAdHelper::BannerAdHelper(const BannerAdData* data, bool isTest)
    : BaseAdHelper(isTest), _data(data) {
    Request();
}

BannerAdHelper::~BannerAdHelper() {
    // The handlers capture this and the view is shared, so they have to be removed before the
    // helper goes; another holder could keep the view alive and raising events.
    if (!_bannerView) return;
    _bannerView->OnAdLoaded.Remove(this);
    _bannerView->OnAdFailedToLoad.Remove(this);
    _bannerView->OnAdOpening.Remove(this);
    _bannerView->OnAdClosed.Remove(this);
}

void BannerAdHelper::Request() {
    if (!_data) return;
    if (_data->Ads.empty()) {
        // A configuration without a unit cannot request anything; say so instead of failing.
        Log::E("ServiceAds.RequestBanner", "no banner unit in the configuration");
        return;
    }
    const AdIdData& entry = _data->Ads.front();
    if (!_data->IsAvailable) return;
    Log::D("ServiceAds.RequestBanner", "with id = " + entry.Name);
    // The edge is taken from the configuration again, so an earlier ToTop or ToBottom does not
    // outlast a new request.
    _isTop = _data->IsBannerTop;
    const bool android =
        engine::Platform::Device().Runtime() == engine::RuntimePlatform::Android;
    // Any runtime other than Android takes the iOS id.
    const std::string& unitId = android ? entry.IdAndroid : entry.IdIOS;
    if (unitId.empty()) Log::E("ServiceAds.RequestBanner", "BannerId is null or empty");

    // A repeated request replaces the view. The old one must stop calling this helper, or a late
    // event from it would change the state kept for the new banner.
    if (_bannerView) {
        _bannerView->OnAdLoaded.Remove(this);
        _bannerView->OnAdFailedToLoad.Remove(this);
        _bannerView->OnAdOpening.Remove(this);
        _bannerView->OnAdClosed.Remove(this);
    }
    _bannerView = engine::Platform::Ads().CreateBannerView(
        unitId, engine::AdSize::SmartBanner,
        _isTop ? engine::AdPosition::Top : engine::AdPosition::Bottom);
    // Handlers are added before LoadAd so that a load result cannot arrive unheard.
    _bannerView->OnAdLoaded.Add(this, [this] { HandlerOnAdLoaded(); });
    _bannerView->OnAdFailedToLoad.Add(this,
                                      [this](std::string m) { HandlerOnAdFailedToLoad(m); });
    _bannerView->OnAdOpening.Add(this, [this](std::string a) { OnAdOpening(a); });
    _bannerView->OnAdClosed.Add(this, [this](std::string a) { OnAdClosed(a); });
    // Banners always load with a plain request, in test mode too.
    _bannerView->LoadAd(engine::AdRequest::Builder().Build());
}

void BannerAdHelper::HandlerOnAdLoaded() {
    Log::S("ServiceAds.HandlerOnAdLoaded", "banner is loaded");
    // Set before Hide, which returns early while the banner counts as not loaded. One load
    // therefore raises OnRefreshBanner twice: here, and again at the end of Hide.
    _bannerIsLoaded = true;
    OnRefreshBanner.Invoke();
    // A loaded banner stays hidden until a screen asks for it.
    Hide();
}

void BannerAdHelper::HandlerOnAdFailedToLoad(const std::string& message) {
    Log::E("ServiceAds.HandlerOnAdFailedToLoad", message);
}

void BannerAdHelper::OnAdOpening(const std::string& args) {
    Log::S("ServiceAds.OnAdOpening", "Banner " + args);
}

void BannerAdHelper::OnAdClosed(const std::string& args) {
    Log::S("ServiceAds.OnAdClosed", "Banner " + args);
}

void BannerAdHelper::Show() {
    if (!_bannerIsLoaded) {
        Log::E("ServiceAds.ShowBanner", "_bannerIsLoaded = false");
        return;
    }
    Log::D("ServiceAds.ShowBanner");
    if (_bannerView) _bannerView->Show();
    _isBannerShow = true;
    OnRefreshBanner.Invoke();
}

void BannerAdHelper::Hide() {
    if (!_bannerIsLoaded) {
        Log::E("ServiceAds.HideBanner", "_bannerIsLoaded = false");
        return;
    }
    Log::D("ServiceAds.HideBanner");
    if (_bannerView) _bannerView->Hide();
    _isBannerShow = false;
    OnRefreshBanner.Invoke();
}

void BannerAdHelper::ToTop() {
    if (_bannerView) _bannerView->SetPosition(engine::AdPosition::Top);
    _isTop = true;
    OnRefreshBanner.Invoke();
}

void BannerAdHelper::ToBottom() {
    if (_bannerView) _bannerView->SetPosition(engine::AdPosition::Bottom);
    _isTop = false;
    OnRefreshBanner.Invoke();
}

float BannerAdHelper::GetHeight() {
    if (!_bannerView) return 0;
    const float height = _bannerView->GetHeightInPixels();
    std::ostringstream text;
    text << "height = " << height;
    Log::D("ServiceAds.GetBannerHeight", text.str());
    // A loaded banner 90 pixels high that is hidden gives 0, so a layout that subtracts this
    // height reserves no space for it.
    return _bannerIsLoaded && _isBannerShow ? height : 0;
}

}  // namespace org::velmora::framework::services::ads
