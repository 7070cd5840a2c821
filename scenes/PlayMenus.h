// The play screen's menus and win view: the top bar with the pause button, the pause menu, the
// win menu and the result area the finished picture glides to.
#pragma once

#include "play/board/PanelMainPlacer.h"

namespace engine {
class GameObject;
}
namespace org::velmora::gridmark::view::game {
class CenterPanel;
class GameView;
}  // namespace org::velmora::gridmark::view::game
namespace org::velmora::gridmark::view::menus {
class HelpMenu;
class PauseMenu;
class PlayMenu;
class WinMenu;
}  // namespace org::velmora::gridmark::view::menus

namespace scenes {

// Height of the play screen's top bar, in reference units: the band the board keeps clear of.
constexpr float PLAY_TOP_BAR_HEIGHT = kTopBarHeight;

struct PlayMenus {
    org::velmora::gridmark::view::menus::PlayMenu* play = nullptr;
    org::velmora::gridmark::view::menus::PauseMenu* pause = nullptr;
    org::velmora::gridmark::view::menus::WinMenu* win = nullptr;
    // The help card, reached from the pause menu.
    org::velmora::gridmark::view::menus::HelpMenu* help = nullptr;
    org::velmora::gridmark::view::game::GameView* view = nullptr;
    // The top bar inside the play menu; buttons are added from the left (pause) and right.
    engine::GameObject* topBar = nullptr;
};

// Builds the menus on `canvas` above everything there (the top bar inside `safeArea`), keeping
// `joystickMenu` drawn over the pause menu; puts the game view with its "win" animation on the
// canvas (fading `panelMain`).
PlayMenus BuildPlayMenus(engine::GameObject* canvas, engine::GameObject* safeArea,
                         engine::GameObject* panelMain, engine::GameObject* joystickMenu,
                         org::velmora::gridmark::view::game::CenterPanel* board);

}  // namespace scenes
