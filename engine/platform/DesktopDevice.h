// Desktop device facts: identifier from the build, language from the locale, id in the data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Device.h"

namespace engine {

class DesktopDevice : public IDevice {
public:
    // Makes a fresh random identifier (32 lowercase hex digits).
    using IdentifierMaker = std::function<std::string()>;

    // Keeps the device identifier in `dataFolder`/device_id; `clock` and `makeIdentifier`
    // default to the real clock and std::random_device.
    explicit DesktopDevice(std::filesystem::path dataFolder, UtcClock clock = {},
                           IdentifierMaker makeIdentifier = {});

    std::string ApplicationIdentifier() const override;
    RuntimePlatform Runtime() const override;
    // From LC_ALL, then LC_MESSAGES, then LANG (the first one set), as the C library reads it.
    std::string SystemLanguage() const override;
    // Read from the data folder, or made once and stored there through the atomic writer.
    std::string DeviceUniqueIdentifier() override;
    UtcTimePoint UtcNow() const override { return clock_(); }

    // A new random identifier.
    static std::string RandomIdentifier();
    // Whether `text` has the identifier's form.
    static bool IsIdentifier(std::string_view text);

private:
    std::filesystem::path idPath_;
    UtcClock clock_;
    IdentifierMaker makeIdentifier_;
    std::optional<std::string> id_;
};

}  // namespace engine
