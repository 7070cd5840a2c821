// The hint button.
#include "play/menus/ButtonHelp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"
#include "framework/services/TrackersController.h"
#include "framework/tweens/TweenRoutine.h"
#include "model/GameStatistics.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "play/board/CellCenter.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

namespace org::velmora::gridmark::view::game {

using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAds;
using org::velmora::framework::services::ServiceAudio;

// Answers a hint click in one of two ways, by the lamp count. With a lamp, cells of the current
// level are filled through the controller, the level is saved and one lamp is taken; without one,
// a rewarded video is requested and its completion adds lamps. Refresh redraws the badge after
// either, while the placement's availability decides whether the button can be pressed, which is
// followed only from the first video request on.
void ButtonHelp::Awake() {
    _btn = GetComponent<engine::Button>();
    if (_btn) _btn->onClick.Add(this, [this] { OnClick(); });
}

void ButtonHelp::Start() {
    Refresh();
}

void ButtonHelp::OnDestroy() {
    // Drops the only strong reference, so the weak copies held by pending video callbacks expire
    // and those callbacks return without touching this object.
    _alive.reset();
    if (_btn) _btn->onClick.Remove(this);
    if (_isSubscribed && ServiceAds::HasInstance())
        ServiceAds::Instance().OnRefreshVideoReward.Remove(this);
}

void ButtonHelp::Refresh() {
    if (!imageVideoReward || !textCountHelps || !rtBkgBadge) return;
    auto* catalogue = LevelsController::Instance();
    // A missing catalogue counts as no lamps, which shows the video icon.
    const int n = catalogue ? catalogue->CountLamps() : 0;
    imageVideoReward->gameObject()->SetActive(n <= 0);
    textCountHelps->gameObject()->SetActive(n > 0);
    if (n <= 0) return;
    // The badge holds three digits; more read as "999+".
    textCountHelps->SetFontSize(n >= 1000 ? COUNT_FONT_SMALLEST
                                : n >= 100 ? COUNT_FONT_SMALL
                                           : COUNT_FONT);
    // For example 12 is written at size 34, 250 at size 25, and 1500 becomes "999+" at size 19.
    textCountHelps->SetText(n >= 1000 ? std::string("999+") : std::to_string(n));
}

void ButtonHelp::ShowInteractable(bool interactable) {
    if (_btn) _btn->SetInteractable(interactable);
    // The fade needs a CanvasGroup on this object; without one only the button's own state
    // changes.
    if (auto* group = GetComponent<engine::CanvasGroup>())
        group->SetAlpha(interactable ? 1.0f : DISABLED_ALPHA);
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
        // Checked before anything is spent: leaving here takes no lamp and counts no hint.
        auto* controller = GameplayController::Instance;
        if (!catalogue->currentLevel || !controller) {
            Log::E("ButtonHelp.OnClick", "no puzzle is being played");
            return;
        }
        // Counted ahead of the fills, so the hint is already in the statistics if one of them ends
        // the game.
        GameStatistics::Instance().AddHint();
        // Each fill redraws and recolours; the one that completes the picture ends the game.
        const int w = catalogue->currentLevel->w;
        for (engine::Vector2 cell : catalogue->currentLevel->UnlockRandomCells(HINT_CELLS)) {
            // x is the row and y the column, the order ChangeValue takes them in.
            const int i = static_cast<int>(cell.x), j = static_cast<int>(cell.y);
            controller->ChangeValue(i, j, 1);
            // The revealed cell pulses once, so the player sees what the hint did. The board
            // runs it: it stays while this button hides with the win.
            auto* board = controller->centerPanel;
            // Cells lie row by row: on a board 10 wide, row 2 and column 3 give 2 * 10 + 3 = 23.
            const std::size_t k = static_cast<std::size_t>(i) * w + j;
            if (board && k < board->Cells().size() && board->Cells()[k])
                board->StartRoutine(Pulse(&board->Cells()[k]->rectTransform()));
        }
        // Saved after the loop, so that the stored level holds all the revealed cells.
        catalogue->SaveLevel(*catalogue->currentLevel);
        ServiceAudio::Instance().PlaySound(SoundIds::HINT, 1);
        // One lamp pays for the whole click, however many cells were filled.
        catalogue->IncCountHelps(-1);
        TrackersController::ClickLampButton(false);
    } else {
        // The callbacks must capture this weak copy: a shared one would keep the flag alive and
        // their check would pass even after the button is destroyed.
        std::weak_ptr<bool> alive = _alive;
        ServiceAds::Instance().ShowVideoRewarded(
            std::string(LAMPS_AD_ID),
            [this, alive] {
                if (!alive.expired()) OnShowRewardComplete();
            },
            [this, alive] {
                if (!alive.expired()) OnShowRewardFail();
            });
        // Later clicks skip this, so the handler is added only once.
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
    // The count may just have dropped from 1 to 0, in which case the badge changes to the video
    // icon here.
    Refresh();
}

void ButtonHelp::OnShowRewardComplete() {
    if (auto* catalogue = LevelsController::Instance()) catalogue->IncCountHelps(REWARD_LAMPS);
    ServiceAudio::Instance().PlaySound(SoundIds::LAMPS, 1);
    Refresh();
}

void ButtonHelp::OnShowRewardFail() {}

void ButtonHelp::OnRefreshVideoReward(const std::string& name, bool isAvailable) {
    // The event carries the placement's name, and those of other placements are ignored.
    if (name != LAMPS_AD_ID || !_btn) return;
    auto* catalogue = LevelsController::Instance();
    const int n = catalogue ? catalogue->CountLamps() : 0;
    // With 2 lamps and no video the button stays enabled; at 0 lamps it depends on the video
    // alone.
    ShowInteractable(n > 0 || isAvailable);
}

engine::Routine ButtonHelp::Pulse(engine::RectTransform* rt) {
    // Read before the first tween, as the second one returns to it: a cell resting at 0.8 grows to
    // 1.04 and comes back to 0.8, each way taking 0.18 s.
    const engine::Vector3 rest = rt->localScale();
    co_await TweenRoutine::LocalScaleTo(rt, rest * PULSE_SCALE, PULSE_SECONDS / 2, 0);
    co_await TweenRoutine::LocalScaleTo(rt, rest, PULSE_SECONDS / 2, 0);
}

}  // namespace org::velmora::gridmark::view::game
