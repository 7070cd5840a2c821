// The recording advertising SDK for tests.
#include "engine/platform/RecordingAds.h"

namespace engine {

// Creates ad objects that record what is called on them and raise no event by themselves. Each
// Create method keeps a shared pointer in a public list and returns the same object, so a test can
// inspect exactly what the code under test uses. The test then plays the network's part through
// the Fire methods, which update `loaded` where it changes before they invoke the event, so
// handlers already see the new state.
void RecordingAds::Banner::Show() {
    shown = true;
    calls.emplace_back("show");
}
void RecordingAds::Banner::Hide() {
    shown = false;
    calls.emplace_back("hide");
}
void RecordingAds::Banner::SetPosition(AdPosition p) {
    position = p;
    calls.emplace_back(p == AdPosition::Top ? "top" : "bottom");
}

void RecordingAds::Rewarded::FireLoaded() {
    loaded = true;
    OnAdLoaded.Invoke();
}
void RecordingAds::Rewarded::FireFailedToLoad(const std::string& message) {
    loaded = false;
    OnAdFailedToLoad.Invoke(message);
}
void RecordingAds::Rewarded::FireOpening() {
    // Opening uses up the ad, so IsLoaded() is already false for the handlers.
    loaded = false;
    OnAdOpening.Invoke();
}
void RecordingAds::Rewarded::FireFailedToShow(const std::string& message) {
    // A failed show leaves `loaded` as it was, unlike a failed load.
    OnAdFailedToShow.Invoke(message);
}
void RecordingAds::Rewarded::FireReward(AdReward reward) {
    OnUserEarnedReward.Invoke(std::move(reward));
}
void RecordingAds::Rewarded::FireClosed() {
    OnAdClosed.Invoke();
}
int RecordingAds::Rewarded::Subscribers() const {
    return OnAdLoaded.Count() + OnAdFailedToLoad.Count() + OnAdOpening.Count() +
           OnAdFailedToShow.Count() + OnUserEarnedReward.Count() + OnAdClosed.Count();
}

std::shared_ptr<IBannerView> RecordingAds::CreateBannerView(const std::string& unitId,
                                                            AdSize size, AdPosition position) {
    auto banner = std::make_shared<Banner>();
    banner->unitId = unitId;
    banner->size = size;
    // Set directly rather than through SetPosition, so `calls` starts empty.
    banner->position = position;
    banners.push_back(banner);
    return banner;
}

std::shared_ptr<IInterstitialAd> RecordingAds::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<Interstitial>();
    ad->unitId = unitId;
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<IRewardedAd> RecordingAds::CreateRewardedAd(const std::string& unitId) {
    auto ad = std::make_shared<Rewarded>();
    ad->unitId = unitId;
    rewarded.push_back(ad);
    return ad;
}

RecordingAds::Rewarded* RecordingAds::LastRewarded(const std::string& unitId) const {
    // Searches from the newest back. The raw pointer stays good while the ad is in `rewarded`.
    for (auto it = rewarded.rbegin(); it != rewarded.rend(); ++it)
        if ((*it)->unitId == unitId) return it->get();
    return nullptr;
}

int RecordingAds::RewardedCount(const std::string& unitId) const {
    int n = 0;
    // Destroyed ads count too, since Destroy only sets a flag.
    for (const auto& ad : rewarded)
        if (ad->unitId == unitId) ++n;
    return n;
}

}  // namespace engine
