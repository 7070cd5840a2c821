// Shows the joystick menu while joystick control is on and hides it while it is off, following
// the controller's control mode from the moment it wakes.
#pragma once

#include "engine/core/Component.h"

class GameplayController;

class JoystickMenuSwitch : public engine::Component {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Subscribes to the live controller's mode changes, once, as soon as there is one.
    void Follow();

    GameplayController* _followed = nullptr;
};
