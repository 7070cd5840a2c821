// Small builders shared by the level screen's prefabs: themed elements, labels and buttons.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "selection/ThemePalette.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class ThemeElementView;

namespace SelectionUi {

// A palette colour of the theme in force, followed through every theme change.
using PaletteColor = engine::Color ThemePalette::*;

// Gives `object` the palette colour `colour` of each theme type and applies the light one now
// (to its image and text).
ThemeElementView* Themed(engine::GameObject* object, PaletteColor colour);
// A child with a fixed-size rect placed by `anchor` and `pivot` at `position`.
engine::GameObject* Box(engine::GameObject* parent, std::string name, engine::Vector2 anchor,
                        engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// A text on `object` (no raycast) in the palette colour `colour`; `key` makes it localized.
engine::Text* Label(engine::GameObject* object, std::string_view text, int fontSize,
                    engine::TextAnchor alignment, PaletteColor colour, std::string_view key = {});
// An image on `object`: a sprite (or a plain rectangle when null) in the palette colour `colour`.
engine::Image* Picture(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite,
                       PaletteColor colour, bool raycast = false);
// A pressable card: rounded face in the board colour, a click sound, a colour tint on press.
// `object` must have its fixed size already.
engine::Button* CardButton(engine::GameObject* object);

}  // namespace SelectionUi
