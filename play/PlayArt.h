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

// Thin grid tile: a 2-pixel line along its left and bottom edges (shifted by one unit on the
// board so that the line is centred on the cell boundary).
std::shared_ptr<engine::Sprite> GridThinTile();
// Thick grid tile: a 1-pixel line along its left and bottom edges (shifted by half a unit).
std::shared_ptr<engine::Sprite> GridThickTile();
// A filled cell: a dark square with softly rounded corners and a small inset.
std::shared_ptr<engine::Sprite> CellFill();
// A crossed cell: two diagonal strokes.
std::shared_ptr<engine::Sprite> CellX();
// The cursor's cell frame: a square outline.
std::shared_ptr<engine::Sprite> CursorFrame();
// Clue bands: one tinted and one clear line, rows for the left panel, columns for the top.
std::shared_ptr<engine::Sprite> BandRows();
std::shared_ptr<engine::Sprite> BandColumns();
// Joystick pad: a round pad, and an arrow pointing up (rotated copies for the other three).
std::shared_ptr<engine::Sprite> PadBase();
enum class Arrow { Up, Down, Left, Right };
std::shared_ptr<engine::Sprite> PadArrow(Arrow arrow);
// Round mark buttons with a fill square or a cross on them.
std::shared_ptr<engine::Sprite> ButtonFill();
std::shared_ptr<engine::Sprite> ButtonCross();

// Colours of the board and its marks.
constexpr engine::Color BOARD = {1, 1, 1, 1};
constexpr engine::Color THIN_LINE = {0.62f, 0.64f, 0.70f, 1};
constexpr engine::Color THICK_LINE = {0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color MARK = {0.17f, 0.20f, 0.29f, 1};
constexpr engine::Color CROSS = {0.55f, 0.58f, 0.66f, 1};
constexpr engine::Color CURSOR_BAR = {0.33f, 0.58f, 0.98f, 0.16f};
constexpr engine::Color CURSOR_FRAME = {0.20f, 0.48f, 0.96f, 1};
constexpr engine::Color BAND = {0.33f, 0.58f, 0.98f, 0.10f};
constexpr engine::Color PAD = {0.90f, 0.92f, 0.96f, 1};
constexpr engine::Color PAD_ARROW = {0.30f, 0.34f, 0.44f, 1};

}  // namespace PlayArt
