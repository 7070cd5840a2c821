// Pictures of the play screen drawn in code: grid tiles, cell marks, cursor frame, clue bands,
// and the joystick's arrows and buttons. Each is made once and shared.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"

namespace engine {
class Sprite;
}

namespace PlayArt {

// Edge of the grid tiles in pixels (and in units: they use 100 pixels per unit).
constexpr int GRID_TILE = 100;

// Every picture is white with soft edges in its alpha, so that the scene tints it per theme.

// Thin grid tile: a 2-pixel line along its left and bottom edges. The board scales one tile to
// one cell, so the line is 2 % of a cell wide (shifted by one tile pixel so that it is centred
// on the cell boundary).
std::shared_ptr<engine::Sprite> GridThinTile();
// Thick grid tile: a 1-pixel line along its left and bottom edges. The board scales one tile to
// 5 x 5 cells, five times the thin tile's scale, so the line is 5 % of a cell wide (shifted by
// half a tile pixel so that it is centred on every fifth boundary).
std::shared_ptr<engine::Sprite> GridThickTile();
// A filled cell: a square with softly rounded corners and a small inset.
std::shared_ptr<engine::Sprite> CellFill();
// A crossed cell: two diagonal strokes at half opacity.
std::shared_ptr<engine::Sprite> CellX();
// The cursor's cell frame: a square outline.
std::shared_ptr<engine::Sprite> CursorFrame();
// Clue bands: one opaque and one clear line, rows for the left panel, columns for the top.
std::shared_ptr<engine::Sprite> BandRows();
std::shared_ptr<engine::Sprite> BandColumns();
// A disc, the face of the joystick pad and of the mark buttons.
std::shared_ptr<engine::Sprite> Disc();
// An arrow of the pad.
enum class Arrow { Up, Down, Left, Right };
std::shared_ptr<engine::Sprite> PadArrow(Arrow arrow);
// The marks shown on the fill and cross buttons.
std::shared_ptr<engine::Sprite> IconFill();
std::shared_ptr<engine::Sprite> IconCross();

// The play screen's colours under one theme type.
struct Palette {
    engine::Color background;
    engine::Color board;
    engine::Color thinLine;
    engine::Color thickLine;
    engine::Color mark;
    engine::Color cross;
    engine::Color cursorBar;
    engine::Color cursorFrame;
    engine::Color band;
    engine::Color pad;
    engine::Color padIcon;
};
constexpr Palette LIGHT = {engine::Color::FromRgba(0xF4F1EAFF), engine::Color::FromRgba(0xFFFFFFFF),
                           engine::Color::FromRgba(0xC9C4BAFF), engine::Color::FromRgba(0x3B4252FF),
                           engine::Color::FromRgba(0x2E3440FF), engine::Color::FromRgba(0x9A9A9AFF),
                           engine::Color::FromRgba(0x5E94F02A), engine::Color::FromRgba(0x3B7BEAFF),
                           engine::Color::FromRgba(0x8A7A5A1C), engine::Color::FromRgba(0xE4DFD3FF),
                           engine::Color::FromRgba(0x2E3440FF)};
constexpr Palette DARK = {engine::Color::FromRgba(0x1E2127FF), engine::Color::FromRgba(0x2A2E36FF),
                          engine::Color::FromRgba(0x4A505CFF), engine::Color::FromRgba(0xAEB6C4FF),
                          engine::Color::FromRgba(0xD8DEE9FF), engine::Color::FromRgba(0x6B7280FF),
                          engine::Color::FromRgba(0x6FA3FF30), engine::Color::FromRgba(0x6FA3FFFF),
                          engine::Color::FromRgba(0xFFFFFF12), engine::Color::FromRgba(0x353A45FF),
                          engine::Color::FromRgba(0xD8DEE9FF)};

}  // namespace PlayArt
