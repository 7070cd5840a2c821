// Pictures of the level screen drawn in code: the tile's lock and check badge and the
// navigation bar's icons. Each is white with soft edges, made once and shared, and tinted by
// the scene per theme.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"

namespace engine {
class Sprite;
}

namespace SelectionArt {

// A padlock: shackle over a body with a keyhole.
std::shared_ptr<engine::Sprite> Lock();
// A tick in a disc, the badge of a solved puzzle.
std::shared_ptr<engine::Sprite> Check();
// A blank 5 x 5 grid: the face of a puzzle not started yet.
std::shared_ptr<engine::Sprite> EmptyGrid();
// A square with softly rounded corners, the face of cards and buttons.
std::shared_ptr<engine::Sprite> RoundedCard();
// A card of `size` canvas units with corners of `radius` units, drawn at its own proportions so
// the corners stay round; one picture per size, shared.
std::shared_ptr<engine::Sprite> RoundedCard(engine::Vector2 size, float radius = 18);
// Navigation icons: a 3 x 3 grid (levels), a funnel (filters), a half-filled disc (themes),
// a gear (settings).
std::shared_ptr<engine::Sprite> IconLevels();
std::shared_ptr<engine::Sprite> IconFilters();
std::shared_ptr<engine::Sprite> IconThemes();
std::shared_ptr<engine::Sprite> IconSettings();
// Three bars of a chart, rising to the right.
std::shared_ptr<engine::Sprite> IconStats();
// A calendar page: two rings over a page with a grid of days.
std::shared_ptr<engine::Sprite> IconCalendar();
// A small grid with a plus: a new puzzle.
std::shared_ptr<engine::Sprite> IconNewPuzzle();

}  // namespace SelectionArt
