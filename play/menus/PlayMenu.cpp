// The play overlay: pause button, and the joystick menu brought along in joystick mode.
#include "play/menus/PlayMenu.h"

#include "play/board/GameplayController.h"
#include "play/joystick/JoystickMenu.h"
#include "play/menus/MenuButtons.h"
#include "play/menus/PauseMenu.h"

namespace org::velmora::gridmark::view::menus {

void PlayMenu::Start() {
    BindButton(_pauseBtn, this, &PlayMenu::OnClickPause);
}

void PlayMenu::OnDestroy() {
    UnbindButton(_pauseBtn, this);
}

void PlayMenu::ShowStart() {
    auto* controller = GameplayController::Instance;
    if (controller) controller->boardCovered = false;
    if (controller && controller->isControlJoystick) ShowMenu<JoystickMenu>();
}

void PlayMenu::HideStart() {
    if (auto* controller = GameplayController::Instance) controller->boardCovered = true;
}

void PlayMenu::OnClickPause() {
    // The solved puzzle is on its way to the win menu; there is nothing to pause.
    auto* controller = GameplayController::Instance;
    if (controller && controller->isShowEndGame) return;
    ShowMenu<PauseMenu>();
}

}  // namespace org::velmora::gridmark::view::menus
