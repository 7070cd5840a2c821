// Unlock menu: the tile it offers, the reward's order of work, cancel.
#include "selection/UnlockLevelMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/TrackersController.h"
#include "model/LevelsController.h"
#include "selection/LevelCell.h"
#include "selection/SelectionDialog.h"
#include "selection/SelectionScenes.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;
using framework::template_::game::controllers::MenusController;
using framework::template_::game::menus::MenuData;

// Ends an offer to open a locked puzzle in one of two ways. SetData supplies the tile first; then
// one button opens its puzzle and loads the play scene, and the other cancels. Both routes go
// through HideThis, which drops the tile, and then report their outcome to the trackers.
void UnlockLevelMenu::Start() {
    if (_okBtn) _okBtn->onClick.Add(this, [this] { OnRewardComplete(); });
    if (_cancelBtn) _cancelBtn->onClick.Add(this, [this] { OnClickCancel(); });
}

void UnlockLevelMenu::SetData(const MenuData* data) {
    if (data) {
        if (auto* cell = data->Get<game::LevelCell*>("LevelCell")) {
            // Get returns a pointer to the stored value, so a null tile stored under the key is
            // accepted here without an error.
            _cell = *cell;
            return;
        }
    }
    Log::E("UnlockLevelMenu.SetData", "data is null or missing key 'levelInfo'");
}

void UnlockLevelMenu::OnRewardComplete() {
    Log::S("UnlockLevelMenu.OnRewardComplete");
    // The menu is only shown from a tile; a reward without one has nothing to open.
    if (_cell) {
        _cell->UnlockLevel();
        // Set before the scene is loaded, in the same order as LevelCell::Click, so that the play
        // screen starts with this puzzle as the current one.
        if (auto* catalogue = LevelsController::Instance()) catalogue->currentLevel = _cell->Info();
        SelectionScenes::LoadScene("Play");
    }
    HideThis();
    TrackersController::ShowWindowUnlockLevel("ok");
}

void UnlockLevelMenu::OnClickCancel() {
    HideThis();
    TrackersController::ShowWindowUnlockLevel("cancel");
}

void UnlockLevelMenu::HideThis() {
    if (auto* menus = MenusController::Instance()) menus->Hide<UnlockLevelMenu>();
    // Cleared even without a manager, so a repeated press finds no tile and cannot open the puzzle
    // twice. Callers must finish with _cell before calling HideThis.
    _cell = nullptr;
}

UnlockLevelMenu* UnlockLevelMenu::Prefab(engine::GameObject& parent) {
    SelectionDialog::Parts parts =
        SelectionDialog::Build(parent, "UnlockLevelMenu", "unlock_title", "Open this puzzle?",
                               "unlock_text", "Watch a short video to open it and play it now.",
                               "unlock_ok", "Watch video", "cancel", "Cancel");
    auto* menu = parts.root->AddComponent<UnlockLevelMenu>();
    menu->_needHideOtherMenus = false;
    menu->_okBtn = parts.ok;
    menu->_cancelBtn = parts.cancel;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
