// A navigation button: names the menu it opens and reports its press with itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/menus/BaseMenu.h"

namespace org::velmora::gridmark::view::game {

class MenuButtonView : public engine::Component {
public:
    // Scene-set: the menu this button opens.
    framework::template_::game::menus::BaseMenu* _menu = nullptr;
    // Raised with this button on every press.
    engine::Event<MenuButtonView*> OnClick;

    framework::template_::game::menus::BaseMenu* Menu() const { return _menu; }
    void OnClickButton() { OnClick(this); }

protected:
    // Connects the button on this object to OnClickButton.
    void Start() override;
};

}  // namespace org::velmora::gridmark::view::game
