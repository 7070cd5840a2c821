// The preview picture of a theme, drawn in code: a small heart puzzle half solved, its clues in
// the theme's done and not-done colours.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/gfx/Sprite.h"

// The colours of a theme's look that its preview shows besides the clue colours.
struct ThemePreviewColors {
    engine::Color Background;
    engine::Color Board;
    engine::Color Grid;
    engine::Color Filled;
};

class ThemePreview {
public:
    static constexpr int WIDTH = 150;
    static constexpr int HEIGHT = 110;

    // Draws the preview; point-filtered so its pixels stay crisp on the tile.
    static std::shared_ptr<engine::Sprite> Make(const ThemePreviewColors& colors,
                                                engine::Color done, engine::Color notDone);
};
