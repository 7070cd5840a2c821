// The GoogleTest fixture over GameHarness: each test starts on fresh doubles, a fresh data
// folder and a world with one loaded scene, and ends with every singleton reset.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/debug/Log.h"
#include "tests/support/GameHarness.h"

namespace gmtest {

class GameFixture : public ::testing::Test {
protected:
    using Log = org::velmora::framework::debug::Log;
    using LogType = Log::LogType;
    static constexpr double kFrame = GameHarness::kFrame;

    // `tag` names the data folder; the harness (and so the world) lives as long as the test.
    explicit GameFixture(std::string tag = "game") : game(std::move(tag)) {}

    // Values stored "by an earlier run"; a derived fixture may override it.
    virtual engine::PreferenceMap StoredPreferences() const { return {}; }
    // Fills the build list; the first scene added is loaded at SetUp. One empty "Main" scene
    // unless a derived fixture adds its own.
    virtual void AddScenes() { game.AddScene("scenes/Main.scene", [](engine::Scene&) {}); }

    void SetUp() override {
        InstallPreferences(StoredPreferences());
        AddScenes();
        if (world.scenes().sceneCountInBuildSettings() > 0)
            game.LoadScene(
                std::filesystem::path(world.scenes().GetScenePathByBuildIndex(0)).stem().string());
    }

    // Replaces the preference store with one holding `values`.
    void InstallPreferences(engine::PreferenceMap values) {
        game.InstallPreferences(std::move(values));
        prefs = game.prefs;
    }

    // Steps `frames` frames of `seconds` each; the silent audio backend keeps time with the world.
    void Step(int frames = 1, double seconds = kFrame) { game.Step(frames, seconds); }
    void Down(engine::Vector2 p) { game.Down(p); }
    void Move(engine::Vector2 p) { game.Move(p); }
    void Up(engine::Vector2 p) { game.Up(p); }
    void Tap(engine::Vector2 p) { game.Tap(p); }
    void Drag(const std::vector<engine::Vector2>& points) { game.Drag(points); }
    void Key(const std::string& name) { game.Key(name); }

    // Whether an entry with exactly this type, title and message was logged.
    static bool Logged(LogType type, std::string_view title, std::string_view message) {
        const std::string line = Log::FormatLine(type, title, message);
        for (const auto& entry : Log::Logs)
            if (entry.Type == type && entry.Text == line) return true;
        return false;
    }
    static int CountLogs(LogType type) {
        int n = 0;
        for (const auto& entry : Log::Logs) n += entry.Type == type;
        return n;
    }

    GameHarness game;
    engine::World& world = game.world();
    engine::EventSystem& events = game.events();
    engine::SilentAudioBackend& audio = game.audio;
    const std::filesystem::path& dataFolder = game.dataFolder();
    engine::MemoryPreferences* prefs = game.prefs;
    engine::RecordingHaptics* haptics = game.haptics;
    engine::MemoryAnalytics* analytics = game.analytics;
    engine::TestDevice* device = game.device;
};

}  // namespace gmtest
