// One visual theme: its stored name, its type, its preview picture, its clue colours and the
// palette of its look.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/gfx/Sprite.h"
#include "selection/themes/ThemePalette.h"
#include "selection/themes/ThemeType.h"

struct ThemeInfo {
    // Identity of the theme, stored under "CurrentTheme".
    std::string Name;
    ThemeType Type = ThemeType::LIGHT;
    // Shown on the theme's tile in the themes menu.
    std::shared_ptr<engine::Sprite> Preview;
    // Clue numbers counted as done, and those not yet done.
    engine::Color ColorTextDone;
    engine::Color ColorTextNotDone;
    // Every other colour of the theme's look.
    ThemePalette Palette = LIGHT_PALETTE;
};
