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

// The level screen's colours under one theme type.
struct Palette {
    engine::Color background;
    engine::Color card;
    engine::Color cardLocked;
    engine::Color previewBox;
    engine::Color ink;
    engine::Color inkSoft;
    engine::Color accent;
    engine::Color bar;
    engine::Color onAccent;
    engine::Color grid;
};
constexpr Palette LIGHT = {
    engine::Color::FromRgba(0xF4F1EAFF), engine::Color::FromRgba(0xFFFFFFFF),
    engine::Color::FromRgba(0xE4E0D6FF), engine::Color::FromRgba(0xEDE9E0FF),
    engine::Color::FromRgba(0x1F1F1FFF), engine::Color::FromRgba(0x6B6760FF),
    engine::Color::FromRgba(0x3B7BEAFF), engine::Color::FromRgba(0xFFFFFFFF),
    engine::Color::FromRgba(0xFFFFFFFF), engine::Color::FromRgba(0xC9C4BAFF)};
constexpr Palette DARK = {engine::Color::FromRgba(0x1E2127FF), engine::Color::FromRgba(0x2A2E36FF),
                          engine::Color::FromRgba(0x23262DFF), engine::Color::FromRgba(0x1B1E24FF),
                          engine::Color::FromRgba(0xF2F2F2FF), engine::Color::FromRgba(0xA3A7B0FF),
                          engine::Color::FromRgba(0x5B93F0FF), engine::Color::FromRgba(0x262A31FF),
                          engine::Color::FromRgba(0xFFFFFFFF), engine::Color::FromRgba(0x3A3F49FF)};

}  // namespace SelectionArt
