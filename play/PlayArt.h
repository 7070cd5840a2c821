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

}  // namespace PlayArt
