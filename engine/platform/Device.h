// Facts about the device and the running application.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/UtcTime.h"

namespace engine {

// The kind of platform the game runs on; desktops stand in for a phone engine's editor.
enum class RuntimePlatform { LinuxDesktop, WindowsDesktop, MacDesktop, Android, IPhone };

// "Linux", "Windows", "macOS", "Android" or "iOS".
std::string_view RuntimePlatformName(RuntimePlatform platform);
// True for Android and iOS phones.
bool IsMobilePlatform(RuntimePlatform platform);

// Maps a POSIX locale ("ru_RU.UTF-8", "pt_BR", "zh_TW", "C") to a language name as the game's
// language list spells it ("Russian", "Portuguese", "ChineseTraditional"); "Unknown" otherwise.
std::string LanguageNameFromLocale(std::string_view locale);

class IDevice {
public:
    virtual ~IDevice() = default;
    // The application identifier, such as "org.velmora.gridmark".
    virtual std::string ApplicationIdentifier() const = 0;
    // Which platform this build runs on.
    virtual RuntimePlatform Runtime() const = 0;
    // The system's interface language as a language name ("English"); "Unknown" if unmapped.
    virtual std::string SystemLanguage() const = 0;
    // An identifier of this installation: the same on every run, different on other devices.
    virtual std::string DeviceUniqueIdentifier() = 0;
    // The current UTC time.
    virtual UtcTimePoint UtcNow() const = 0;

    // RuntimePlatformName of Runtime().
    std::string PlatformName() const { return std::string(RuntimePlatformName(Runtime())); }
};

}  // namespace engine
