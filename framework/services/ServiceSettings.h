// The player's sound, music and vibration switches, kept in the stored preferences.
#pragma once

#include <memory>
#include <string_view>

namespace org::velmora::framework::services {

class ServiceSettings {
public:
    static constexpr std::string_view SOUND_KEY = "SettingsIsSound";
    static constexpr std::string_view MUSIC_KEY = "SettingsIsMusic";
    static constexpr std::string_view VIBRATION_KEY = "SettingsIsVibration";

    // The one settings service; made on first use, loading the three switches.
    static ServiceSettings& Instance();
    // Drops the service so the next Instance() reads the preferences again (tests).
    static void ResetInstance();

    bool IsSound() const { return _isSound; }
    bool IsMusic() const { return _isMusic; }
    // The only switch that changes behaviour: it gates every vibration.
    bool IsVibration() const { return _isVibration; }

    // Change one switch and store it.
    void SetSound(bool value);
    void SetMusic(bool value);
    void SetVibration(bool value);

    // True exactly when the integer stored under `key` is 1; an absent key reads as 1.
    static bool GetBoolFromKey(std::string_view key);
    // Stores 1 for true and 0 for false under `key`.
    static void SetBoolFromKey(std::string_view key, bool value);

private:
    ServiceSettings();

    bool _isSound;
    bool _isMusic;
    bool _isVibration;

    static std::unique_ptr<ServiceSettings> _instance;
};

}  // namespace org::velmora::framework::services
