// The frame loop with no window: software drawing on an offscreen surface, a fixed time step,
// no display and no sound device, as fast as the machine runs.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/host/FrameRunner.h"
#include "engine/host/LaunchOptions.h"

namespace engine {

class SdlFrameRenderer;

class HeadlessApp : public FrameRunner {
public:
    // Makes a width × height surface (1080 × 1920 unless options say otherwise) and a software
    // renderer on it, and takes the frame limit, time step and exit screenshot from the
    // options; needs no display. Throws std::runtime_error when SDL cannot start.
    HeadlessApp(World& world, const LaunchOptions& options);
    ~HeadlessApp() override;

    // Loads the first scene (unless one is loaded) and runs frames of `fixedDt` seconds until
    // the driver or the frame limit quits; returns the exit code.
    int Run();
    // Runs `frames` frames now (for tests that drive the loop themselves).
    void Step(int frames = 1);
    double fixedDt() const { return fixedDt_; }
    // The offscreen picture as last drawn (draws first if something changed).
    SDL_Surface* Capture();
    // What draws the frames (what the last one repainted, whether to redraw only damage).
    SdlFrameRenderer& frameRenderer() { return *frames_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlFrameRenderer> frames_;
    SilentAudioBackend audio_;
    double fixedDt_;
};

}  // namespace engine
