// Settings switches: read once when the service is made, written on every change.
#include "framework/services/ServiceSettings.h"

#include <string>

#include "engine/platform/Preferences.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services {

using debug::Log;

// Holds three switches in memory and mirrors each change to the preferences. The constructor loads
// them all, so the getters never touch storage; a setter updates its field, stores the value and
// logs it.
std::unique_ptr<ServiceSettings> ServiceSettings::_instance;

ServiceSettings& ServiceSettings::Instance() {
    if (!_instance) _instance.reset(new ServiceSettings());
    return *_instance;
}

// References taken from Instance() earlier are dead after this call.
void ServiceSettings::ResetInstance() {
    _instance.reset();
}

ServiceSettings::ServiceSettings()
    : _isSound(GetBoolFromKey(SOUND_KEY)),
      _isMusic(GetBoolFromKey(MUSIC_KEY)),
      _isVibration(GetBoolFromKey(VIBRATION_KEY)) {}

void ServiceSettings::SetSound(bool value) {
    _isSound = value;
    SetBoolFromKey(SOUND_KEY, value);
    Log::S("ServiceSettings.SetSound", std::string("value = ") + (value ? "True" : "False"));
}

void ServiceSettings::SetMusic(bool value) {
    _isMusic = value;
    SetBoolFromKey(MUSIC_KEY, value);
    Log::S("ServiceSettings.SetMusic", std::string("value = ") + (value ? "True" : "False"));
}

void ServiceSettings::SetVibration(bool value) {
    _isVibration = value;
    SetBoolFromKey(VIBRATION_KEY, value);
    Log::S("ServiceSettings.SetVibration", std::string("value = ") + (value ? "True" : "False"));
}

// Compares with exactly 1, so a stored 2 reads as false, while a missing key takes the default 1
// and reads as true.
bool ServiceSettings::GetBoolFromKey(std::string_view key) {
    return engine::Preferences::GetInt(key, 1) == 1;
}

// Called directly, this leaves the fields of a live service as they were.
void ServiceSettings::SetBoolFromKey(std::string_view key, bool value) {
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

}  // namespace org::velmora::framework::services
