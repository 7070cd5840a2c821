// Reset confirmation: the catalogue clears and saves, the grid shows every puzzle afresh.
#include "selection/menus/ResetAllPuzzlesMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "model/UndoStore.h"
#include "selection/grid/LevelCellsView.h"
#include "selection/SelectionDialog.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;
using framework::template_::game::controllers::MenusController;

// Carries out the reset confirmation from button binding to closing. Confirming clears the
// catalogue's levels, the recorded times and the undo store in that order, then refreshes the
// level grid with the catalogue's current filters; cancelling only hides the dialog. Prefab fills
// the two button fields that Start binds, so a menu built another way needs them set before Start
// runs.
void ResetAllPuzzlesMenu::Start() {
    if (_okBtn) _okBtn->onClick.Add(this, [this] { OnClickOk(); });
    if (_cancelBtn) _cancelBtn->onClick.Add(this, [this] { OnClickCancel(); });
}

void ResetAllPuzzlesMenu::OnClickOk() {
    if (auto* catalogue = LevelsController::Instance()) {
        catalogue->ResetAllLevels();
        GameStatistics::Instance().ResetAllTimes();
        // Nothing of the old marks can come back through undo.
        UndoStore::RemoveAll();
        Log::S("ResetAllPuzzlesMenu.OnClickOk", "every puzzle cleared");
        // The dialog holds no pointer to the grid, so it looks one up in the world. With no grid
        // there, the reset still stands and only the redraw is left out.
        if (auto* grid = engine::World::FindObjectOfType<game::LevelCellsView>())
            grid->RefreshCellsFilters(catalogue->FilterSize(), catalogue->FilterState(), false);
    }
    // This sits outside the catalogue check, so the dialog closes even when there was nothing to
    // reset.
    if (auto* menus = MenusController::Instance()) menus->Hide<ResetAllPuzzlesMenu>();
}

void ResetAllPuzzlesMenu::OnClickCancel() {
    if (auto* menus = MenusController::Instance()) menus->Hide<ResetAllPuzzlesMenu>();
}

ResetAllPuzzlesMenu* ResetAllPuzzlesMenu::Prefab(engine::GameObject& parent) {
    SelectionDialog::Parts parts = SelectionDialog::Build(
        parent, "ResetAllPuzzlesMenu", "reset_title", "Reset all puzzles?", "reset_text",
        "Every mark on every puzzle will be cleared. This cannot be undone.", "reset_ok", "Reset",
        "cancel", "Cancel", true);
    auto* menu = parts.root->AddComponent<ResetAllPuzzlesMenu>();
    menu->_needHideOtherMenus = false;
    menu->_okBtn = parts.ok;
    menu->_cancelBtn = parts.cancel;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
