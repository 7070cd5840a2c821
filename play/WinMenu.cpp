// The win menu: the localized title, the win report, and the way back.
#include "play/WinMenu.h"

#include "engine/ui/Text.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/TrackersController.h"
#include "model/LevelsController.h"
#include "play/MenuButtons.h"

namespace org::velmora::gridmark::view::menus {

using framework::scene::SceneLoader;

// Binds the continue button for the life of the menu. When shown, it writes the current level's
// localized title into the label and reports the win; continuing then loads the MainMenu scene.
void WinMenu::Start() {
    BindButton(_continueBtn, this, &WinMenu::OnClickContinue);
}

void WinMenu::OnDestroy() {
    UnbindButton(_continueBtn, this);
}

void WinMenu::ShowStart() {
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* level = catalogue ? catalogue->currentLevel : nullptr;
    if (_nameText && level)
        _nameText->SetText(
            framework::services::ServiceLocalization::Instance().GetStrById(level->title));
    // Stands outside the title check, so the win is reported even when there is no label or no
    // current level.
    TrackersController::WinLevel();
}

void WinMenu::OnClickContinue() {
    SceneLoader::LoadScene("MainMenu");
}

}  // namespace org::velmora::gridmark::view::menus
