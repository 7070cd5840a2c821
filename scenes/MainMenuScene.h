// The "MainMenu" scene: the level screen. The grid of every puzzle fills the safe area to the
// right of the navigation bar; the bar opens the puzzles, filters, themes and settings menus.
#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace scenes {

// Builds the level screen's objects; registered as "scenes/MainMenu.scene", build index 2.
void BuildMainMenuScene(engine::Scene& scene);

// Once the first loaded scene has made the level catalogue, asks for "MainMenu". Call before
// the first frame; used while the splash does not yet move on by itself.
void OpenMainMenuWhenReady(engine::World& world);

}  // namespace scenes
