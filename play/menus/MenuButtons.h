// Binding of a menu's buttons to its handlers, and the menu manager's Show by class.
#pragma once

#include "engine/ui/Button.h"
#include "framework/menus/MenusController.h"

namespace org::velmora::gridmark::view::menus {

// Shows the registered menu of class T through the scene's menu manager, when there is one.
template <typename T>
void ShowMenu() {
    using framework::template_::game::controllers::MenusController;
    if (auto* menus = MenusController::Instance()) menus->Show<T>();
}

// Binds a button's clicks to a handler of `owner`; UnbindButton ends it.
template <typename Owner>
void BindButton(engine::Button* button, Owner* owner, void (Owner::*handler)()) {
    if (button) button->onClick.Add(owner, [owner, handler] { (owner->*handler)(); });
}

inline void UnbindButton(engine::Button* button, const void* owner) {
    if (button) button->onClick.Remove(owner);
}

}  // namespace org::velmora::gridmark::view::menus
