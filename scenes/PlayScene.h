// The "Play" scene: the board, its clue panels and the joystick controls, and the ways into it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace scenes {

// Canvas reference resolution of the play screen.
constexpr float PLAY_REFERENCE_WIDTH = 1080;
constexpr float PLAY_REFERENCE_HEIGHT = 1920;

// Builds the play scene's objects; registered as "scenes/Play.scene".
void BuildPlayScene(engine::Scene& scene);

// Makes the named puzzle current and asks for the "Play" scene; false (logged) when there is
// no catalogue or no puzzle of that name.
bool OpenPlayForLevel(std::string_view name);
// Makes the first unsolved puzzle of the first open pack current (the first open puzzle of
// that pack when all are solved) and asks for "Play"; false (logged) when no pack is open.
bool OpenFirstUnsolvedLevel();

// Starts on a puzzle: once the first loaded scene has made the level catalogue, opens the
// puzzle named `level` through the loader, also one of a closed pack. A name the catalogue does
// not hold is logged and given to onUnknown with a message. Nothing for an empty name. Call
// before the first frame.
void OpenPlayWhenReady(engine::World& world, std::string level,
                       std::function<void(const std::string&)> onUnknown = {});

}  // namespace scenes
