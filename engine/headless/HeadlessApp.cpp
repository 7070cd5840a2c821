// Offscreen backend: SDL's software renderer on a plain surface, so no display is needed.
#include "engine/headless/HeadlessApp.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SdlFrameRenderer.h"

namespace engine {

HeadlessApp::HeadlessApp(World& world, const LaunchOptions& options)
    : FrameRunner(world), fixedDt_(options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0) {
    SetFrameLimit(options.frames);
    SetExitScreenshot(options.screenshot);
    // Nothing here may reach for a display or a sound card, even through a library.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    int w = options.windowWidth > 0 ? options.windowWidth : 1080;
    int h = options.windowHeight > 0 ? options.windowHeight : 1920;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    redrawBeforeScreenshot_ = false;
    frames_ = std::make_unique<SdlFrameRenderer>(renderer_, false, surface_);
    SetDrawTarget(frames_.get(), w, h);
    // Audio keeps time on the game's own clock, so a fixed step gives the same run every time.
    AudioBackend::Install(&audio_);
}

HeadlessApp::~HeadlessApp() {
    AudioBackend::Install(nullptr);
    ReleaseGraphics();
    frames_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames && RunFrame(fixedDt_); ++i) {
    }
}

SDL_Surface* HeadlessApp::Capture() {
    DrawIfChanged(false);
    SDL_RenderFlush(renderer_);  // drawing is batched until something reads it
    return surface_;
}

int HeadlessApp::Run() {
    LoadFirstScene();
    SDL_Event e;
    while (!quitting()) {
        // Ctrl+C arrives as a quit event.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) Quit(0);
        if (!RunFrame(fixedDt_)) break;
    }
    int code = Finish();
    Preferences::Save();
    return code;
}

}  // namespace engine
