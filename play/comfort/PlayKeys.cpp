// Undo keys, the joystick switch key and keyboard cursor play in touch mode.
#include "play/comfort/PlayKeys.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/services/TrackersController.h"
#include "play/board/CenterPanel.h"
#include "play/joystick/ControlButtons.h"
#include "play/joystick/ControlJoystick.h"
#include "play/board/GameplayController.h"
#include "play/menus/HelpMenu.h"
#include "play/menus/PauseMenu.h"
#include "play/menus/PlayMenu.h"
#include "play/comfort/UndoController.h"
#include "play/comfort/ZoomController.h"

void PlayKeys::Start() {
    if (auto* events = engine::EventSystem::current()) {
        events->onKey.Add(this, [this](const engine::KeyEvent& key) { OnKey(key); });
        _subscribed = true;
    }
}

void PlayKeys::OnDestroy() {
    if (_subscribed)
        if (auto* events = engine::EventSystem::current()) events->onKey.Remove(this);
}

bool PlayKeys::Playing() const {
    auto* controller = GameplayController::Instance;
    if (!controller || controller->isShowEndGame || !isActiveAndEnabled()) return false;
    return !playMenu || playMenu->IsShow();
}

void PlayKeys::OnKey(const engine::KeyEvent& key) {
    const std::string& k = key.key;
    auto* controller = GameplayController::Instance;
    if (key.down) {
        if (!controller || !isActiveAndEnabled()) return;
        // Back on the help card returns to the pause menu.
        if ((k == "Escape" || k == "AC Back") && helpMenu && helpMenu->IsShow()) {
            helpMenu->OnClickClose();
            return;
        }
        if (key.ctrl) {
            auto* undo = UndoController::Instance;
            if (!undo || !Playing()) return;
            if (k == "Z" && !key.shift) undo->Undo();
            if (k == "Y" || (k == "Z" && key.shift)) undo->Redo();
            return;
        }
        if (k == "Tab" || k == "J") {
            // The same switch as the pause menu's, also while it is open.
            if (pauseMenu && pauseMenu->IsShow()) {
                pauseMenu->OnClickJoystick();
            } else if (Playing()) {
                controller->SetControlJoystick(!controller->isControlJoystick);
                TrackersController::ChangeJoystick(controller->isControlJoystick);
            }
            return;
        }
        // "+" and "-" (with or without Shift, or on the keypad) zoom a board that zooms.
        if (k == "=" || k == "+" || k == "Keypad +" || k == "-" || k == "Keypad -") {
            if (auto* zoom = ZoomController::Instance; zoom && Playing())
                zoom->StepZoom(k != "-" && k != "Keypad -");
            return;
        }
        // Joystick mode has its own keys (the pad's); these are touch mode's.
        if (controller->IsControlJoystick() || !Playing()) return;
        if (!_held.insert(k).second) return;
        if (k == "Up" || k == "Down" || k == "Left" || k == "Right") {
            _arrow = k;
            _direction = k == "Up"     ? engine::Vector2{0, 1}
                         : k == "Down" ? engine::Vector2{0, -1}
                         : k == "Left" ? engine::Vector2{-1, 0}
                                       : engine::Vector2{1, 0};
            Step();
        }
        if (buttons && (k == "Space" || k == "Z")) buttons->OnBeginRect();
        if (buttons && k == "X") buttons->OnBeginX();
        return;
    }
    // A release ends what its press began, whatever changed meanwhile.
    if (_held.erase(k) == 0) return;
    if (k == _arrow) _arrow.clear();
    if (buttons && (k == "Space" || k == "Z")) buttons->OnEndRect();
    if (buttons && k == "X") buttons->OnEndX();
}

void PlayKeys::Step() {
    auto* controller = GameplayController::Instance;
    if (!controller || !controller->centerPanel) return;
    auto* board = controller->centerPanel;
    board->SetCursor(board->cursor + engine::Vector2{-_direction.y, _direction.x});
    controller->AcceptJoystickValue();
    _untilStep = ControlJoystick::REPEAT_SECONDS;
}

void PlayKeys::Update() {
    if (_arrow.empty()) return;
    auto* controller = GameplayController::Instance;
    // Joystick mode switched on while an arrow was held: the pad's keys take over.
    if (!controller || controller->IsControlJoystick()) {
        _arrow.clear();
        return;
    }
    _untilStep -= engine::Time::deltaTime();
    if (_untilStep <= 0) Step();
}
