// The menu holding the joystick pad and the fill and cross buttons; no behaviour of its own.
#pragma once

#include "framework/menus/BaseMenu.h"

namespace org::velmora::gridmark::view::menus {

class JoystickMenu : public org::velmora::framework::template_::game::menus::BaseMenu {};

}  // namespace org::velmora::gridmark::view::menus
