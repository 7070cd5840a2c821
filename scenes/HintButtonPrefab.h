// The play screen's hint button as a template: a round themed face with the lamp, a badge at
// its upper right with the lamp count or the video icon.
#pragma once

namespace engine {
class GameObject;
}
namespace org::velmora::gridmark::view::game {
class ButtonHelp;
}

namespace scenes {

// Edge of the button in canvas units.
constexpr float HINT_BUTTON_SIZE = 130;

// Builds the button under `parent`, centred on its anchored position (set by the caller).
org::velmora::gridmark::view::game::ButtonHelp* MakeHintButton(engine::GameObject& parent);

}  // namespace scenes
