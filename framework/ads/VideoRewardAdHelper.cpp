// The rewarded-video helper.
#include "framework/ads/VideoRewardAdHelper.h"

#include "engine/platform/Platform.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services::ads {

using debug::Log;

namespace {
// Keeps a map from placement name to rewarded ad and turns the events of those ads into
// availability reports and a single callback per finished show. Request fills the map through
// CreateRewaredAd, whose handlers pass the ad's own pointer, and GetKeyForAd turns that pointer
// back into a name. Show stores the caller's callbacks; the reward event only sets a flag, and the
// closed event reads it, picks the callback and requests a replacement ad. The callbacks, the
// reward flag and the showing flag are shared by all placements, so they describe one show at a
// time.
std::string Quoted(const std::optional<std::string>& key) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on the copies of "'" + string.
    std::string quoted = "'";
    if (key) quoted += *key;
    quoted += '\'';
    return quoted;
}
}  // namespace

std::unique_ptr<VideoRewardAdHelper> VideoRewardAdHelper::NewInstance(const AdData* data,
                                                                      bool isTest) {
    if (!data || !data->IsAvailable) return nullptr;
    return std::make_unique<VideoRewardAdHelper>(data, isTest);
}

VideoRewardAdHelper::VideoRewardAdHelper(const AdData* data, bool isTest)
    : BaseAdHelper(isTest), _data(data) {
    Request(std::nullopt);
}

VideoRewardAdHelper::~VideoRewardAdHelper() {
    // The handlers capture this helper, so they are removed in case another shared owner keeps an
    // ad alive longer. Null entries are placements without a unit id.
    for (auto& [name, ad] : _rewardedAdsMap)
        if (ad) Detach(*ad);
}

void VideoRewardAdHelper::Request(const std::optional<std::string>& name) {
    if (name && !name->empty()) {
        if (_rewardedAdsMap.count(*name)) Clear(*name);
        Log::D("VideoRewardAdHelper.Request", "LoadAd with name = '" + *name + "'");
        // The result may be null. The entry then still exists, so Show logs "not loaded" for it
        // instead of reporting an unknown name.
        _rewardedAdsMap[*name] = CreateRewaredAd(*name);
        return;
    }
    if (!_data) return;
    for (const AdIdData& entry : _data->Ads) {
        Log::D("ServiceAds.RequestRewarded", "for name = " + entry.Name);
        // One entry without an id is skipped with an error, and the remaining placements are still
        // requested.
        if (entry.IdAndroid.empty()) {
            Log::E("ServiceAds.RequestRewarded", "VideoRewardId is null or empty");
            continue;
        }
        // A placement listed twice replaces its first ad; that one is released, not left
        // loading with no name to report under.
        if (_rewardedAdsMap.count(entry.Name)) Clear(entry.Name);
        _rewardedAdsMap[entry.Name] = CreateRewaredAd(entry.Name);
    }
}

std::shared_ptr<engine::IRewardedAd> VideoRewardAdHelper::CreateRewaredAd(
    const std::string& name) {
    std::optional<std::string> unitId = GetIdForName(name);
    if (!unitId || unitId->empty()) return nullptr;
    std::shared_ptr<engine::IRewardedAd> ad = engine::Platform::Ads().CreateRewardedAd(*unitId);
    ad->LoadAd(CreateAdRequest());
    // The handlers hold a plain pointer because a shared one stored inside the ad's own events
    // would keep the ad alive forever. It serves only as an identity to compare in GetKeyForAd.
    engine::IRewardedAd* raw = ad.get();
    ad->OnAdLoaded.Add(this, [this, raw] { RewardOnAdLoaded(raw); });
    ad->OnAdFailedToLoad.Add(this,
                             [this, raw](std::string m) { RewardOnAdFailedToLoad(raw, m); });
    ad->OnAdClosed.Add(this, [this, raw] { RewardOnAdClosed(raw); });
    ad->OnAdFailedToShow.Add(this,
                             [this, raw](std::string m) { RewardOnAdFailedToShow(raw, m); });
    ad->OnUserEarnedReward.Add(this, [this, raw](engine::AdReward) {
        RewardOnUserEarnedReward(raw);
    });
    ad->OnAdOpening.Add(this, [this, raw] { RewardOnAdOpening(raw); });
    return ad;
}

std::optional<std::string> VideoRewardAdHelper::GetIdForName(const std::string& name) const {
    if (_data)
        for (const AdIdData& entry : _data->Ads)
            if (entry.Name == name) return entry.IdAndroid;
    Log::E("VideoRewardAdHelper.GetIdForName", "Fail get id for name = '" + name + "'");
    return std::nullopt;
}

// Finds the name by comparing addresses across the map. The check on ad matters because placements
// without a unit id hold null, and a null argument would otherwise match the first of them. An ad
// already replaced in the map yields no name.
std::optional<std::string> VideoRewardAdHelper::GetKeyForAd(const engine::IRewardedAd* ad) const {
    for (const auto& [name, held] : _rewardedAdsMap)
        if (held.get() == ad && ad) return name;
    return std::nullopt;
}

void VideoRewardAdHelper::Detach(engine::IRewardedAd& ad) {
    ad.OnAdLoaded.Remove(this);
    ad.OnAdFailedToLoad.Remove(this);
    ad.OnAdClosed.Remove(this);
    ad.OnAdFailedToShow.Remove(this);
    ad.OnUserEarnedReward.Remove(this);
    ad.OnAdOpening.Remove(this);
}

