// Keyboard stand-ins for the joystick pad and the mark buttons.
#include "play/joystick/JoystickKeys.h"

#include "engine/ui/EventSystem.h"
#include "play/joystick/ControlButtons.h"
#include "play/joystick/ControlJoystick.h"
#include "play/board/GameplayController.h"

void JoystickKeys::Start() {
    if (auto* events = engine::EventSystem::current()) {
        events->onKey.Add(this, [this](const engine::KeyEvent& key) { OnKey(key); });
        _subscribed = true;
    }
}

void JoystickKeys::OnDestroy() {
    if (_subscribed)
        if (auto* events = engine::EventSystem::current()) events->onKey.Remove(this);
}

void JoystickKeys::OnKey(const engine::KeyEvent& key) {
    const std::string& k = key.key;
    if (key.down) {
        auto* controller = GameplayController::Instance;
        if (!controller || !controller->IsControlJoystick() || !isActiveAndEnabled()) return;
        // Behind a menu (pause, win, help) the keys do nothing to the board.
        if (!controller->AcceptsInput()) return;
        // Ctrl with a key is a command (Ctrl+Z undoes), not a mark.
        if (key.ctrl) return;
        if (!_held.insert(k).second) return;
        if (joystick) {
            if (k == "Up") joystick->OnBeginUp();
            if (k == "Down") joystick->OnBeginDown();
            if (k == "Left") joystick->OnBeginLeft();
            if (k == "Right") joystick->OnBeginRight();
        }
        if (buttons) {
            if (k == "Space" || k == "Z") buttons->OnBeginRect();
            if (k == "X") buttons->OnBeginX();
        }
        return;
    }
    // A release always ends what its press began, even if joystick mode went off meanwhile.
    if (_held.erase(k) == 0) return;
    if (joystick) {
        if (k == "Up") joystick->OnEndUp();
        if (k == "Down") joystick->OnEndDown();
        if (k == "Left") joystick->OnEndLeft();
        if (k == "Right") joystick->OnEndRight();
    }
    if (buttons) {
        if (k == "Space" || k == "Z") buttons->OnEndRect();
        if (k == "X") buttons->OnEndX();
    }
}
