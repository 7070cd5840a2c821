// The "Loader" scene: the scene loader, its cover on top of everything, and the backdrop that
// draws the screen while no other scene is loaded.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Canvas order of the loader's cover: above every other canvas of the game.
constexpr int LOADER_SORTING_ORDER = 30000;

// Builds the loader scene's objects; registered as "scenes/Loader.scene".
void BuildLoaderScene(engine::Scene& scene);

}  // namespace scenes
