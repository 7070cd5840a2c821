// The desktop's advertising SDK: local demo ads that load after a short delay on the frame
// clock, a marked banner strip, and full-screen interstitial and rewarded-video cards. The game
// draws them (DemoAds holds only their state) and ticks the SDK once per frame; every event is
// raised on the main thread, inside Tick or inside the call that caused it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"

namespace engine {

struct DemoAdsSettings {
    // Seconds from a load request to its loaded or failed event.
    float loadSeconds = 1.0f;
    // Length of a rewarded video's countdown.
    float videoSeconds = 5.0f;
    // An interstitial's close button appears after this long.
    float interstitialCloseAfter = 1.0f;
    // A finished video's card stays this long before it closes by itself.
    float rewardLingerSeconds = 0.75f;
    // Unit ids that start with this never fill: their loads fail with a message.
    std::string failPrefix = "fail-";
};

class DemoAds : public IAdsSdk {
public:
    explicit DemoAds(DemoAdsSettings settings = {});
    ~DemoAds() override;
    DemoAds(const DemoAds&) = delete;
    DemoAds& operator=(const DemoAds&) = delete;

    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                  AdPosition position) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // Advances the pending loads and the card on screen by `seconds`; raises the events that
    // fall due, loads first, in the order the requests were made.
    void Tick(float seconds);
    // Whether a load is pending or a card is up, so the frame loop has to keep ticking.
    bool Busy() const;

    DemoAdsSettings& settings() { return settings_; }
    const DemoAdsSettings& settings() const { return settings_; }

    // ---- what the game draws ----
    struct BannerState {
        std::string unitId;
        AdPosition position = AdPosition::Bottom;
        float height = 0;  // pixels
    };
    // Banners that have loaded and are shown, oldest first.
    std::vector<BannerState> VisibleBanners() const;

    enum class CardKind { None, Interstitial, Rewarded };
    struct Card {
        CardKind kind = CardKind::None;
        std::string unitId;
        float elapsed = 0;     // seconds the card has been up
        bool opened = false;   // the opening event went out
        bool rewarded = false; // the countdown ended and the reward event went out
    };
    const Card& card() const { return card_; }
    // Whether the card's close button is shown: a video's at once, an interstitial's after its
    // delay.
    bool CardCanClose() const;
    // Whole seconds left on a video's countdown, rounded up; 0 once it ended.
    int VideoSecondsLeft() const;
    // Share of the video played, 0 to 1.
    float VideoProgress() const;
    // The player's close button: a video closed before its end grants nothing.
    void CloseCard();

    // Height of a smart banner on a screen of this size in pixels: 32, 50 or 90 density
    // independent units for screens up to 400, up to 720 and over 720 such units tall, with one
    // unit being a 360th of the screen's shorter side.
    static float SmartBannerHeight(int width, int height);

    // Implementation detail shared with the SDK's objects (defined in the .cpp).
    struct Object;

private:
    void Register(const std::shared_ptr<Object>& object);
    void FinishCard();

    DemoAdsSettings settings_;
    std::vector<std::weak_ptr<Object>> objects_;
    Card card_;
    std::weak_ptr<Object> cardOwner_;
};

}  // namespace engine
