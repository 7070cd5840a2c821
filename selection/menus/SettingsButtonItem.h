// A switch button of the settings screens: sound, music or vibration, shown on or off.
#pragma once

#include <cstdint>

#include "selection/menus/SwitchItem.h"

namespace org::velmora::framework::template_::game::menus {

class SettingsButtonItem : public SwitchItem {
public:
    enum class Type : std::int32_t { SOUND = 0, MUSIC = 1, VIBRATION = 2 };

    // Scene-set: which switch.
    Type _type = Type::SOUND;

protected:
    // The switch's value in the settings service.
    bool Value() const override;
    // Stores the value with the settings service; the audio players follow it at once.
    void SetValue(bool value) override;
};

}  // namespace org::velmora::framework::template_::game::menus
