// The build list of the game's scenes, in the order their build indices name them.
#pragma once

#include "scenes/SplashScene.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

// Adds, in order: 0 "scenes/Splash.scene", 1 "scenes/Loader.scene", 2 "scenes/MainMenu.scene",
// 3 "scenes/Play.scene". The game opens build index 0.
void RegisterGameScenes(engine::World& world, const scenes::SplashOptions& options = {});
