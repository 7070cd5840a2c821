// Mark buttons of joystick mode.
#include "play/joystick/ControlButtons.h"

#include "engine/core/World.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

using org::velmora::gridmark::view::game::CenterPanel;

// Turns a button press into the value painted at the board's cursor. A begin handler records which
// mark was asked for, Press weighs it against the cursor cell and leaves the choice in the
// controller's joystickButton, and an end handler sets that back to None. ControlJoystick calls
// the same AcceptJoystickValue after its steps, which is how a held mark goes on painting.
void ControlButtons::Start() {
    centerPanel = engine::FindObjectOfType<CenterPanel>();
}

void ControlButtons::OnBeginRect() {
    type = JoystickButton::Rect;
    Press();
}

void ControlButtons::OnBeginX() {
    type = JoystickButton::X;
    Press();
}

void ControlButtons::OnEndRect() {
    if (auto* controller = GameplayController::Instance)
        controller->joystickButton = JoystickButton::None;
}

void ControlButtons::OnEndX() {
    if (auto* controller = GameplayController::Instance)
        controller->joystickButton = JoystickButton::None;
}

void ControlButtons::Press() {
    auto* controller = GameplayController::Instance;
    if (!controller) return;
    if (!centerPanel) centerPanel = engine::FindObjectOfType<CenterPanel>();
    const engine::Vector2 cursor = centerPanel ? centerPanel->cursor : engine::Vector2{0, 0};
    if (type == JoystickButton::Rect) {
        const int v = controller->GetValue(cursor);
        // Decided once per press: on a cell holding 1 the stroke becomes Empty and stays so on the
        // cells the pad reaches next.
        controller->joystickButton = v == 1 ? JoystickButton::Empty : JoystickButton::Rect;
    } else if (type == JoystickButton::X) {
        const int v = controller->GetValue(cursor);
        controller->joystickButton = v == 2 ? JoystickButton::Empty : JoystickButton::X;
    }
    controller->AcceptJoystickValue();
}
