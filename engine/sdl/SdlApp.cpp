// Window backend: SDL events become engine input; frames run at the target rate and are drawn
// only when something visible changed, so a still screen sleeps in SDL_WaitEventTimeout.
#include "engine/sdl/SdlApp.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlClipboard.h"
#include "engine/sdl/SdlUrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

SdlApp::SdlApp(World& world, const LaunchOptions& options,
               std::chrono::steady_clock::time_point started)
    : FrameRunner(world), fixedDt_(options.fixedDt), started_(started) {
    SetFrameLimit(options.frames);
    SetExitScreenshot(options.screenshot);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is a pointer of its own
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger is not also a mouse
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A windowed game should not switch the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that focuses the window also acts, as in the classic desktop games: a player
    // coming back from another window taps a cell once, not twice.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    try {
        Open(options);
    } catch (...) {
        Shutdown();
        throw;
    }
}

void SdlApp::SetWindowIcon(const std::vector<std::uint8_t>& rgba, int size) {
    if (!window_ || size <= 0 || rgba.size() < static_cast<std::size_t>(size) * size * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        Debug::LogWarning(std::string("SdlApp: no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

namespace {

#ifndef __EMSCRIPTEN__
// Whether an OpenGL renderer runs on a software rasteriser (Mesa's llvmpipe, softpipe, swrast),
// as under Xvfb or on a machine without a GPU driver.
bool IsSoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    if (name == "software") return true;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* raw = getString(0x1F01);  // GL_RENDERER
    if (!raw) return false;
    std::string gl(reinterpret_cast<const char*>(raw));
    std::transform(gl.begin(), gl.end(), gl.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("swrast") != std::string::npos || gl.find("software") != std::string::npos;
}

// Whether any OpenGL context here would be rasterised on the CPU, known before one is made:
// Mesa renders in software when told to or when the machine has no GPU device node (a virtual
// display, a container). Making a context only to find that out costs a second mapping of the
// window and starts Mesa's worker threads, which then stay for the life of the process.
bool OpenGlWouldBeSoftware() {
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::string(forced) != "0" && std::string(forced) != "false")
        return true;
    if (const char* gallium = SDL_getenv("GALLIUM_DRIVER")) {
        const std::string g = gallium;
        if (g == "llvmpipe" || g == "softpipe" || g == "swrast") return true;
    }
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}
#endif

}  // namespace

bool SdlApp::OpenWindowSurface() {
    // SDL would otherwise back the window surface with a GPU texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Debug::LogWarning(std::string("SdlApp: cannot draw on the window's surface: ") +
                          SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The surface keeps its pixels between frames, so the frame is drawn on it directly. The
    // new drawer measures texts before the old one goes, so the interface never lacks one.
    auto frames = std::make_unique<SdlFrameRenderer>(renderer, false, surface);
    if (frames_) ReleaseGraphics();
    frames_ = std::move(frames);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
    windowSurface_ = surface;
    onWindowSurface_ = true;
    return true;
}

void SdlApp::Present() {
    if (!onWindowSurface_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    const auto& frame = frames_->drawer().lastFrame();
    if (frame.full || needsDraw_) {
        SDL_UpdateWindowSurface(window_);
    } else if (!frame.damage.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, frame.damage.data(),
                                     static_cast<int>(frame.damage.size()));
    }
}

void SdlApp::Open(const LaunchOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    int w = options.windowWidth > 0 ? options.windowWidth : 540;
    int h = options.windowHeight > 0 ? options.windowHeight : 960;
    window_ = SDL_CreateWindow("Gridmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, std::min(w, 180), std::min(h, 320));
#ifndef __EMSCRIPTEN__
    // Where a GPU renderer would draw on the CPU anyway, the window's own surface is used from
    // the start (see OpenGlWouldBeSoftware).
    if (OpenGlWouldBeSoftware()) OpenWindowSurface();
#endif
    if (!onWindowSurface_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#ifndef __EMSCRIPTEN__
    // (A page draws through WebGL, which the browser presents as it sees fit.)
    if (renderer_ && IsSoftwareRasteriser(renderer_)) {
        // Every present of a GPU renderer costs a rasterised copy of the whole window; on the
        // CPU it is cheaper to send just the pixels that changed.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (!OpenWindowSurface())
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
#endif
    if (!renderer_ && !onWindowSurface_) OpenWindowSurface();
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    if (!frames_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        frames_ = std::make_unique<SdlFrameRenderer>(renderer_, true);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Debug::Log(fmt::format("SdlApp: drawing with SDL's {} renderer{}", info.name,
                               onWindowSurface_ ? " on the window's surface" : ""));
    UpdateDrawableSize();

#ifdef __EMSCRIPTEN__
    // A page has no threads here and opens its audio context at once; the browser keeps it
    // silent until the player's first touch or key, then resumes it.
    audio_ = MixerAudio::Open(audioError_);
    if (audio_)
        AudioBackend::Install(audio_.get());
    else
        Debug::LogWarning("Audio: " + audioError_ + "; playing silently");
    audioDone_ = true;
#else
    // Probing sound devices can take a tenth of a second; the window does not wait for it.
    // Until it is open, sources play on the silent backend.
    audioThread_ = SDL_CreateThread(&SdlApp::OpenAudio, "gridmark-audio", this);
    if (!audioThread_) audioDone_ = true;
#endif
    Platform::SetUrlOpener(std::make_unique<SdlUrlOpener>());
    Platform::SetClipboard(std::make_unique<SdlClipboard>());
    InstallRumble();
    SDL_SetEventFilter(&SdlApp::EventFilter, this);
    SDL_StopTextInput();  // keys only; no on-screen keyboard or composition window
}

SdlApp::~SdlApp() {
    Shutdown();
}

void SdlApp::Shutdown() {
    SDL_SetEventFilter(nullptr, nullptr);
    if (auto* haptics = dynamic_cast<DesktopHaptics*>(&Platform::Haptics()))
        haptics->SetRumbleHook({});
    JoinAudio();
    AudioBackend::Install(nullptr);
    audio_.reset();
    ReleaseGraphics();
    frames_.reset();
    for (auto* c : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

void SdlApp::InstallRumble() {
    auto* haptics = dynamic_cast<DesktopHaptics*>(&Platform::Haptics());
    if (!haptics) return;
    haptics->SetRumbleHook([this](HapticPattern, const RumbleEnvelope& r) {
        for (auto* c : controllers_)
            SDL_GameControllerRumble(
                c, static_cast<Uint16>(std::clamp(r.lowFrequency, 0.f, 1.f) * 0xFFFF),
                static_cast<Uint16>(std::clamp(r.highFrequency, 0.f, 1.f) * 0xFFFF),
                static_cast<Uint32>(std::max(r.milliseconds, 0)));
    });
}

int SdlApp::OpenAudio(void* self) {
    auto* app = static_cast<SdlApp*>(self);
    app->audioOpened_ = MixerAudio::Open(app->audioError_);
    app->audioDone_ = true;
    return 0;
}

void SdlApp::JoinAudio() {
    if (!audioThread_) return;
    SDL_WaitThread(audioThread_, nullptr);
    audioThread_ = nullptr;
    audio_ = std::move(audioOpened_);
    if (audio_)
        AudioBackend::Install(audio_.get());
    else
        Debug::LogWarning("Audio: " + audioError_ + "; playing silently");
}

void SdlApp::PollAudioOpened() {
    if (audioThread_ && audioDone_) JoinAudio();
}

void SdlApp::AfterFirstFrame() {
#ifndef __EMSCRIPTEN__
    // Scanning for game controllers (for rumble) is slow too; devices already plugged in
    // arrive as added events (a page's SDL is built without them). SDL would otherwise wake
    // the loop every three seconds to look for new ones; they are looked for whenever the loop
    // is awake anyway (UpdateControllers).
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("SdlApp: no game controllers: ") + SDL_GetError());
#endif
}

int SdlApp::EventFilter(void* self, SDL_Event* e) {
    // A phone may kill a backgrounded game without a word, so save before it goes.
    bool leaving = e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_TERMINATING;
#ifdef __EMSCRIPTEN__
    // A page only says that it was hidden (another tab, the phone's home screen, a closing
    // tab), and a hidden page gets no frames to handle the event in: save as it arrives.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) {
        Debug::Log("SdlApp: the page was hidden; saving");
        leaving = true;
    }
    if (e->type != SDL_POLLSENTINEL) static_cast<SdlApp*>(self)->WakeInBrowser();
#else
    (void)self;
#endif
    if (leaving) {
        AppLifecycle::OnWillEnterBackground().Invoke();
        Preferences::Save();
    }
    return 1;
}

void SdlApp::UpdateDrawableSize() {
    // A resized window has a new surface; the old one and its renderer are gone.
    if (onWindowSurface_ && SDL_GetWindowSurface(window_) != windowSurface_ && !OpenWindowSurface())
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    pointScale_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    SetDrawTarget(frames_.get(), pw, ph);
    needsDraw_ = true;
}

void SdlApp::PushPointer(InputEvent::Kind kind, int pointerId, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.x = x;
    e.y = y;
    input().Push(std::move(e));
}

int SdlApp::FingerPointer(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -2;
    int id = 0;  // the smallest free index, as phones number their touches
    for (bool taken = true; taken; ++id) {
        taken = std::any_of(fingers_.begin(), fingers_.end(),
                            [&](const auto& kv) { return kv.second == id; });
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void SdlApp::SetPaused(bool paused) {
    // A minimised window is the desktop's background: the game is out of sight, not quitting.
    if (paused == paused_) return;
    paused_ = paused;
    // Sound and music stop where they are while the game is out of sight, and go on after.
    AudioBackend::Current().SetPaused(paused);
    AppLifecycle::OnPauseChanged().Invoke(paused);
}

void SdlApp::HandleEvent(const SDL_Event& e) {
    using K = InputEvent::Kind;
    if (audio_) audio_->HandleEvent(e);
    switch (e.type) {
        case SDL_QUIT:
            Quit(0);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The retained frame's texture lost its picture: draw the next frame whole.
            if (frames_) frames_->Invalidate();
            needsDraw_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    // The window manager's close button. SDL adds a quit event only when this
                    // is the last window it knows of; the game's one window closing always
                    // ends the game.
                    Quit(0);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    UpdateDrawableSize();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    needsDraw_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    needsDraw_ = true;
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    AppLifecycle::OnFocusChanged().Invoke(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        AppLifecycle::OnFocusChanged().Invoke(false);
                    if (e.window.event == SDL_WINDOWEVENT_HIDDEN) SetPaused(true);
                    // Presses the window will never see released end here.
                    if (mouseDown_ || !fingers_.empty()) PushPointer(K::PointerCancel, -1, 0, 0);
                    mouseDown_ = false;
                    mouseButtons_[0] = mouseButtons_[1] = mouseButtons_[2] = false;
                    fingers_.clear();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Each button is a pointer of its own, so that a right drag can follow a left one.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            mouseX_ = static_cast<float>(e.button.x) * pointScale_;
            mouseY_ = static_cast<float>(e.button.y) * pointScale_;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouseButtons_[button] = down;
            mouseDown_ = mouseButtons_[0] || mouseButtons_[1] || mouseButtons_[2];
            InputEvent p;
            p.kind = down ? K::PointerDown : K::PointerUp;
            p.pointerId = MousePointerId(button);
            p.x = mouseX_;
            p.y = mouseY_;
            p.button = button;
            input().Push(std::move(p));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseX_ = static_cast<float>(e.motion.x) * pointScale_;
            mouseY_ = static_cast<float>(e.motion.y) * pointScale_;
            PushPointer(K::PointerMove, -1, mouseX_, mouseY_);
            for (int button = 1; button <= 2; ++button)
                if (mouseButtons_[button])
                    PushPointer(K::PointerMove, MousePointerId(button), mouseX_, mouseY_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent w;
            w.kind = K::Wheel;
            w.x = mouseX_;
            w.y = mouseY_;
            w.wheelX = e.wheel.preciseX * flip;
            w.wheelY = e.wheel.preciseY * flip;
            w.ctrl = (SDL_GetModState() & (KMOD_CTRL | KMOD_GUI)) != 0;
            input().Push(std::move(w));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            float x = e.tfinger.x * static_cast<float>(width());
            float y = e.tfinger.y * static_cast<float>(height());
            K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                     : e.type == SDL_FINGERUP ? K::PointerUp
                                              : K::PointerMove;
            PushPointer(kind, id, x, y);
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent k;
            k.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            k.key = SDL_GetKeyName(e.key.keysym.sym);
            k.repeat = e.key.repeat != 0;
            k.ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            if (!k.key.empty()) input().Push(std::move(k));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which)
                    return false;
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        default:
            break;
    }
}

int SdlApp::Run() {
    LoadFirstScene();
    pacer_.SetTargetFrameRate(world().targetFrameRate);
#ifdef __EMSCRIPTEN__
    // The page calls BrowserStep on every animation frame; main ends here for good.
    emscripten_set_main_loop_arg(&SdlApp::BrowserStep, this, 0, 1);
#endif
    while (Step(true)) {
    }
    return Stop();
}

int SdlApp::Stop() {
    int code = Finish();
    Preferences::Save();
    return code;
}

bool SdlApp::Step(bool block) {
    SDL_Event e;
    bool got = false;
    if (block) {
        // Frames keep to the target rate; between them, and for as long as nothing moves and
        // nothing is due, the loop sleeps until an event arrives: a still screen wakes no one.
        // A fixed time step is for recordings, where every frame counts: it never idles.
        const double idle = fixedDt_ > 0 || needsDraw_ ? 0 : SecondsUntilNextFrame();
        if (idle > 0) idled_ = true;
        const double wait = std::max(pacer_.SecondsUntilDue(NowSeconds()), idle);
        if (std::isinf(wait))
            got = SDL_WaitEvent(&e) != 0;
        else if (wait > 0)
            got = SDL_WaitEventTimeout(
                      &e, static_cast<int>(std::min(std::ceil(wait * 1000.0), 2.0e9))) != 0;
        else
            got = SDL_PollEvent(&e) != 0;
    } else {
        got = SDL_PollEvent(&e) != 0;
    }
    if (got) {
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    // Controllers plugged in or out arrive as events at the next step.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerUpdate();
    if (quitting()) return false;
    const double now = NowSeconds();
#ifdef __EMSCRIPTEN__
    if (!block) {
        if (got) sleepUntil_ = 0;
        if (now < sleepUntil_) {
            SleepInBrowser(sleepUntil_ - now);
            return true;
        }
        // The browser's animation frames set the pace; one that comes a little early for the
        // target rate still counts, or 60 frames a second would halve.
        if (pacer_.SecondsUntilDue(now) > 0.25 * pacer_.period()) return true;
        if (browserAsleep_) {  // a timed sleep ended: back to animation frames
            browserAsleep_ = false;
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        }
    } else if (pacer_.SecondsUntilDue(now) > 0) {
        return true;
    }
#else
    if (pacer_.SecondsUntilDue(now) > 0) return true;
#endif
    double dt = pacer_.BeginFrame(now);
    if (idled_ && dt > pacer_.period()) {
        // Nothing was due while the loop slept: the clocks move on as if empty frames had
        // run, and this frame is an ordinary one.
        world().AdvanceIdle(dt - pacer_.period());
        dt = pacer_.period();
    }
    idled_ = false;
    PollAudioOpened();
    if (!RunFrame(fixedDt_ > 0 ? fixedDt_ : dt)) return false;
    pacer_.SetTargetFrameRate(world().targetFrameRate);
    if (DrawIfChanged(needsDraw_)) {
        Present();
        needsDraw_ = false;
        if (!firstFrameLogged_) {
            firstFrameLogged_ = true;
            auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                started_)
                          .count();
            Debug::Log(fmt::format("SdlApp: first frame on screen {:.0f} ms after start", ms));
#ifdef __EMSCRIPTEN__
            EM_ASM({
                if (Module['gridmarkFirstFrame']) Module['gridmarkFirstFrame']();
            });
#endif
            AfterFirstFrame();
        }
    }
    needsDraw_ = false;
#ifdef __EMSCRIPTEN__
    if (!block) {
        const double idle = fixedDt_ > 0 ? 0 : SecondsUntilNextFrame();
        if (idle > 0) {
            idled_ = true;
            sleepUntil_ = now + idle;
            SleepInBrowser(idle);
        }
    }
#endif
    return !quitting();
}

#ifdef __EMSCRIPTEN__
void SdlApp::BrowserStep(void* self) {
    auto* app = static_cast<SdlApp*>(self);
    if (app->Step(false)) return;
    emscripten_cancel_main_loop();
    app->Stop();
}

void SdlApp::SleepInBrowser(double seconds) {
    if (browserAsleep_) return;
    // Short waits simply let animation frames pass; longer ones stop them, so that a still
    // page costs the phone nothing.
    if (std::isinf(seconds)) {
        browserAsleep_ = true;
        emscripten_pause_main_loop();
    } else if (seconds > 0.1) {
        browserAsleep_ = true;
        emscripten_set_main_loop_timing(
            EM_TIMING_SETTIMEOUT, static_cast<int>(std::min(std::ceil(seconds * 1000.0), 2.0e9)));
    }
}

void SdlApp::WakeInBrowser() {
    if (!browserAsleep_) return;
    browserAsleep_ = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
}
#endif

}  // namespace engine
