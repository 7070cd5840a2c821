// Pictures of the play screen drawn in code: cell marks, cursor frame, and the joystick's arrows
// and buttons. Each is made once and shared.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"

namespace engine {
class Sprite;
}

namespace PlayArt {

// Every picture is white with soft edges in its alpha, so that the scene tints it per theme.

// A filled cell: a square with softly rounded corners and a small inset.
std::shared_ptr<engine::Sprite> CellFill();
// A crossed cell: two diagonal strokes at half opacity.
std::shared_ptr<engine::Sprite> CellX();
// The cursor's cell frame: a square outline.
std::shared_ptr<engine::Sprite> CursorFrame();
// A disc, the face of the joystick pad and of the mark buttons.
std::shared_ptr<engine::Sprite> Disc();
// An arrow of the pad.
enum class Arrow { Up, Down, Left, Right };
std::shared_ptr<engine::Sprite> PadArrow(Arrow arrow);
// The marks shown on the fill and cross buttons.
std::shared_ptr<engine::Sprite> IconFill();
std::shared_ptr<engine::Sprite> IconCross();

}  // namespace PlayArt
