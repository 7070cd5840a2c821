// A world with one loaded scene and every platform service swapped for its test double, with the
// framework's singletons reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestDevice.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAnalytics.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceLeaderboards.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceSettings.h"
#include "framework/services/ServiceTrackers.h"

namespace gmtest {

class FrameworkFixture : public ::testing::Test {
protected:
    using Log = org::velmora::framework::debug::Log;
    using LogType = Log::LogType;

    // Values stored "by an earlier run"; set before SetUp by a derived fixture if needed.
    virtual engine::PreferenceMap StoredPreferences() const { return {}; }

    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        Log::Reset();
        Log::Logs.clear();
        InstallPreferences(StoredPreferences());
        auto haptics = std::make_unique<engine::RecordingHaptics>();
        this->haptics = haptics.get();
        engine::Platform::SetHaptics(std::move(haptics));
        auto analytics = std::make_unique<engine::MemoryAnalytics>();
        this->analytics = analytics.get();
        engine::Platform::SetAnalytics(std::move(analytics));
        auto device = std::make_unique<engine::TestDevice>();
        this->device = device.get();
        engine::Platform::SetDevice(std::move(device));
        ResetServices();
        engine::AudioBackend::Install(&audio);
        world.scenes().AddToBuild("scenes/Main.scene", [](engine::Scene&) {});
        world.scenes().LoadScene("Main");
        world.scenes().ApplySceneRequests();
    }

    void TearDown() override {
        ResetServices();
        engine::AudioBackend::Install(nullptr);
        engine::Platform::ResetForTests();
        Log::Logs.clear();
        Log::Reset();
        engine::Debug::SetEchoToStderr(true);
    }

    // Replaces the preference store with one holding `values`.
    void InstallPreferences(engine::PreferenceMap values) {
        auto prefs = std::make_unique<engine::MemoryPreferences>(std::move(values));
        this->prefs = prefs.get();
        engine::Platform::SetPreferences(std::move(prefs));
    }

    static void ResetServices() {
        using namespace org::velmora::framework::services;
        ServiceSettings::ResetInstance();
        ServiceAudio::ResetInstance();
        ServiceTrackers::ResetInstance();
        ServiceAnalytics::ResetInstance();
        ServiceLeaderboards::ResetInstance();
        ServiceLocalization::ResetInstance();
    }

    // Whether an entry with exactly this type, title and message was logged.
    static bool Logged(LogType type, std::string_view title, std::string_view message) {
        std::string line = Log::FormatLine(type, title, message);
        for (const auto& entry : Log::Logs)
            if (entry.Type == type && entry.Text == line) return true;
        return false;
    }
    static int CountLogs(LogType type) {
        int n = 0;
        for (const auto& entry : Log::Logs) n += entry.Type == type;
        return n;
    }

    // Steps frames of `seconds` each; the silent audio backend keeps time with the world.
    void Step(int frames, double seconds = 0.01) {
        for (int i = 0; i < frames; ++i) world.Tick(seconds);
    }

    engine::World world;
    engine::SilentAudioBackend audio;
    engine::MemoryPreferences* prefs = nullptr;
    engine::RecordingHaptics* haptics = nullptr;
    engine::MemoryAnalytics* analytics = nullptr;
    engine::TestDevice* device = nullptr;
};

}  // namespace gmtest
