// What both clue panels share, parameterised by the way their lines run: making, placing,
// hiding and showing the labels, fitting the background band, and hiding the panel's own image.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "model/Clues.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class CellWithNumber;

namespace play_detail {

using ClueLabels = std::vector<std::vector<CellWithNumber*>>;

// Rows: one line of labels per grid row, stacked downward from the top, each line ending at
// the panel's right edge beside the board. Columns: one line per grid column, left to right,
// each line ending at the panel's bottom edge above the board.
enum class ClueAxis { Rows, Columns };

// Creates one label per clue number under `parent`, each a copy of `label`, and appends its lines
// to `labels`, each line in clue order with the numbers as texts. Labels are made last number
// first, as they are laid out from the board's side. Without a template no label is made.
void MakeClueLabels(const engine::Prefab<CellWithNumber>& label, engine::GameObject* parent,
                    const ClueLines& numbers, ClueLabels& labels);
// Places every label as a square of edge r along `axis`, the last number of each line beside
// the board, and returns the size the panel needs: r x the longest line across, r x the number
// of lines along the board.
engine::Vector2 LayoutClueLabels(const ClueLabels& labels, ClueAxis axis, float r);
// The same with labels r long along the board and s deep across it (a zoomed board's narrower
// clue strips): the panel is s x the longest line across.
engine::Vector2 LayoutClueLabels(const ClueLabels& labels, ClueAxis axis, float r, float s);
// Fits the background band to a panel of `size` with lines r apart. Rows: the band is 1.5 times
// as wide as the panel and exactly as tall; columns: exactly as wide and as tall. Its stripes
// (a ClueBand on the band's object) fall on every other line.
void FitClueBand(engine::Image* band, ClueAxis axis, engine::Vector2 size, float r);

// Hide() or Show() of every label, line by line.
void HideLabels(const ClueLabels& labels);
void ShowLabels(const ClueLabels& labels);
// Disables the image of the panel's own object so only the labels and the band are seen.
void DisableOwnImage(engine::GameObject* object);

}  // namespace play_detail
