// Which mark the joystick controls are painting while a mark button is held.
#pragma once

enum class JoystickButton : int { None = 0, Empty = 1, Rect = 2, X = 3 };
