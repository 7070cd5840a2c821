// The one interstitial: reloaded each time it is shown.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Ads.h"
#include "framework/ads/BaseAdHelper.h"
#include "framework/bootstrap/AdData.h"

namespace org::velmora::framework::services::ads {

class InterstitialAdHelper : public BaseAdHelper {
public:
    // None when the record is absent or not available; otherwise it is requested now.
    static std::unique_ptr<InterstitialAdHelper> NewInstance(const AdData* data, bool isTest);
    InterstitialAdHelper(const AdData* data, bool isTest);

    // Shows the loaded interstitial and requests the next one; `id` only goes to the log.
    void Show(const std::string& id);
    // Creates and loads a fresh interstitial; the argument is not used.
    void Request(const std::string& id2);

private:
    const AdData* _data = nullptr;
    std::shared_ptr<engine::IInterstitialAd> _interstitialView;
};

}  // namespace org::velmora::framework::services::ads
