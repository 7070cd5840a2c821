// The keyboard on the play screen beyond the pad's keys: undo and redo (Ctrl+Z, Ctrl+Y,
// Ctrl+Shift+Z), Tab or J to switch joystick mode, and cursor play in touch mode (arrows move
// the cursor, Space or Z fills and X crosses, painting while held as the pad's buttons do).
#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
struct KeyEvent;
}
namespace org::velmora::gridmark::view::menus {
class HelpMenu;
class PauseMenu;
class PlayMenu;
}  // namespace org::velmora::gridmark::view::menus
class ControlButtons;

class PlayKeys : public engine::Component {
public:
    // Scene-set.
    ControlButtons* buttons = nullptr;
    org::velmora::gridmark::view::menus::PlayMenu* playMenu = nullptr;
    org::velmora::gridmark::view::menus::PauseMenu* pauseMenu = nullptr;
    org::velmora::gridmark::view::menus::HelpMenu* helpMenu = nullptr;

    void OnKey(const engine::KeyEvent& key);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Play keys act only while the play overlay shows (not paused, not won).
    bool Playing() const;
    void Step();

    std::set<std::string, std::less<>> _held;
    // Touch mode's cursor: the direction of the arrow held, and time to its next step.
    engine::Vector2 _direction{0, 0};
    std::string _arrow;
    float _untilStep = 0;
    bool _subscribed = false;
};
