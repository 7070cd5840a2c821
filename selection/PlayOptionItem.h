// A switch of the settings menu for one play comfort option, shown on or off.
#pragma once

#include "engine/core/Component.h"
#include "model/PlayOptions.h"

namespace engine {
class GameObject;
}

class PlayOptionItem : public engine::Component {
public:
    // Scene-set: which option, and the "on" and "off" looks.
    PlayOptions::Option _option = PlayOptions::Option::RunCounter;
    engine::GameObject* _enabledGO = nullptr;
    engine::GameObject* _disabledGO = nullptr;

    // Shows the look of the option's stored value.
    void RefreshView();
    // Flips the option in the preferences and shows it.
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
};
