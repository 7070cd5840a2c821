// Frame loop steps common to both backends.
#include "engine/host/FrameRunner.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/host/FrameRenderer.h"
#include "engine/host/UiInput.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Runs the game's logic frame by frame and keeps drawing apart from it, so a backend chooses when
// to draw. RunFrame steps the driver, hands queued input to the interface and ticks the world;
// DrawIfChanged compares the world's visual version with the one last drawn. Drawing and
// screenshots need a renderer from SetDrawTarget and return false after ReleaseGraphics. Quit only
// sets a flag, and Finish turns it into the exit code once the loop has ended.
FrameRunner::FrameRunner(World& world) : world_(world) {
    // The world's one event system, unless the game made its own.
    if (!EventSystem::current()) events_ = std::make_unique<EventSystem>(world_);
}

FrameRunner::~FrameRunner() {
    // Members die in reverse order of declaration, so without this the event system would outlive
    // the input queue and the driver.
    events_.reset();
    ReleaseGraphics();
}

void FrameRunner::SetDrawTarget(FrameRenderer* renderer, int width, int height) {
    if (renderer != renderer_) {
        renderer_ = renderer;
        drawnOnce_ = false;
    }
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (auto* screen = dynamic_cast<WindowScreen*>(&Platform::Screen()))
        screen->SetWindowSize(width, height);
    Canvas::SetScreenSize(width, height);
    World::MarkVisualChange();
    drawnOnce_ = false;
}

void FrameRunner::ReleaseGraphics() {
    renderer_ = nullptr;
}

void FrameRunner::LoadFirstScene() {
    if (world_.scenes().sceneCount() == 0 && world_.scenes().sceneCountInBuildSettings() > 0) {
        world_.scenes().LoadScene(0);
        world_.scenes().ApplySceneRequests();
    }
}

void FrameRunner::DeliverInput() {
    input_.Drain([this](const InputEvent& e) { DeliverToInterface(e, height_); });
}

double FrameRunner::SecondsUntilNextFrame() const {
    if (quitting_ || (driver_ && driverEveryFrame_) || frameLimit_ > 0 || !drawnOnce_ ||
        !input_.empty())
        return 0;
    return world_.SecondsUntilNextFrame();
}

bool FrameRunner::RunFrame(double dt) {
    if (quitting_) return false;
    if (driver_) driver_(*this);
    // The driver may have quit; that frame is then neither run nor counted.
    if (quitting_) return false;
    // Queued here, handled in the frame's input phase.
    DeliverInput();
    world_.Tick(dt);
    ++frames_;
    if (afterFrame_) afterFrame_();
    if (frameLimit_ > 0 && frames_ >= frameLimit_) Quit(0);
    return true;
}

bool FrameRunner::DrawIfChanged(bool force) {
    if (!renderer_) return false;
    if (drawnOnce_ && !force && world_.visualVersion() == drawnVersion_) return false;
    renderer_->Draw(world_, width_, height_);
    // Read after drawing, so a change marked while drawing does not cause another draw.
    drawnVersion_ = world_.visualVersion();
    drawnOnce_ = true;
    return true;
}

bool FrameRunner::SaveScreenshot(const std::filesystem::path& path) {
    if (!renderer_) return false;
    DrawIfChanged(redrawBeforeScreenshot_);
    try {
        renderer_->WritePng(width_, height_, path);
        return true;
    } catch (const IoError& e) {
        Debug::LogError(std::string("Screenshot: ") + e.what());
        return false;
    }
}

void FrameRunner::Quit(int exitCode) {
    // The first call wins: Quit(3) followed by Quit(0) still exits with 3.
    if (quitting_) return;
    quitting_ = true;
    exitCode_ = exitCode;
}

int FrameRunner::Finish() {
    AppLifecycle::OnQuitting().Invoke();
    // Needs the renderer still set, or the screenshot fails and a code of 0 becomes 1. Quit
    // handlers run first, so the picture includes what they change.
    if (!exitScreenshot_.empty() && !SaveScreenshot(exitScreenshot_)) failed_ = true;
    return exitCode_ != 0 ? exitCode_ : (failed_ ? 1 : 0);
}

}  // namespace engine
