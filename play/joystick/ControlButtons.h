// The fill and cross buttons of joystick mode: a press marks the cursor cell (or clears it when
// it already holds that mark) and keeps painting that value while the button is held.
#pragma once

#include "engine/core/Component.h"
#include "play/board/JoystickButton.h"

namespace org::velmora::gridmark::view::game {
class CenterPanel;
}

class ControlButtons : public engine::Component {
public:
    // The kind of button last pressed.
    JoystickButton type = JoystickButton::Empty;
    // The scene's board, found when the component first starts.
    org::velmora::gridmark::view::game::CenterPanel* centerPanel = nullptr;

    // Press and release of the fill button.
    void OnBeginRect();
    void OnEndRect();
    // Press and release of the cross button.
    void OnBeginX();
    void OnEndX();
    // Chooses the mark to paint from type and the cursor cell, then applies it.
    void Press();

protected:
    void Start() override;
};
