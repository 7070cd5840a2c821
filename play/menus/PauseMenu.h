// The pause menu: back to the main menu, restart the puzzle, joystick mode on or off, continue,
// and back to the board to have the next step explained (the scene joins that button to the hint).
#pragma once

#include "engine/core/Vector2.h"
#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace org::velmora::gridmark::view::menus {

class PauseMenu : public org::velmora::framework::template_::game::menus::BaseMenu {
public:
    // Scene-set.
    engine::Button* _menuBtn = nullptr;
    engine::Button* _restartBtn = nullptr;
    engine::Button* _joystickBtn = nullptr;
    engine::Button* _continueBtn = nullptr;
    // Scene-set, may be absent: "explain the next step"; here it continues like _continueBtn.
    engine::Button* _explainBtn = nullptr;
    // The text shown by the joystick button; coloured as the button.
    engine::Text* _joystickText = nullptr;
    // Scene-set, may be absent: the icon on the joystick button, coloured with it.
    engine::Image* _joystickIcon = nullptr;

    // Colours of the joystick button: pure green while joystick mode is on, pure white off.
    static constexpr engine::Color JOYSTICK_ON{0, 1, 0, 1};
    static constexpr engine::Color JOYSTICK_OFF{1, 1, 1, 1};

    void OnClickMenu();
    // Clears the puzzle (nothing is saved here) and goes back to play.
    void OnClickRestart();
    // Toggles joystick mode, recolours, and reports the new mode.
    void OnClickJoystick();
    void OnClickContinue();
    // Colours the joystick button and its text by the mode.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;
    void ShowStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
