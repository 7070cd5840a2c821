// The preview picture of a theme, drawn in code: a small heart puzzle half solved, its clues in
// the theme's done and not-done colours.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/gfx/Sprite.h"
#include "selection/themes/ThemePalette.h"

class ThemePreview {
public:
    static constexpr int WIDTH = 150;
    static constexpr int HEIGHT = 110;

    // Draws the preview in the palette's background, board, thin line and mark colours;
    // point-filtered so its pixels stay crisp on the tile.
    static std::shared_ptr<engine::Sprite> Make(const ThemePalette& colors, engine::Color done,
                                                engine::Color notDone);
};
