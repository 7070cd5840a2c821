// The game's logo, drawn here: a dark rounded tile with two eyes that can turn angry and a row
// of board cells for a mouth. The same shapes make the splash's pieces and the game's icon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class Sprite;
}

namespace LogoArt {

// Colours of the logo.
constexpr engine::Color FACE = engine::Color::FromRgba(0x2E3440FF);
constexpr engine::Color EYE = engine::Color::FromRgba(0xF4F1EAFF);
constexpr engine::Color PUPIL = engine::Color::FromRgba(0x2E3440FF);
constexpr engine::Color CELL_ON = engine::Color::FromRgba(0x5E94F0FF);
constexpr engine::Color CELL_OFF = engine::Color::FromRgba(0x434C5EFF);

// Geometry on a 1024-unit square tile, origin at its lower-left corner.
constexpr float TILE = 1024;
constexpr float TILE_RADIUS = 220;
constexpr engine::Vector2 EYE_LEFT{352, 610};
constexpr engine::Vector2 EYE_RIGHT{672, 610};
constexpr float EYE_RADIUS = 132;
constexpr float PUPIL_RADIUS = 60;
constexpr engine::Vector2 PUPIL_OFFSET{0, -12};
// The mouth: five cells of a board row, filled as 1 1 0 1 1.
constexpr float CELL = 84;
constexpr float CELL_GAP = 18;
constexpr float MOUTH_Y = 300;
constexpr const char* MOUTH = "11011";

// White pictures for tinting: the eye lid that makes an eye angry (the inner side lower).
std::shared_ptr<engine::Sprite> Lid(bool leftEye);

// The icon at size x size pixels, rows from the top, straight (not premultiplied) RGBA bytes.
std::vector<std::uint8_t> IconRgba(int size);
// The icon as an SVG document.
std::string IconSvg();

}  // namespace LogoArt
