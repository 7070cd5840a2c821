// Test double of the advertising SDK: records every object made and every call, and fires each
// event on demand, so a test can play any order of events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"

namespace engine {

class RecordingAds : public IAdsSdk {
public:
    struct Banner : IBannerView {
        std::string unitId;
        AdSize size = AdSize::SmartBanner;
        AdPosition position = AdPosition::Bottom;
        std::vector<AdRequest> loads;
        std::vector<std::string> calls;  // "show", "hide", "top", "bottom" in call order
        bool shown = false;
        float height = 150;

        void LoadAd(const AdRequest& request) override { loads.push_back(request); }
        void Show() override;
        void Hide() override;
        void SetPosition(AdPosition p) override;
        float GetHeightInPixels() const override { return height; }
    };

    struct Interstitial : IInterstitialAd {
        std::string unitId;
        std::vector<AdRequest> loads;
        bool loaded = false;
        int shows = 0;

        void LoadAd(const AdRequest& request) override { loads.push_back(request); }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
    };

    struct Rewarded : IRewardedAd {
        std::string unitId;
        std::vector<AdRequest> loads;
        bool loaded = false;
        bool destroyed = false;
        int shows = 0;

        void LoadAd(const AdRequest& request) override { loads.push_back(request); }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }

        // Each fires its event as the network would; the ad stays alive while its handlers run.
        void FireLoaded();
        void FireFailedToLoad(const std::string& message);
        void FireOpening();
        void FireFailedToShow(const std::string& message);
        void FireReward(AdReward reward = {"Reward", 1});
        void FireClosed();
        // Subscribers per event, to see that a dropped ad was detached.
        int Subscribers() const;
    };

    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                  AdPosition position) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // Every object made, in creation order; the double keeps them alive.
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Rewarded>> rewarded;

    // The newest rewarded ad made for this unit id; null when there is none.
    Rewarded* LastRewarded(const std::string& unitId) const;
    // How many rewarded ads were made for this unit id.
    int RewardedCount(const std::string& unitId) const;
};

}  // namespace engine
