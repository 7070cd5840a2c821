// Desktop keys for joystick mode: arrows work as the pad's arrows, Space or Z as the fill
// button and X as the cross button, each with the same press and release as the on-screen one.
#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"

namespace engine {
struct KeyEvent;
}
class ControlButtons;
class ControlJoystick;

class JoystickKeys : public engine::Component {
public:
    // Scene-set: the pad and the mark buttons the keys stand for.
    ControlJoystick* joystick = nullptr;
    ControlButtons* buttons = nullptr;

    // Handles one key press or release; keys only act while joystick control is on, and a
    // repeated press of a key already held is ignored.
    void OnKey(const engine::KeyEvent& key);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::set<std::string, std::less<>> _held;
    bool _subscribed = false;
};
