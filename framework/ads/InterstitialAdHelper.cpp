// The interstitial helper.
#include "framework/ads/InterstitialAdHelper.h"

#include "engine/platform/Platform.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services::ads {

using debug::Log;

// Keeps one interstitial ready: the constructor loads the first, and a Show that succeeds requests
// the next, replacing the shared pointer. Only the first configured unit is used, and its record
// must outlive the helper because later requests read it again. A Show before loading has finished
// is logged and shows nothing.
std::unique_ptr<InterstitialAdHelper> InterstitialAdHelper::NewInstance(const AdData* data,
                                                                        bool isTest) {
    if (!data || !data->IsAvailable) return nullptr;
    return std::make_unique<InterstitialAdHelper>(data, isTest);
}

InterstitialAdHelper::InterstitialAdHelper(const AdData* data, bool isTest)
    : BaseAdHelper(isTest), _data(data) {
    Request("");
}

void InterstitialAdHelper::Request(const std::string&) {
    if (!_data) return;
    if (_data->Ads.empty()) {
        // Without a unit there is nothing to load; every show then reports "not loaded".
        Log::E("ServiceAds.RequestInterstitial", "no interstitial unit in the configuration");
        return;
    }
    const AdIdData& entry = _data->Ads.front();
    Log::D("ServiceAds.RequestInterstitial", "with id = " + entry.IdAndroid);
    if (entry.IdAndroid.empty())
        Log::E("ServiceAds.RequestInterstitial", "InsterstitialId is null or empty");
    // The Android id serves every platform; the previous interstitial is simply dropped.
    _interstitialView = engine::Platform::Ads().CreateInterstitial(entry.IdAndroid);
    _interstitialView->LoadAd(engine::AdRequest::Builder().Build());
}

void InterstitialAdHelper::Show(const std::string& id) {
    // The pointer stays null when the configuration had no unit, so it is tested before IsLoaded.
    if (!_interstitialView || !_interstitialView->IsLoaded()) {
        Log::E("InterstitialAdHelper.Show", "not loaded");
        return;
    }
    Log::S("InterstitialAdHelper.Show", "show with id = " + id);
    _interstitialView->Show();
    // Has to come after Show, since Request replaces the view that was just shown.
    Request(id);
}

}  // namespace org::velmora::framework::services::ads
