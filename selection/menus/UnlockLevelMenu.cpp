// Unlock menu: the tile it offers, the video that opens it, the reward's order of work, cancel,
// and the status line that says why a puzzle is still locked.
#include "selection/menus/UnlockLevelMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/RewardButtonView.h"
#include "framework/ads/ServiceAds.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/TrackersController.h"
#include "model/LevelsController.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionDialog.h"
#include "selection/SelectionScenes.h"
#include "selection/SelectionUi.h"
#include "selection/grid/LevelCell.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;
using framework::items::LocalizedTextView;
using framework::items::RewardButtonView;
using framework::services::ServiceAds;
using framework::template_::game::controllers::MenusController;
using framework::template_::game::menus::MenuData;

// Offers a locked puzzle for a rewarded video and opens it when the reward comes. A press on a
// locked tile shows the menu with that tile in a MenuData table, from which SetData takes the tile
// and its puzzle. The reward button then ends in OnRewardComplete or OnRewardFail, and
// RefreshStatus derives the status line from the failure flag and the ads service. HideThis drops
// the tile and puzzle, so anything that needs them must run before it.
void UnlockLevelMenu::Awake() {
    BaseMenu::Awake();
    // A press on a locked tile shows the scene's registered unlock menu with that tile.
    game::LevelCell::OnLockedClick().Add(this, [this](game::LevelCell* cell) {
        auto* menus = MenusController::Instance();
        // The event is shared by all tiles and every menu of this type listens to it, so only the
        // one registered with the manager may answer.
        if (!menus || menus->Find(typeid(UnlockLevelMenu)) != this) return;
        // The table lives only for this call; SetData copies the tile pointer out of it and keeps
        // no reference to the table.
        MenuData table;
        table.Set("LevelCell", cell);
        menus->Show<UnlockLevelMenu>(&table);
    });
}

void UnlockLevelMenu::Start() {
    if (_okBtn)
        _okBtn->Init(
            std::string(UNLOCK_LEVEL_AD_ID), [this] { OnRewardComplete(); },
            [this] { OnRewardFail(); });
    if (_cancelBtn) _cancelBtn->onClick.Add(this, [this] { OnClickCancel(); });
    ServiceAds::Instance().OnRefreshVideoReward.Add(this, [this](const std::string& name, bool) {
        if (name == UNLOCK_LEVEL_AD_ID) RefreshStatus();
    });
    // Start may not have run when the menu is destroyed, so OnDestroy checks this before it
    // touches the ads service.
    _subscribed = true;
    RefreshStatus();
}

void UnlockLevelMenu::OnDestroy() {
    // Added in Awake, so it is removed whether or not Start ran; the callback captures this menu
    // and must not outlive it.
    game::LevelCell::OnLockedClick().Remove(this);
    if (_subscribed && ServiceAds::HasInstance())
        ServiceAds::Instance().OnRefreshVideoReward.Remove(this);
    _subscribed = false;
}

void UnlockLevelMenu::ShowStart() {
    // A failure belongs to one showing; the next starts without its message.
    _failed = false;
    RefreshStatus();
}

void UnlockLevelMenu::SetData(const MenuData* data) {
    if (data) {
        if (auto* cell = data->Get<game::LevelCell*>("LevelCell")) {
            _cell = *cell;
            // Kept apart from the tile, whose puzzle may change while the video plays. A null tile
            // under the key clears both.
            _level = _cell ? _cell->Info() : nullptr;
            return;
        }
    }
    Log::E("UnlockLevelMenu.SetData", "data is null or missing key 'levelInfo'");
}

void UnlockLevelMenu::OnRewardComplete() {
    Log::S("UnlockLevelMenu.OnRewardComplete");
    // The menu is only shown from a tile; a reward without one has nothing to open.
    if (_level) {
        // The tile plays its unlock only while it still shows the puzzle offered.
        if (_cell && _cell->Info() == _level)
            _cell->UnlockLevel();
        else
            game::LevelCell::OpenLevel(*_level);
        // Chosen before the play scene is requested, and while _level is still set.
        if (auto* catalogue = LevelsController::Instance()) catalogue->currentLevel = _level;
        SelectionScenes::LoadScene("Play");
    }
    HideThis();
    TrackersController::ShowWindowUnlockLevel("ok");
}

void UnlockLevelMenu::OnRewardFail() {
    // Stays set until the next ShowStart, so the failure message remains even if another video
    // becomes ready.
    _failed = true;
    RefreshStatus();
}

void UnlockLevelMenu::OnClickCancel() {
    HideThis();
    TrackersController::ShowWindowUnlockLevel("cancel");
}

void UnlockLevelMenu::HideThis() {
    if (auto* menus = MenusController::Instance()) menus->Hide<UnlockLevelMenu>();
    // Forgotten even when there is no manager, so a late reward finds no puzzle to open.
    _cell = nullptr;
    _level = nullptr;
}

void UnlockLevelMenu::RefreshStatus() {
    const bool ready = ServiceAds::HasInstance() && ServiceAds::Instance().HasVideoReward() &&
                       ServiceAds::Instance().IsRewardAvailable(std::string(UNLOCK_LEVEL_AD_ID));
    // A failure outranks waiting, and a ready video leaves the key empty, which hides the line.
    std::string key = _failed ? std::string(FAILED_KEY) : ready ? "" : std::string(WAIT_KEY);
    if (key == _statusKey) return;
    // Stored before the check for a text, so StatusKey() is right even in a menu without a status
    // line.
    _statusKey = std::move(key);
    if (!_statusText) return;
    _statusText->gameObject()->SetActive(!_statusKey.empty());
    if (!_statusKey.empty()) _statusText->SetText(_statusKey, true);
}

UnlockLevelMenu* UnlockLevelMenu::Prefab(engine::GameObject& parent) {
    SelectionDialog::Parts parts =
        SelectionDialog::Build(parent, "UnlockLevelMenu", "unlock_title", "Open this puzzle?",
                               "unlock_text", "Watch a short video to open it and play it now.",
                               "unlock_ok", "Watch video", "cancel", "Cancel");
    auto* menu = parts.root->AddComponent<UnlockLevelMenu>();
    menu->_needHideOtherMenus = false;
    menu->_okBtn = parts.ok->gameObject()->AddComponent<RewardButtonView>();
    menu->_cancelBtn = parts.cancel;

    auto* status =
        SelectionUi::Box(parts.card, "Status", {0.5f, 0}, {0.5f, 0}, {0, 200}, {700, 80});
    SelectionUi::Label(status, "", 32, engine::TextAnchor::MiddleCenter, &ThemePalette::accent);
    menu->_statusText = status->AddComponent<LocalizedTextView>();
    // Must match the empty _statusKey the menu starts with: if a video is ready at once,
    // RefreshStatus sees no change and returns before it could hide the line.
    status->SetActive(false);
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
