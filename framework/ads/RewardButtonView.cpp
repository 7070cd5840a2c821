// The reward button.
#include "framework/ads/RewardButtonView.h"

#include "engine/ui/Button.h"
#include "framework/ads/ServiceAds.h"

namespace org::velmora::framework::items {

using services::ServiceAds;

// Ties a UI button to one named rewarded placement of ServiceAds. Init stores the name and
// callbacks and reads availability once; later refresh events carrying the same name switch the
// button on or off. A click starts the video, and its outcome comes back through one of the two
// callbacks. Awake has to run before Init, because without _btn the state Init sets is dropped.
void RewardButtonView::Awake() {
    _btn = GetComponent<engine::Button>();
    if (_btn) _btn->onClick.Add(this, [this] { OnClick(); });
    ServiceAds::Instance().OnRefreshVideoReward.Add(
        this,
        [this](const std::string& name, bool available) { OnRefreshVideoReward(name, available); });
}

void RewardButtonView::OnDestroy() {
    // Dropping the only shared owner expires the weak copies taken in OnClick.
    _alive.reset();
    _callbackComplete = nullptr;
    _callbackFail = nullptr;
    if (_btn) _btn->onClick.Remove(this);
    // Instance() would create the service again, so its existence is checked first.
    if (ServiceAds::HasInstance()) ServiceAds::Instance().OnRefreshVideoReward.Remove(this);
}

void RewardButtonView::Init(const std::string& name, services::ads::AdAction callbackComplete,
                            services::ads::AdAction callbackFail) {
    _name = name;
    _callbackComplete = std::move(callbackComplete);
    _callbackFail = std::move(callbackFail);
    auto& ads = ServiceAds::Instance();
    // Events report only changes, so the current state is read here.
    ChangeStateEnabled(ads.HasVideoReward() && ads.IsRewardAvailable(name));
}

void RewardButtonView::OnClick() {
    // The opening event disables the button; the click itself does not.
    // The video may end after this button's scene is gone: the callbacks check it still lives.
    std::weak_ptr<bool> alive = _alive;
    ServiceAds::Instance().ShowVideoRewarded(
        _name,
        [this, alive] {
            if (!alive.expired()) OnCallbackComplete();
        },
        [this, alive] {
            if (!alive.expired()) OnCallbackFail();
        });
}

void RewardButtonView::OnCallbackComplete() {
    if (_callbackComplete) _callbackComplete();
}

void RewardButtonView::OnCallbackFail() {
    if (_callbackFail) _callbackFail();
}

void RewardButtonView::OnRefreshVideoReward(const std::string& name, bool isAvailable) {
    if (name == _name) ChangeStateEnabled(isAvailable);
}

void RewardButtonView::ChangeStateEnabled(bool value) {
    if (_btn) _btn->SetInteractable(value);
}

}  // namespace org::velmora::framework::items
