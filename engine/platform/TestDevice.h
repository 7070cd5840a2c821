// Test double of the device facts: every fact is a field, the clock is stepped by hand.
#pragma once

#include <string>

#include "engine/platform/Device.h"

namespace engine {

class TestDevice : public IDevice {
public:
    std::string applicationIdentifier = "org.velmora.gridmark";
    RuntimePlatform runtime = RuntimePlatform::LinuxDesktop;
    std::string systemLanguage = "English";
    std::string deviceIdentifier = "0123456789abcdef0123456789abcdef";
    UtcTimePoint now{std::chrono::seconds(1'700'000'000)};  // 2023-11-14T22:13:20Z
    int identifierReads = 0;                                // how often the game asked for it

    std::string ApplicationIdentifier() const override { return applicationIdentifier; }
    RuntimePlatform Runtime() const override { return runtime; }
    std::string SystemLanguage() const override { return systemLanguage; }
    std::string DeviceUniqueIdentifier() override {
        ++identifierReads;
        return deviceIdentifier;
    }
    UtcTimePoint UtcNow() const override { return now; }

    // Moves the clock forward.
    void Advance(std::chrono::milliseconds step) { now += step; }
};

}  // namespace engine
