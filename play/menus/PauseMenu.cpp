// The pause menu's four buttons and the joystick button's colours.
#include "play/menus/PauseMenu.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scene/SceneLoader.h"
#include "framework/services/TrackersController.h"
#include "play/board/GameplayController.h"
#include "play/menus/MenuButtons.h"
#include "play/menus/PlayMenu.h"

namespace org::velmora::gridmark::view::menus {

using framework::scene::SceneLoader;

void PauseMenu::Start() {
    BindButton(_menuBtn, this, &PauseMenu::OnClickMenu);
    BindButton(_restartBtn, this, &PauseMenu::OnClickRestart);
    BindButton(_joystickBtn, this, &PauseMenu::OnClickJoystick);
    BindButton(_continueBtn, this, &PauseMenu::OnClickContinue);
    BindButton(_explainBtn, this, &PauseMenu::OnClickContinue);
}

void PauseMenu::OnDestroy() {
    for (engine::Button* b : {_menuBtn, _restartBtn, _joystickBtn, _continueBtn, _explainBtn})
        UnbindButton(b, this);
}

void PauseMenu::ShowStart() {
    Refresh();
}

void PauseMenu::Refresh() {
    auto* controller = GameplayController::Instance;
    const engine::Color c =
        controller && controller->isControlJoystick ? JOYSTICK_ON : JOYSTICK_OFF;
    if (_joystickBtn)
        if (auto* image = _joystickBtn->GetComponent<engine::Image>()) image->SetColor(c);
    if (_joystickText) _joystickText->SetColor(c);
    if (_joystickIcon) _joystickIcon->SetColor(c);
}

void PauseMenu::OnClickMenu() {
    SceneLoader::LoadScene("MainMenu");
}

void PauseMenu::OnClickRestart() {
    auto* controller = GameplayController::Instance;
    // A puzzle solved on this screen goes on to its win; the restart would clear a saved win.
    if (controller && controller->isShowEndGame) return;
    if (controller) controller->ResetCurrentLevel();
    ShowMenu<PlayMenu>();
}

void PauseMenu::OnClickJoystick() {
    auto* controller = GameplayController::Instance;
    if (!controller) return;
    controller->SetControlJoystick(!controller->isControlJoystick);
    Refresh();
    TrackersController::ChangeJoystick(controller->isControlJoystick);
}

void PauseMenu::OnClickContinue() {
    ShowMenu<PlayMenu>();
}

}  // namespace org::velmora::gridmark::view::menus
