// The pause menu: back to the main menu, restart the puzzle, joystick mode on or off, continue,
// and back to the board to have the next step explained or the marks checked.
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
    // Scene-set, may be absent: "explain the next step" and "check for mistakes"; here each
    // continues like _continueBtn (the scene joins them to their hints).
    engine::Button* _explainBtn = nullptr;
    engine::Button* _checkBtn = nullptr;
    // Scene-set, may be absent: start guessing, keep the guesses, drop them; each continues.
    engine::Button* _tryBtn = nullptr;
    engine::Button* _keepBtn = nullptr;
    engine::Button* _dropBtn = nullptr;
    // Scene-set, may be absent: prints the puzzle to a PDF and a PNG in the data folder.
    engine::Button* _printBtn = nullptr;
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
    // Writes the puzzle's clues and empty grid (the solution on a second page) as
    // "Prints/<name>.pdf" and its first page as "Prints/<name>.png" in the data folder, and
    // says where; false when this build cannot print or the files cannot be written.
    bool OnClickPrint();
    // Whether this build prints (the web build has no cairo).
    static bool CanPrint();
    // Colours the joystick button and its text by the mode.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;
    void ShowStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
