// Small builders shared by the level screen's prefabs: themed elements, labels and buttons.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "selection/themes/ThemePalette.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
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
// The menus' header: a bold title centred in a `width`-wide band whose top is `top` below
// the top of `parent`, level with the close button placed at the same height.
engine::Text* Header(engine::GameObject* parent, std::string_view text, std::string_view key,
                     float top, float width);
// The menus' close button: a rounded square in the pad colour with a cross, its top-right
// corner at `position` from the point `anchor` of `parent`.
engine::Button* CloseButton(engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 position);
// A pressable card: rounded face in the board colour, a click sound, a colour tint on press.
// `object` must have its fixed size already.
engine::Button* CardButton(engine::GameObject* object);
// A vertical, elastic scroll view filling `parent` below its top `top` units: an invisible
// target, so a drag on the gaps between its items still scrolls, and a mask at its edges. Its
// content is set by the caller, or made by TopContent. `pivotY` is the height of the view's own
// pivot within it: it moves only the view's local origin, and with it the rounding of where an
// elastic pull comes to rest.
engine::ScrollRect* ScrollView(engine::GameObject* parent, std::string name, float top,
                               float pivotY = 1);
// A "Content" child of the scroll view, as wide as the view and pinned to its top, for items
// placed downward from there; the caller sets its height.
engine::RectTransform& TopContent(engine::ScrollRect* scroll);

}  // namespace SelectionUi
