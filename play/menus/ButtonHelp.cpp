// The hint button.
#include "play/menus/ButtonHelp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"
#include "framework/services/TrackersController.h"
#include "model/GameStatistics.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "play/board/GameplayController.h"

namespace org::velmora::gridmark::view::game {

using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAds;
using org::velmora::framework::services::ServiceAudio;

void ButtonHelp::Awake() {
    _btn = GetComponent<engine::Button>();
    if (_btn) _btn->onClick.Add(this, [this] { OnClick(); });
}

void ButtonHelp::Start() {
    Refresh();
}

void ButtonHelp::OnDestroy() {
    _alive.reset();
    if (_btn) _btn->onClick.Remove(this);
    if (_isSubscribed && ServiceAds::HasInstance())
        ServiceAds::Instance().OnRefreshVideoReward.Remove(this);
}

void ButtonHelp::Refresh() {
    if (!imageVideoReward || !textCountHelps || !rtBkgBadge) return;
    auto* catalogue = LevelsController::Instance();
    const int n = catalogue ? catalogue->CountLamps() : 0;
    imageVideoReward->gameObject()->SetActive(n <= 0);
    textCountHelps->gameObject()->SetActive(n > 0);
    if (n > 0) textCountHelps->SetText(std::to_string(n));
}

void ButtonHelp::OnClick() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) {
        Log::E("ButtonHelp.OnClick", "no level catalogue");
        return;
    }
    // A solved puzzle has nothing to reveal: the click spends no lamp and shows no video.
    if (catalogue->currentLevel && catalogue->currentLevel->IsDone()) {
        Refresh();
        return;
    }
    if (catalogue->CountLamps() >= 1) {
        auto* controller = GameplayController::Instance;
        if (!catalogue->currentLevel || !controller) {
            Log::E("ButtonHelp.OnClick", "no puzzle is being played");
            return;
        }
        GameStatistics::Instance().AddHint();
        // Each fill redraws and recolours; the one that completes the picture ends the game.
        for (engine::Vector2 cell : catalogue->currentLevel->UnlockRandomCells(HINT_CELLS))
            controller->ChangeValue(static_cast<int>(cell.x), static_cast<int>(cell.y), 1);
        catalogue->SaveLevel(*catalogue->currentLevel);
        ServiceAudio::Instance().PlaySound(SoundIds::HINT, 1);
        catalogue->IncCountHelps(-1);
        TrackersController::ClickLampButton(false);
    } else {
        std::weak_ptr<bool> alive = _alive;
        ServiceAds::Instance().ShowVideoRewarded(
            std::string(LAMPS_AD_ID),
            [this, alive] {
                if (!alive.expired()) OnShowRewardComplete();
            },
            [this, alive] {
                if (!alive.expired()) OnShowRewardFail();
            });
        if (!_isSubscribed) {
            _isSubscribed = true;
            ServiceAds::Instance().OnRefreshVideoReward.Add(
                this, [this](std::string name, bool available) {
                    OnRefreshVideoReward(name, available);
                });
            // From now on the button follows the placement, starting with its state now: a
            // video that already failed to load sends no further event.
            OnRefreshVideoReward(std::string(LAMPS_AD_ID), ServiceAds::Instance().IsRewardAvailable(
                                                               std::string(LAMPS_AD_ID)));
        }
        TrackersController::ClickLampButton(true);
    }
    Refresh();
}

void ButtonHelp::OnShowRewardComplete() {
    if (auto* catalogue = LevelsController::Instance()) catalogue->IncCountHelps(REWARD_LAMPS);
    ServiceAudio::Instance().PlaySound(SoundIds::LAMPS, 1);
    Refresh();
}

void ButtonHelp::OnShowRewardFail() {}

void ButtonHelp::OnRefreshVideoReward(const std::string& name, bool isAvailable) {
    if (name != LAMPS_AD_ID || !_btn) return;
    auto* catalogue = LevelsController::Instance();
    const int n = catalogue ? catalogue->CountLamps() : 0;
    _btn->SetInteractable(n > 0 || isAvailable);
}

}  // namespace org::velmora::gridmark::view::game
