// The back keys of the play screen: Escape and the phone's back key open the pause menu during
// play, work as its continue button while it is open and as the win menu's continue button.
#pragma once

#include "engine/core/Component.h"

namespace engine {
struct KeyEvent;
}
namespace org::velmora::gridmark::view::menus {
class PauseMenu;
class PlayMenu;
class WinMenu;
}  // namespace org::velmora::gridmark::view::menus

class PauseKeys : public engine::Component {
public:
    // Scene-set.
    org::velmora::gridmark::view::menus::PlayMenu* playMenu = nullptr;
    org::velmora::gridmark::view::menus::PauseMenu* pauseMenu = nullptr;
    org::velmora::gridmark::view::menus::WinMenu* winMenu = nullptr;

    // Whether a key name is one of the back keys.
    static bool IsBackKey(const engine::KeyEvent& key);
    // Acts on a key press; other keys, releases and the won screen are left alone.
    void OnKey(const engine::KeyEvent& key);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};
