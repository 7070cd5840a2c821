// Demo ads: loads on the frame clock, the banner strip's state and the full-screen cards.
#include "engine/platform/DemoAds.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"

namespace engine {

// What every demo object shares: its unit, its load, and a way back to its SDK.
struct DemoAds::Object {
    // Set by Register and cleared by the DemoAds destructor. The game may hold an ad longer than
    // the SDK lives; with null here, loads and shows do nothing.
    DemoAds* sdk = nullptr;
    std::string unitId;
    bool loading = false;
    float loadLeft = 0;
    bool loaded = false;
    bool destroyed = false;
    // Set by a refused rewarded Show and consumed by the next Tick; the message below has meaning
    // only while this is true.
    bool failToShowPending = false;
    std::string failToShowMessage;

    virtual ~Object() = default;
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const std::string& message) = 0;
    virtual void RaiseFailedToShow(const std::string& message) { (void)message; }
    virtual void RaiseOpening() {}
    virtual void RaiseReward() {}
    virtual void RaiseClosed() {}

    // Restarts the countdown on every call, so loading again gives up an ad that was ready. The
    // outcome is decided in Tick when the time runs out, so no event is raised from inside LoadAd,
    // even with a load time of zero.
    void StartLoad() {
        if (destroyed || !sdk) return;
        loading = true;
        loaded = false;
        loadLeft = sdk->settings().loadSeconds;
    }
};

namespace {

// Frame steps add up with rounding: a deadline counts as reached within this margin.
constexpr float kSlack = 1e-4f;

// An empty result means the load succeeds. An empty failPrefix must be ruled out first, because it
// would match at position 0 of every unit id and fail all loads.
std::string FailureFor(const std::string& unitId, const DemoAdsSettings& settings) {
    if (unitId.empty()) return "Demo ad: the ad unit id is empty";
    if (!settings.failPrefix.empty() && unitId.rfind(settings.failPrefix, 0) == 0)
        return "Demo ad: no fill for ad unit '" + unitId + "'";
    return {};
}

class DemoBanner : public IBannerView, public DemoAds::Object {
public:
    AdPosition position = AdPosition::Bottom;
    bool shown = true;  // a new banner view shows itself once loaded, as phone SDKs do

    void LoadAd(const AdRequest&) override { StartLoad(); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void SetPosition(AdPosition p) override { position = p; }
    // Computed from the current screen on every call, so the height follows a resize or rotation.
    float GetHeightInPixels() const override {
        const IScreen& screen = Platform::Screen();
        return DemoAds::SmartBannerHeight(screen.Width(), screen.Height());
    }

    void RaiseLoaded() override { OnAdLoaded.Invoke(); }
    void RaiseFailedToLoad(const std::string& message) override {
        OnAdFailedToLoad.Invoke(message);
    }
};

class DemoInterstitial : public IInterstitialAd, public DemoAds::Object {
public:
    // Filled in by CreateInterstitial, since showing changes the card state that DemoAds holds.
    std::function<void(DemoInterstitial&)> show;
    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override {
        if (show) show(*this);
    }
    // The interstitial interface has no events; callers learn the outcome by polling IsLoaded.
    void RaiseLoaded() override {}
    void RaiseFailedToLoad(const std::string&) override {}
};

class DemoRewarded : public IRewardedAd, public DemoAds::Object {
public:
    std::function<void(DemoRewarded&)> show;
    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override {
        if (show) show(*this);
    }
    // Cancels a running load and a pending failure. A card already on screen keeps running, but
    // Tick and FinishCard check the flag and raise nothing more for it.
    void Destroy() override {
        destroyed = true;
        loading = false;
        loaded = false;
        failToShowPending = false;
    }