void VideoRewardAdHelper::Clear(const std::string& id) {
    auto it = _rewardedAdsMap.find(id);
    if (it == _rewardedAdsMap.end()) return;
    if (it->second) {
        // Handlers go first, so nothing the ad raises while being destroyed reaches this helper.
        Detach(*it->second);
        it->second->Destroy();
    }
    _rewardedAdsMap.erase(it);
}

bool VideoRewardAdHelper::IsAvailable(const std::string& name) const {
    auto it = _rewardedAdsMap.find(name);
    // False in three cases: no entry, an entry holding null, and an ad that is not loaded.
    return it != _rewardedAdsMap.end() && it->second && it->second->IsLoaded();
}

engine::IRewardedAd* VideoRewardAdHelper::AdFor(const std::string& name) const {
    auto it = _rewardedAdsMap.find(name);
    return it == _rewardedAdsMap.end() ? nullptr : it->second.get();
}

void VideoRewardAdHelper::Show(const std::string& name, AdAction callbackComplete,
                               AdAction callbackFail) {
    // One show at a time: a new call replaces the pair of the one before, which is never called.
    _callbackVideoRewardComplete = std::move(callbackComplete);
    _callbackVideoRewardFail = std::move(callbackFail);
    // Cleared for each show, so a reward earned in an earlier one cannot decide this outcome.
    _isCompleteShowReward = false;

    auto it = _rewardedAdsMap.find(name);
    if (it != _rewardedAdsMap.end() && it->second && it->second->IsLoaded()) {
        Log::S("VideoRewardAdHelper.Show", "show '" + name + "'");
        it->second->Show();
        // The callbacks stay stored here until RewardOnAdClosed takes them.
        return;
    }
    if (it == _rewardedAdsMap.end())
        Log::E("VideoRewardAdHelper.Show",
               "Fail show ad = '" + name + "' -> id not in rewardedAdsMap");
    else
        Log::E("VideoRewardAdHelper.Show", "not loaded '" + name + "'");
    // The pair is cleared before the call, so a fail callback that starts another show keeps
    // the new pair.
    AdAction fail = std::move(_callbackVideoRewardFail);
    // A moved-from std::function has an unspecified state, so both are emptied explicitly.
    _callbackVideoRewardComplete = nullptr;
    _callbackVideoRewardFail = nullptr;
    if (fail) fail();
}

void VideoRewardAdHelper::Raise(const std::optional<std::string>& key, bool isAvailable) {
    OnRefresh.Invoke(key.value_or(""), isAvailable);
}

void VideoRewardAdHelper::RewardOnAdLoaded(const engine::IRewardedAd* ad) {
    auto key = GetKeyForAd(ad);
    Log::S("VideoRewardAdHelper.RewardOnAdLoaded", "id = " + Quoted(key));
    Raise(key, true);
}

void VideoRewardAdHelper::RewardOnAdFailedToLoad(const engine::IRewardedAd* ad,
                                                 const std::string& message) {
    auto key = GetKeyForAd(ad);
    Log::E("VideoRewardAdHelper.RewardOnAdFailedToLoad",
           "name = " + Quoted(key) + " with message: " + message);
    Raise(key, false);
}

void VideoRewardAdHelper::RewardOnAdOpening(const engine::IRewardedAd* ad) {
    auto key = GetKeyForAd(ad);
    Log::S("VideoRewardAdHelper.RewardOnAdOpening", "id = " + Quoted(key));
    // Set only once the ad reports that it opened, not when Show is called.
    _isShowing = true;
    Raise(key, false);
}

void VideoRewardAdHelper::RewardOnAdFailedToShow(const engine::IRewardedAd* ad,
                                                 const std::string& message) {
    auto key = GetKeyForAd(ad);
    Log::E("VideoRewardAdHelper.RewardOnAdFailedToShow",
           "name = " + Quoted(key) + " with error = " + message);
    _isShowing = false;
    Raise(key, false);
}

// Earning the reward pays nothing yet; the complete callback waits for the ad to close. For
// example, earned then closed runs complete, while closed without earning runs fail.
void VideoRewardAdHelper::RewardOnUserEarnedReward(const engine::IRewardedAd* ad) {
    auto key = GetKeyForAd(ad);
    Log::S("VideoRewardAdHelper.RewardOnUserEarnedReward", "id = " + Quoted(key));
    _isCompleteShowReward = true;
}

void VideoRewardAdHelper::RewardOnAdClosed(const engine::IRewardedAd* ad) {
    auto key = GetKeyForAd(ad);
    Log::S("VideoRewardAdHelper.RewardOnAdClosed", "id = " + Quoted(key));
    _isShowing = false;
    // Take the pair out first: a callback that starts the next show keeps its own pair.
    AdAction complete = std::move(_callbackVideoRewardComplete);
    AdAction fail = std::move(_callbackVideoRewardFail);
    _callbackVideoRewardComplete = nullptr;
    _callbackVideoRewardFail = nullptr;
    // Copied and reset before the callbacks run, since a callback may call Show, which writes the
    // same flag.
    const bool rewarded = _isCompleteShowReward;
    _isCompleteShowReward = false;
    if (rewarded) {
        if (complete) complete();
    } else if (fail) {
        fail();
    }
    // Sent before the reload, so this "unavailable" cannot follow and cancel an "available" from
    // the new ad.
    Raise(key, false);
    // With a key only this placement is reloaded; without one, Request goes through every
    // configured placement.
    Request(key);
}

}  // namespace org::velmora::framework::services::ads
