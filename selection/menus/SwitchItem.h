// A switch of the settings menu shown on or off: a press on its button flips the value, and
// exactly one of the two looks is shown.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class SwitchItem : public engine::Component {
public:
    // Scene-set: the "on" and "off" looks.
    engine::GameObject* _enabledGO = nullptr;
    engine::GameObject* _disabledGO = nullptr;

    // Shows the look of the current value (exactly one of the two).
    void RefreshView();
    // Flips the value, stores it and shows it.
    void OnClick();

protected:
    // The value the switch stands for, read from where it is kept.
    virtual bool Value() const = 0;
    // Stores a new value.
    virtual void SetValue(bool value) = 0;

    void Start() override;
    void OnEnable() override;
};
