// The "MainMenu" scene: the level screen. The grid of every puzzle fills the safe area to the
// right of the navigation bar; the bar opens the puzzles, filters, themes and settings menus.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

// Builds the level screen's objects; registered as "scenes/MainMenu.scene", build index 2.
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace scenes