    void RaiseLoaded() override { OnAdLoaded.Invoke(); }
    void RaiseFailedToLoad(const std::string& message) override {
        OnAdFailedToLoad.Invoke(message);
    }
    void RaiseFailedToShow(const std::string& message) override {
        OnAdFailedToShow.Invoke(message);
    }
    void RaiseOpening() override { OnAdOpening.Invoke(); }
    void RaiseReward() override { OnUserEarnedReward.Invoke(AdReward{"Reward", 1}); }
    void RaiseClosed() override { OnAdClosed.Invoke(); }
};

}  // namespace

DemoAds::DemoAds(DemoAdsSettings settings) : settings_(std::move(settings)) {}

// Surviving ads hold callbacks that captured this SDK; clearing their pointer makes those
// callbacks return before they touch it.
DemoAds::~DemoAds() {
    for (auto& weak : objects_)
        if (auto object = weak.lock()) object->sdk = nullptr;
}

// Keeps only a weak reference: the caller owns the object, and dropping it also ends its ticking.
void DemoAds::Register(const std::shared_ptr<Object>& object) {
    object->sdk = this;
    // Forget objects their owners dropped, so the list does not grow with every reload.
    std::erase_if(objects_, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    objects_.push_back(object);
}

std::shared_ptr<IBannerView> DemoAds::CreateBannerView(const std::string& unitId, AdSize,
                                                       AdPosition position) {
    auto banner = std::make_shared<DemoBanner>();
    banner->unitId = unitId;
    banner->position = position;
    Register(banner);
    return banner;
}

std::shared_ptr<IInterstitialAd> DemoAds::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<DemoInterstitial>();
    ad->unitId = unitId;
    // The callback is stored inside the ad itself, so a shared pointer here would form a cycle and
    // the ad would never be freed.
    std::weak_ptr<Object> weak = ad;
    ad->show = [this, weak](DemoInterstitial& self) {
        // The sdk test must come first, as card_ belongs to an SDK that may be gone. A show that
        // cannot happen is silently ignored.
        if (!self.sdk || !self.IsLoaded() || card_.kind != CardKind::None) return;
        self.loaded = false;
        card_ = Card{CardKind::Interstitial, self.unitId, 0, true, false};
        cardOwner_ = weak;
    };
    Register(ad);
    return ad;
}

std::shared_ptr<IRewardedAd> DemoAds::CreateRewardedAd(const std::string& unitId) {
    auto ad = std::make_shared<DemoRewarded>();
    ad->unitId = unitId;
    std::weak_ptr<Object> weak = ad;
    // A busy screen is checked before the loaded flag and leaves that flag alone, so a ready ad
    // can still be shown later. A successful show uses the ad up, and the next one needs a new
    // LoadAd.
    ad->show = [this, weak](DemoRewarded& self) {
        if (!self.sdk || self.destroyed) return;
        // Failures to show are reported on the next tick, as a network would.
        if (card_.kind != CardKind::None) {
            self.failToShowPending = true;
            self.failToShowMessage = "Demo ad: another ad is on screen";
            return;
        }
        if (!self.loaded) {
            self.failToShowPending = true;
            self.failToShowMessage = "Demo ad: the ad is not loaded";
            return;
        }
        self.loaded = false;
        card_ = Card{CardKind::Rewarded, self.unitId, 0, false, false};
        cardOwner_ = weak;
    };
    Register(ad);
    return ad;
}

void DemoAds::Tick(float seconds) {
    if (seconds < 0) seconds = 0;
    // A handler may create or drop objects: walk a snapshot and keep each one alive while its
    // events run.
    std::vector<std::shared_ptr<Object>> live;
    live.reserve(objects_.size());
    for (auto& weak : objects_)
        if (auto object = weak.lock()) live.push_back(std::move(object));
    // Objects created by a handler are not in the snapshot and start counting on the next tick.
    // The destroyed test is made at each object's turn because an earlier handler may have
    // destroyed it.
    for (auto& object : live) {
        if (object->destroyed) continue;
        if (object->failToShowPending) {
            object->failToShowPending = false;
            object->RaiseFailedToShow(object->failToShowMessage);
        }
        if (!object->loading) continue;
        object->loadLeft -= seconds;
        if (object->loadLeft > kSlack) continue;
        // State is settled before the events: a handler may call LoadAd again without its new load
        // being cancelled here, or Show at once, since loaded is already true.
        object->loading = false;
        std::string failure = FailureFor(object->unitId, settings_);
        if (failure.empty()) {
            object->loaded = true;
            object->RaiseLoaded();
        } else {
            object->RaiseFailedToLoad(failure);
        }
    }

    if (card_.kind == CardKind::None) return;
    // The owner may be gone by now; the card still runs to its end, only without events.
    auto owner = cardOwner_.lock();
    if (card_.kind == CardKind::Interstitial) {
        // An interstitial only counts time here and stays up until CloseCard is called.
        card_.elapsed += seconds;
        return;
    }
    if (!card_.opened) {
        // The card opens on the first tick after the show; the countdown starts then.
        card_.opened = true;
        if (owner && !owner->destroyed) owner->RaiseOpening();
        return;
    }
    // With a 5 second video and a 2 second linger, the reward comes at 5 and the card closes
    // itself at 7. One long step past 7 does both in the same call.
    card_.elapsed += seconds;
    if (!card_.rewarded && card_.elapsed >= settings_.videoSeconds - kSlack) {
        card_.rewarded = true;
        if (owner && !owner->destroyed) owner->RaiseReward();
    }
    // Reads card_ afresh, because the reward handler may have closed the card. FinishCard has then
    // reset rewarded to false, and the close is not reported twice.
    if (card_.rewarded &&
        card_.elapsed >= settings_.videoSeconds + settings_.rewardLingerSeconds - kSlack)
        FinishCard();
}

// True while a later Tick still has something to do: a card on screen, a load running or a failure
// to report. Idle loaded ads and banners do not count.
bool DemoAds::Busy() const {
    if (card_.kind != CardKind::None) return true;
    for (const auto& weak : objects_) {
        auto object = weak.lock();
        if (object && !object->destroyed && (object->loading || object->failToShowPending))
            return true;
    }
    return false;
}

std::vector<DemoAds::BannerState> DemoAds::VisibleBanners() const {
    std::vector<BannerState> out;
    for (const auto& weak : objects_) {
        auto object = weak.lock();
        // The list mixes all ad kinds, and the cast yields null for other kinds and for expired
        // entries. A banner that is reloading has loaded false, so it disappears until the load
        // succeeds.
        auto* banner = dynamic_cast<DemoBanner*>(object.get());
        if (!banner || !banner->loaded || !banner->shown) continue;
        out.push_back(BannerState{banner->unitId, banner->position, banner->GetHeightInPixels()});
    }
    return out;
}

bool DemoAds::CardCanClose() const {
    switch (card_.kind) {
        case CardKind::None: return false;
        case CardKind::Interstitial:
            return card_.elapsed >= settings_.interstitialCloseAfter - kSlack;
        // A rewarded card may be closed as soon as it has opened, even before the reward; the
        // owner then gets the closed event without a reward event.
        case CardKind::Rewarded: return card_.opened;
    }
    return false;
}

int DemoAds::VideoSecondsLeft() const {
    if (card_.kind != CardKind::Rewarded) return 0;
    float left = settings_.videoSeconds - card_.elapsed;
    // Rounds up, so 3.8 seconds left reads 4. The small margin keeps 3.00005, a rounding leftover,
    // from reading 4 as well.
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-4f));
}

