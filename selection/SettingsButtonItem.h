// A switch button of the settings screens: sound, music or vibration, shown on or off.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace org::velmora::framework::template_::game::menus {

class SettingsButtonItem : public engine::Component {
public:
    enum class Type : std::int32_t { SOUND = 0, MUSIC = 1, VIBRATION = 2 };

    // Scene-set: which switch, and the "on" and "off" looks.
    Type _type = Type::SOUND;
    engine::GameObject* _enabledGO = nullptr;
    engine::GameObject* _disabledGO = nullptr;

    // Shows the look of the switch's current value (exactly one of the two).
    void RefreshView();
    // Flips the switch (stored by the settings service) and shows it.
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool Value() const;
};

}  // namespace org::velmora::framework::template_::game::menus
