// Pictures of the hint button drawn in code: the lamp on its face and the video icon shown on
// its badge when no lamp is left. White with soft edges, tinted by the scene.
#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace HintArt {

// A light bulb with its screw base.
std::shared_ptr<engine::Sprite> Lamp();
// A film camera: a rounded body with a lens cone on its right.
std::shared_ptr<engine::Sprite> Video();
// A round badge.
std::shared_ptr<engine::Sprite> Badge();

}  // namespace HintArt
