// Settings switch: reads and flips one switch of the settings service.
#include "selection/menus/SettingsButtonItem.h"

#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceSettings.h"
#include "framework/services/SoundIds.h"

namespace org::velmora::framework::template_::game::menus {

using services::ServiceAudio;
using services::ServiceSettings;

bool SettingsButtonItem::Value() const {
    auto& settings = ServiceSettings::Instance();
    switch (_type) {
        case Type::SOUND:
            return settings.IsSound();
        case Type::MUSIC:
            return settings.IsMusic();
        case Type::VIBRATION:
            return settings.IsVibration();
    }
    return false;
}

void SettingsButtonItem::SetValue(bool value) {
    auto& settings = ServiceSettings::Instance();
    switch (_type) {
        case Type::SOUND:
            settings.SetSound(value);
            // The players follow the switch at once, so a muted game is silent right away.
            ServiceAudio::Instance().SetIsSound(value);
            break;
        case Type::MUSIC:
            settings.SetMusic(value);
            ServiceAudio::Instance().SetIsMusic(value);
            break;
        case Type::VIBRATION:
            settings.SetVibration(value);
            break;
    }
    // After the switch: sound switched off is silent at once, switched on it answers.
    ServiceAudio::Instance().StopSound(SoundIds::CLICK);
    ServiceAudio::Instance().PlaySound(SoundIds::TOGGLE, 1);
}

}  // namespace org::velmora::framework::template_::game::menus
