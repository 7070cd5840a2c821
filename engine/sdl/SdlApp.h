// The desktop window: a resizable "Gridmark" window, its event loop, input, sound and pacing.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/FramePacer.h"
#include "engine/host/FrameRunner.h"
#include "engine/host/LaunchOptions.h"

namespace engine {

class MixerAudio;
class SdlFrameRenderer;

class SdlApp : public FrameRunner {
public:
    // Opens the window (540 × 960 unless options say otherwise), its renderer and the sound
    // device, and takes the frame limit and exit screenshot from the options; throws
    // std::runtime_error with SDL's message when there is no display.
    // `started` is when the process started, for the start-up time on the log.
    SdlApp(World& world, const LaunchOptions& options,
           std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());
    ~SdlApp() override;

    // Loads the first scene of the build list (unless one is loaded) and runs frames until the
    // window is closed or the game quits; returns the exit code. In a browser the page drives
    // the frames instead: Run hands Step to it and never returns, so the app and its world
    // must live on the heap.
    int Run();

    // One pass of the loop: handles the events that arrived and runs a frame when one is due.
    // `block` sleeps in SDL until then (the desktop loop); without it a pass where nothing is
    // due and nothing arrived does no work. False once the game quits.
    bool Step(bool block);

    // Gives the window an icon: size x size pixels, rows from the top, straight RGBA bytes.
    void SetWindowIcon(const std::vector<std::uint8_t>& rgba, int size);

private:
    void Open(const LaunchOptions& options);
    // Undoes whatever Open got done; safe after a partial Open.
    void Shutdown();
    void HandleEvent(const SDL_Event& e);
    // Raises the application's pause event when the window leaves or returns to the screen.
    void SetPaused(bool paused);
    void UpdateDrawableSize();
    // Draws into the window's own pixel buffer with SDL's software renderer, for when the only
    // accelerated renderer is a software rasteriser: only damaged rects are then sent to the
    // display. Makes a renderer for the current surface (again after a resize); false on failure.
    bool OpenWindowSurface();
    // Shows the frame just drawn: a renderer present, or the damaged part of the window surface.
    void Present();
    void PushPointer(InputEvent::Kind kind, int pointerId, float x, float y);
    int FingerPointer(SDL_FingerID finger, bool allocate);
    static int EventFilter(void* self, SDL_Event* e);
    void InstallRumble();
    // Work that can wait until the first frame is on screen.
    void AfterFirstFrame();
    void PollAudioOpened();
    // Leaves the loop: the exit screenshot, the last save; returns the exit code.
    int Stop();
#ifdef __EMSCRIPTEN__
    static void BrowserStep(void* self);
    // Asks the browser for no frame callbacks for `seconds` (for good when infinite); any
    // event wakes the loop again.
    void SleepInBrowser(double seconds);
    void WakeInBrowser();
    bool browserAsleep_ = false;
    double sleepUntil_ = 0;  // NowSeconds() before which no frame is due
#endif

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlFrameRenderer> frames_;
    bool onWindowSurface_ = false;
    SDL_Surface* windowSurface_ = nullptr;  // the window's, while onWindowSurface_
    std::unique_ptr<MixerAudio> audio_;
    // The sound device opens on a thread of its own while the first frame is drawn.
    static int OpenAudio(void* self);
    void JoinAudio();
    SDL_Thread* audioThread_ = nullptr;
    std::atomic<bool> audioDone_{false};
    std::unique_ptr<MixerAudio> audioOpened_;
    std::string audioError_;
    std::vector<SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    FramePacer pacer_;
    double fixedDt_ = 0;
    float pointScale_ = 1;  // drawable pixels per window point (2 on a HiDPI screen)
    bool mouseDown_ = false;
    // Left, right and middle buttons held; the left one is pointer -1, the others below it.
    bool mouseButtons_[3] = {false, false, false};
    static int MousePointerId(int button) { return button == 0 ? -1 : -2 - button; }
    float mouseX_ = 0, mouseY_ = 0;
    bool needsDraw_ = true;
    bool paused_ = false;
    bool firstFrameLogged_ = false;
    bool idled_ = false;  // the world had nothing due since the last frame
    std::chrono::steady_clock::time_point started_;
};

}  // namespace engine
