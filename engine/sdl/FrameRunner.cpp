// Frame loop steps common to both backends.
#include "engine/sdl/FrameRunner.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/UiInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

FrameRunner::FrameRunner(World& world) : world_(world) {
    // The world's one event system, unless the game made its own.
    if (!EventSystem::current()) events_ = std::make_unique<EventSystem>(world_);
}

// The event system goes first, then the graphics in the order ReleaseGraphics needs.
FrameRunner::~FrameRunner() {
    events_.reset();
    ReleaseGraphics();
}

// Handles a new renderer and a new size independently, so it can be called again with unchanged
// values at little cost. A null renderer leaves no drawer, and DrawIfChanged then does nothing.
void FrameRunner::SetDrawTarget(SDL_Renderer* renderer, int width, int height) {
    if (renderer != renderer_) {
        // The old drawer is destroyed before another is built, as it works with the old renderer.
        drawer_.reset();
        renderer_ = renderer;
        // Fonts and measurer do not depend on the renderer, so they are made once and survive a
        // change of renderer.
        if (!fonts_) {
            fonts_ = std::make_unique<FontLibrary>();
            measurer_ = std::make_unique<SdlTextMeasurer>(*fonts_);
            Text::SetMeasurer(measurer_.get());
        }
        if (renderer_) drawer_ = std::make_unique<SdlRenderer>(renderer_, *fonts_);
    }
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (auto* screen = dynamic_cast<WindowScreen*>(&Platform::Screen()))
        screen->SetWindowSize(width, height);
    Canvas::SetScreenSize(width, height);
    World::MarkVisualChange();
    // Forces the next DrawIfChanged to draw at the new size, whatever the version says.
    drawnOnce_ = false;
}

// The drawer and the measurer were both built on `*fonts_`, so the fonts are released last.
void FrameRunner::ReleaseGraphics() {
    drawer_.reset();
    renderer_ = nullptr;
    // Cleared only if it is still this runner's measurer; one installed by someone else stays. It
    // must happen before the reset, or Text would keep a dangling pointer.
    if (Text::measurer() == measurer_.get()) Text::SetMeasurer(nullptr);
    measurer_.reset();
    fonts_.reset();
}

// Does nothing when a scene is already loaded or when the build settings list none.
void FrameRunner::LoadFirstScene() {
    if (world_.scenes().sceneCount() == 0 && world_.scenes().sceneCountInBuildSettings() > 0) {
        world_.scenes().LoadScene(0);
        world_.scenes().ApplySceneRequests();
    }
}

void FrameRunner::DeliverInput() {
    input_.Drain([this](const InputEvent& e) { DeliverToInterface(e, height_); });
}

// Returns false only when no frame was run. With a limit of 3, the third call still ticks and
// returns true after Quit, and the fourth returns false.
bool FrameRunner::RunFrame(double dt) {
    if (quitting_) return false;
    if (driver_) driver_(*this);
    // Checked again because the driver may have called Quit; that frame is then neither ticked nor
    // counted.
    if (quitting_) return false;
    // Queued here, handled in the frame's input phase.
    DeliverInput();
    world_.Tick(dt);
    ++frames_;
    if (frameLimit_ > 0 && frames_ >= frameLimit_) Quit(0);
    return true;
}

bool FrameRunner::DrawIfChanged(bool force) {
    if (!drawer_) return false;
    if (drawnOnce_ && !force && world_.visualVersion() == drawnVersion_) return false;
    drawer_->Draw(world_, width_, height_);
    // Read after drawing, so changes marked during Draw count as drawn and do not cause another
    // draw by themselves.
    drawnVersion_ = world_.visualVersion();
    drawnOnce_ = true;
    return true;
}

bool FrameRunner::SaveScreenshot(const std::filesystem::path& path) {
    if (!renderer_) return false;
    // Brings the renderer up to date first, since the PNG is read back from it.
    DrawIfChanged(redrawBeforeScreenshot_);
    try {
        WriteRendererPng(renderer_, width_, height_, path);
        return true;
    } catch (const IoError& e) {
        Debug::LogError(std::string("Screenshot: ") + e.what());
        return false;
    }
}

// The first call wins: after Quit(2), reaching the frame limit with Quit(0) still leaves exit code
// 2.
void FrameRunner::Quit(int exitCode) {
    if (quitting_) return;
    quitting_ = true;
    exitCode_ = exitCode;
}

int FrameRunner::Finish() {
    // The quitting handlers run before the exit screenshot, so what they change can still appear
    // in it.
    AppLifecycle::OnQuitting().Invoke();
    if (!exitScreenshot_.empty() && !SaveScreenshot(exitScreenshot_)) failed_ = true;
    // An explicit exit code takes precedence: 3 stays 3 even after a failure, while 0 becomes 1.
    return exitCode_ != 0 ? exitCode_ : (failed_ ? 1 : 0);
}

}  // namespace engine
