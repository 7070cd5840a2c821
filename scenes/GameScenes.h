// The build list of the game's scenes, in the order their build indices name them.
#pragma once

#include "scenes/SplashScene.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

// Adds, in order: 0 "scenes/Splash.scene", 1 "scenes/Loader.scene", 2 "scenes/MainMenu.scene",
// 3 "scenes/Play.scene", then 4 "scenes/ThemesTest.scene" (the themes menu on its own, until the
// navigation bar reaches it). The game opens build index 0.
void RegisterGameScenes(engine::World& world, const scenes::SplashOptions& options = {});

namespace scenes {

// The themes menu shown as the start menu of a scene of its own, over a themed background.
void BuildThemesTestScene(engine::Scene& scene);

}  // namespace scenes
