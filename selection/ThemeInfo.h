// One visual theme: its stored name, its type, its preview picture and its clue colours.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/gfx/Sprite.h"
#include "selection/ThemeType.h"

struct ThemeInfo {
    // Identity of the theme, stored under "CurrentTheme".
    std::string Name;
    ThemeType Type = ThemeType::LIGHT;
    // Shown on the theme's tile in the themes menu.
    std::shared_ptr<engine::Sprite> Preview;
    // Clue numbers counted as done, and those not yet done.
    engine::Color ColorTextDone;
    engine::Color ColorTextNotDone;
};
