// The named colours of a theme's look, the one list every screen takes its colours from, and the
// light and dark palettes the game falls back on when its theme file cannot be read.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Vector2.h"

struct ThemePalette {
    engine::Color background;   // behind everything on a screen
    engine::Color board;        // the board's face, theme tiles
    engine::Color thinLine;     // grid lines between cells
    engine::Color thickLine;    // every fifth grid line and the board's frame
    engine::Color mark;         // filled and crossed cells
    engine::Color cursorBar;    // the cursor's row and column bars
    engine::Color cursorFrame;  // the cursor's cell frame
    engine::Color band;         // the stripes behind every other clue line
    engine::Color pad;          // joystick pad and mark buttons
    engine::Color padIcon;      // arrows and icons on the pad and buttons
    engine::Color text;         // titles and labels of the menus
    engine::Color button;       // plain menu buttons
    engine::Color accent;       // selection marks
    engine::Color textSoft;     // secondary texts: sizes, headings, a lock
    engine::Color muted;        // secondary buttons and switches that are off
    engine::Color well;         // the sunken box behind a tile's picture, unselected toggles
    engine::Color bar;          // the navigation bar and the sheets it opens
    engine::Color onAccent;     // texts on the accent colour
};

// Every colour of a palette with the key it has in the theme file, in declared order.
inline constexpr std::array<std::pair<std::string_view, engine::Color ThemePalette::*>, 18>
    THEME_PALETTE_KEYS{{
        {"background", &ThemePalette::background},
        {"board", &ThemePalette::board},
        {"thinLine", &ThemePalette::thinLine},
        {"thickLine", &ThemePalette::thickLine},
        {"mark", &ThemePalette::mark},
        {"cursorBar", &ThemePalette::cursorBar},
        {"cursorFrame", &ThemePalette::cursorFrame},
        {"band", &ThemePalette::band},
        {"pad", &ThemePalette::pad},
        {"padIcon", &ThemePalette::padIcon},
        {"text", &ThemePalette::text},
        {"button", &ThemePalette::button},
        {"accent", &ThemePalette::accent},
        {"textSoft", &ThemePalette::textSoft},
        {"muted", &ThemePalette::muted},
        {"well", &ThemePalette::well},
        {"bar", &ThemePalette::bar},
        {"onAccent", &ThemePalette::onAccent},
    }};

// The built-in looks; assets/config/themes.json holds the same values and is what the game reads.
inline constexpr ThemePalette LIGHT_PALETTE{
    .background = engine::Color::FromRgba(0xF4F1EAFF),
    .board = engine::Color::FromRgba(0xFFFFFFFF),
    .thinLine = engine::Color::FromRgba(0xC9C4BAFF),
    .thickLine = engine::Color::FromRgba(0x3B4252FF),
    .mark = engine::Color::FromRgba(0x2E3440FF),
    .cursorBar = engine::Color::FromRgba(0x5E94F02A),
    .cursorFrame = engine::Color::FromRgba(0x3B7BEAFF),
    .band = engine::Color::FromRgba(0x8A7A5A1C),
    .pad = engine::Color::FromRgba(0xE4DFD3FF),
    .padIcon = engine::Color::FromRgba(0x2E3440FF),
    .text = engine::Color::FromRgba(0x1F1F1FFF),
    .button = engine::Color::FromRgba(0xE4E0D6FF),
    .accent = engine::Color::FromRgba(0x3B82F6FF),
    .textSoft = engine::Color::FromRgba(0x6B6760FF),
    .muted = engine::Color::FromRgba(0xE4E0D6FF),
    .well = engine::Color::FromRgba(0xEDE9E0FF),
    .bar = engine::Color::FromRgba(0xFFFFFFFF),
    .onAccent = engine::Color::FromRgba(0xFFFFFFFF),
};

inline constexpr ThemePalette DARK_PALETTE{
    .background = engine::Color::FromRgba(0x1E2127FF),
    .board = engine::Color::FromRgba(0x2A2E36FF),
    .thinLine = engine::Color::FromRgba(0x4A505CFF),
    .thickLine = engine::Color::FromRgba(0xAEB6C4FF),
    .mark = engine::Color::FromRgba(0xD8DEE9FF),
    .cursorBar = engine::Color::FromRgba(0x6FA3FF30),
    .cursorFrame = engine::Color::FromRgba(0x6FA3FFFF),
    .band = engine::Color::FromRgba(0xFFFFFF12),
    .pad = engine::Color::FromRgba(0x353A45FF),
    .padIcon = engine::Color::FromRgba(0xD8DEE9FF),
    .text = engine::Color::FromRgba(0xF2F2F2FF),
    .button = engine::Color::FromRgba(0x2A2E36FF),
    .accent = engine::Color::FromRgba(0x3B82F6FF),
    .textSoft = engine::Color::FromRgba(0xA3A7B0FF),
    .muted = engine::Color::FromRgba(0x23262DFF),
    .well = engine::Color::FromRgba(0x1B1E24FF),
    .bar = engine::Color::FromRgba(0x262A31FF),
    .onAccent = engine::Color::FromRgba(0xFFFFFFFF),
};
