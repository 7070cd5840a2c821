// The help card, opened from the pause menu: how to mark cells with a finger, a mouse and the
// keys, undo, and zooming big boards. Its close button returns to the pause menu.
#pragma once

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
}

namespace org::velmora::gridmark::view::menus {

class HelpMenu : public org::velmora::framework::template_::game::menus::BaseMenu {
public:
    // Scene-set.
    engine::Button* _closeBtn = nullptr;

    // Shows the card (over the pause menu's place).
    void Open();
    // Back to the pause menu.
    void OnClickClose();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace org::velmora::gridmark::view::menus
