// The mobile advertising SDK as the game sees it: banner views, interstitials, rewarded ads and
// the ad request with its test devices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// What a load asks for; test devices get test ads from a real network.
class AdRequest {
public:
    class Builder {
    public:
        // Registers a device (by its identifier) as a test device.
        Builder& AddTestDevice(std::string deviceId);
        AdRequest Build() const;

    private:
        std::vector<std::string> testDevices_;
    };

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    bool IsTestRequest() const { return !testDevices_.empty(); }

private:
    std::vector<std::string> testDevices_;
};

// The banner sizes the game uses: the smart banner is as wide as the screen, its height follows
// the screen's height.
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// What a rewarded ad grants, as the network reports it.
struct AdReward {
    std::string Type;
    double Amount = 0;
};

// A banner view. Events: loaded, failed to load (with the network's message), opening and
// closed (with the text form of their argument).
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    // Height of the banner's strip in screen pixels.
    virtual float GetHeightInPixels() const = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<std::string> OnAdOpening;
    Event<std::string> OnAdClosed;
};

// A full-screen interstitial; the game only asks whether it loaded.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A rewarded video. Every event is subscribable and detachable by owner.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Releases the ad; it raises no event afterwards.
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<std::string> OnAdFailedToShow;
    Event<AdReward> OnUserEarnedReward;
    Event<> OnAdClosed;
};

// Makes the SDK's objects. The caller shares them with the SDK, which keeps an object alive
// while it raises one of its events: a handler may drop the very object that raised it.
class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

}  // namespace engine
