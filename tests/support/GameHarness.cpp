// The doubles, folders and world a game test runs on, set up and taken down in one order.
#include "tests/support/GameHarness.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "tests/support/ResetForTests.h"

namespace gmtest {

// Runs a game world on test doubles and turns test calls into input events and frames. The
// constructor resets global state first, hands each double to the platform while keeping a raw
// pointer for the test, then makes the world and the event system built on it. The input helpers
// send their event as pointer 0 or as a key and then step the world, so a frame has run by the
// time they return.
GameHarness::GameHarness(Options options) : folder_(options.tag) {
    ResetForTests();
    engine::Debug::SetEchoToStderr(false);
    engine::Storage::SetDataFolder(folder_.path());
    InstallPreferences(std::move(options.preferences));
    auto haptics = std::make_unique<engine::RecordingHaptics>();
    // The local hides the member of the same name, hence this->. The raw pointer is taken before
    // the move leaves the local empty.
    this->haptics = haptics.get();
    engine::Platform::SetHaptics(std::move(haptics));
    auto analytics = std::make_unique<engine::MemoryAnalytics>();
    this->analytics = analytics.get();
    engine::Platform::SetAnalytics(std::move(analytics));
    auto device = std::make_unique<engine::TestDevice>();
    this->device = device.get();
    engine::Platform::SetDevice(std::move(device));
    // Passed by address and still owned by the harness; the reset in the destructor uninstalls it
    // before the member goes.
    engine::AudioBackend::Install(&audio);
    engine::Canvas::SetScreenSize(options.screenWidth, options.screenHeight);
    world_ = std::make_unique<engine::World>();
    events_ = std::make_unique<engine::EventSystem>(*world_);
}

GameHarness::GameHarness(std::string tag)
    : GameHarness([&tag] {
          Options options;
          options.tag = std::move(tag);
          return options;
      }()) {}

GameHarness::~GameHarness() {
    // The event system was built on *world_, so it goes before the world.
    events_.reset();
    world_.reset();
    ResetForTests();
}

void GameHarness::AddScene(std::string path, engine::SceneBuilder builder) {
    world_->scenes().AddToBuild(std::move(path), std::move(builder));
}

void GameHarness::LoadScene(std::string_view name) {
    world_->scenes().LoadScene(name);
    world_->scenes().ApplySceneRequests();
}

void GameHarness::Step(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) world_->Tick(seconds);
}

void GameHarness::Down(engine::Vector2 p) {
    events_->PointerDown(0, p);
    Step();
}

void GameHarness::Move(engine::Vector2 p) {
    events_->PointerMove(0, p);
    Step();
}

void GameHarness::Up(engine::Vector2 p) {
    events_->PointerUp(0, p);
    Step();
}

void GameHarness::Tap(engine::Vector2 p) {
    Down(p);
    Up(p);
}

void GameHarness::Drag(const std::vector<engine::Vector2>& points) {
    if (points.empty()) return;
    Down(points.front());
    // Points A, B, C give Down(A), Move(B), Move(C), Up(C), four frames in all; a single point
    // acts as a Tap.
    for (std::size_t k = 1; k < points.size(); ++k) Move(points[k]);
    Up(points.back());
}

void GameHarness::Key(const std::string& name) {
    events_->KeyDown(name);
    Step();
    events_->KeyUp(name);
    Step();
}

void GameHarness::InstallPreferences(engine::PreferenceMap values) {
    auto prefs = std::make_unique<engine::MemoryPreferences>(std::move(values));
    this->prefs = prefs.get();
    engine::Platform::SetPreferences(std::move(prefs));
}

}  // namespace gmtest
