// Joystick pad steps and their repetition.
#include "play/joystick/ControlJoystick.h"

#include "engine/core/World.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

using org::velmora::gridmark::view::game::CenterPanel;

void ControlJoystick::Start() {
    centerPanel = engine::FindObjectOfType<CenterPanel>();
}

void ControlJoystick::Begin(engine::Vector2 dir) {
    direction = dir;
    Move();
}

void ControlJoystick::OnBeginUp() {
    Begin({0, 1});
}
void ControlJoystick::OnBeginDown() {
    Begin({0, -1});
}
void ControlJoystick::OnBeginLeft() {
    Begin({-1, 0});
}
void ControlJoystick::OnBeginRight() {
    Begin({1, 0});
}

void ControlJoystick::OnEndUp() {
    CancelInvoke("Move");
}
void ControlJoystick::OnEndDown() {
    CancelInvoke("Move");
}
void ControlJoystick::OnEndLeft() {
    CancelInvoke("Move");
}
void ControlJoystick::OnEndRight() {
    CancelInvoke("Move");
}

void ControlJoystick::Move() {
    if (!centerPanel) centerPanel = engine::FindObjectOfType<CenterPanel>();
    auto* controller = GameplayController::Instance;
    // Behind a menu the cursor stays; a held arrow goes on once the board is uncovered.
    if (centerPanel && !(controller && controller->boardCovered)) {
        // Up lowers the row, right raises the column.
        centerPanel->SetCursor(centerPanel->cursor + engine::Vector2{-direction.y, direction.x});
        if (controller) controller->AcceptJoystickValue();
    }
    Invoke("Move", REPEAT_SECONDS, [this] { Move(); });
}
