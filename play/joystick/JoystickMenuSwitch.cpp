// The joystick menu, shown and hidden with the control mode through the menu manager.
#include "play/joystick/JoystickMenuSwitch.h"

#include "framework/menus/MenusController.h"
#include "play/board/GameplayController.h"
#include "play/joystick/JoystickMenu.h"

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::menus::JoystickMenu;

// Shows or hides JoystickMenu whenever the controller reports a change of control mode. Awake and
// Start both try to subscribe, as the controller may not exist yet at the first try, and _followed
// turns the second into a no-op once one has succeeded.
void JoystickMenuSwitch::Awake() {
    Follow();
}

void JoystickMenuSwitch::Start() {
    Follow();
}

void JoystickMenuSwitch::Follow() {
    auto* controller = GameplayController::Instance;
    if (_followed || !controller) return;
    _followed = controller;
    controller->OnControlModeChanged.Add(this, [](bool joystick) {
        auto* menus = MenusController::Instance();
        if (!menus) return;
        if (joystick)
            menus->Show<JoystickMenu>();
        else
            menus->Hide<JoystickMenu>();
    });
}

void JoystickMenuSwitch::OnDestroy() {
    // Compared with the live instance first: a controller that went away earlier must not be
    // called through the old pointer.
    if (_followed && _followed == GameplayController::Instance) _followed->Unsubscribe(this);
    _followed = nullptr;
}
