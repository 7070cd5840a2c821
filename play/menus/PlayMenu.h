// The overlay during play: the top bar with the pause button.
#pragma once

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
}

namespace org::velmora::gridmark::view::menus {

class PlayMenu : public org::velmora::framework::template_::game::menus::BaseMenu {
public:
    // Scene-set.
    engine::Button* _pauseBtn = nullptr;

    // Shows the pause menu.
    void OnClickPause();

protected:
    void Start() override;
    void OnDestroy() override;
    // Brings the joystick menu along in joystick mode; the board takes input again.
    void ShowStart() override;
    // Another menu takes the screen: the board takes no input until the overlay is back.
    void HideStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