float DemoAds::VideoProgress() const {
    if (card_.kind != CardKind::Rewarded) return 0;
    // Avoids dividing by zero; a video without length counts as complete. The clamp below holds
    // the bar at 1 while the card lingers after the reward.
    if (settings_.videoSeconds <= 0) return 1;
    return std::clamp(card_.elapsed / settings_.videoSeconds, 0.0f, 1.0f);
}

void DemoAds::CloseCard() {
    if (!CardCanClose()) return;
    FinishCard();
}

void DemoAds::FinishCard() {
    const CardKind kind = card_.kind;
    auto owner = cardOwner_.lock();
    // The card is cleared before the closed event, so a handler can show the next ad right away.
    // Kind and owner are saved first, and the local owner keeps the ad alive during the event.
    card_ = Card{};
    cardOwner_.reset();
    // Only rewarded videos report their end; the game subscribes to no interstitial event.
    if (kind == CardKind::Rewarded && owner && !owner->destroyed) owner->RaiseClosed();
}

float DemoAds::SmartBannerHeight(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // One unit is 1/360 of the shorter side. A 1080x1920 screen has 3 pixels per unit and is 640
    // units tall, so the banner is 50 units or 150 pixels. Turned to 1920x1080 it is 360 units
    // tall and gets 32 units, 96 pixels.
    const float unit = static_cast<float>(std::min(width, height)) / 360.0f;
    const float tall = static_cast<float>(height) / unit;
    const float units = tall <= 400 ? 32.0f : (tall <= 720 ? 50.0f : 90.0f);
    return std::round(units * unit);
}

}  // namespace engine
