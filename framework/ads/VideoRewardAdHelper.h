// The rewarded videos: one loaded-or-loading ad per placement name, reloaded after each show,
// availability reported per name, and one of the caller's two callbacks per show.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Ads.h"
#include "framework/ads/BaseAdHelper.h"
#include "framework/bootstrap/AdData.h"

namespace org::velmora::framework::services::ads {

class VideoRewardAdHelper : public BaseAdHelper {
public:
    // None when the record is absent or not available; otherwise every placement is requested.
    static std::unique_ptr<VideoRewardAdHelper> NewInstance(const AdData* data, bool isTest);
    VideoRewardAdHelper(const AdData* data, bool isTest);
    ~VideoRewardAdHelper() override;

    // Shows the placement's video. Without a loaded ad the fail callback runs before this
    // returns; otherwise the outcome arrives with the ad's closed event.
    void Show(const std::string& name, AdAction callbackComplete, AdAction callbackFail);
    // Whether the placement holds a loaded ad.
    bool IsAvailable(const std::string& name) const;
    // Whether a video covers the screen: from its opening event until it closes or fails to show.
    bool IsShowing() const { return _isShowing; }
    // Reloads one placement (a non-empty name) or every placement (none or "").
    void Request(const std::optional<std::string>& name);
    // A new ad for the placement, loading; null when the placement has no unit id.
    std::shared_ptr<engine::IRewardedAd> CreateRewaredAd(const std::string& name);
    // The unit id of the first placement with this name; none (and an error) when there is none.
    std::optional<std::string> GetIdForName(const std::string& name) const;
    // The placement that holds this very ad; none when no entry holds it.
    std::optional<std::string> GetKeyForAd(const engine::IRewardedAd* ad) const;
    // Detaches, destroys and forgets the placement's ad.
    void Clear(const std::string& id);

    // (name, isAvailable) after every change of a placement.
    engine::Event<std::string, bool> OnRefresh;

    // Handlers of the ads' events.
    void RewardOnAdLoaded(const engine::IRewardedAd* ad);
    void RewardOnAdFailedToLoad(const engine::IRewardedAd* ad, const std::string& message);
    void RewardOnAdOpening(const engine::IRewardedAd* ad);
    void RewardOnAdFailedToShow(const engine::IRewardedAd* ad, const std::string& message);
    void RewardOnUserEarnedReward(const engine::IRewardedAd* ad);
    void RewardOnAdClosed(const engine::IRewardedAd* ad);

    // For tests and the debug panels: the ad held under a name (null when none).
    engine::IRewardedAd* AdFor(const std::string& name) const;
    bool HasEntry(const std::string& name) const { return _rewardedAdsMap.count(name) != 0; }

private:
    void Detach(engine::IRewardedAd& ad);
    void Raise(const std::optional<std::string>& key, bool isAvailable);

    const AdData* _data = nullptr;
    std::map<std::string, std::shared_ptr<engine::IRewardedAd>> _rewardedAdsMap;
    AdAction _callbackVideoRewardComplete;
    AdAction _callbackVideoRewardFail;
    bool _isCompleteShowReward = false;
    bool _isShowing = false;
};

}  // namespace org::velmora::framework::services::ads
