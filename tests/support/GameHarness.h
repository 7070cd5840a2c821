// A game as tests and benchmarks run it: a temporary data folder, every platform service swapped
// for its test double, a world with its event system, and frame, pointer and key helpers.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/TestDevice.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TestFolder.h"

namespace gmtest {

class GameHarness {
public:
    static constexpr double kFrame = 1.0 / 60;

    struct Options {
        // Names the data folder: <temp>/gm-<tag>-<test>-<process id>.
        std::string tag = "game";
        // Values stored "by an earlier run".
        engine::PreferenceMap preferences;
        // Screen in pixels, as the canvases see it.
        int screenWidth = 1080;
        int screenHeight = 1920;
    };

    // Resets every singleton, then installs the doubles, the data folder and an empty world.
    explicit GameHarness(Options options);
    GameHarness() : GameHarness(Options{}) {}
    // With the data folder named after `tag` and the other options at their defaults.
    explicit GameHarness(std::string tag);
    // Destroys the event system and the world (so components end while the doubles still
    // exist), resets every singleton again and removes the data folder.
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::World& world() { return *world_; }
    engine::EventSystem& events() { return *events_; }
    const std::filesystem::path& dataFolder() const { return folder_.path(); }

    // ---- scenes ----
    void AddScene(std::string path, engine::SceneBuilder builder);
    // Loads a scene of the build list now, as a start or a finished switch would.
    void LoadScene(std::string_view name);

    // ---- frames and input (screen pixels, origin lower-left, y up) ----
    void Step(int frames = 1, double seconds = kFrame);
    // Each of these is one input event followed by one frame.
    void Down(engine::Vector2 p);
    void Move(engine::Vector2 p);
    void Up(engine::Vector2 p);
    // Down and up at `p`, a frame after each.
    void Tap(engine::Vector2 p);
    // A press at the first point moving through the others one frame apart, released at the last.
    void Drag(const std::vector<engine::Vector2>& points);
    // Presses and releases a key (SDL key names), a frame after each.
    void Key(const std::string& name);

    // ---- platform doubles ----
    // Replaces the preference store with one holding `values`.
    void InstallPreferences(engine::PreferenceMap values);
    engine::MemoryPreferences* prefs = nullptr;
    engine::RecordingHaptics* haptics = nullptr;
    engine::MemoryAnalytics* analytics = nullptr;
    engine::TestDevice* device = nullptr;
    engine::SilentAudioBackend audio;

private:
    TempFolder folder_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::EventSystem> events_;
};

}  // namespace gmtest
