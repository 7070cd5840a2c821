// The window backend on SDL's offscreen video driver: presses, keys, the background save event
// and closing the window.
#include <SDL.h>
#include <gtest/gtest.h>


#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestFolder.h"

using namespace engine;

// Opening a window loads the system's EGL, Mesa and D-Bus libraries, which keep allocations
// until exit and unload before the leak report can name them. Leaks of the engine itself are
// caught by the headless tests, which run the same frame loop and renderer without them.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace {

// The window backend on SDL's offscreen video driver: real SDL events, no display needed.
class SdlAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Storage::SetDataFolder(dir);  // preferences are saved when a run ends
        world.scenes().AddToBuild("Test", [this](Scene& scene) {
            auto* canvas = scene.CreateRoot("Canvas");
            canvas->AddComponent<Canvas>();
            auto* button = GameObject::Create("Button", canvas);
            auto& rt = button->rectTransform();
            rt.SetPointAnchor({0, 1});
            rt.SetPivot({0, 1});
            rt.SetSize({80, 40});
            rt.SetAnchoredPosition({20, -20});  // x 20..100, y 20..60 from the top
            button->AddComponent<Image>();
            button->AddComponent<Button>()->onClick.Add(this, [this] { ++clicks; });
        });
        options.windowWidth = 200;
        options.windowHeight = 100;
        options.frames = 5;
    }
    void TearDown() override {
        Platform::ResetForTests();
        Storage::SetDataFolder({});
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    const gmtest::TempFolder folder{"window"};
    const std::filesystem::path& dir = folder.path();
    World world;
    LaunchOptions options;
    int clicks = 0;
};

// A machine whose SDL cannot open even an offscreen window skips these tests.
#define OPEN_APP(app)                                   \
    std::unique_ptr<SdlApp> app;                        \
    try {                                               \
        app = std::make_unique<SdlApp>(world, options); \
    } catch (const std::runtime_error& e) {             \
        GTEST_SKIP() << e.what();                       \
    }

TEST_F(SdlAppTest, MouseAndTouchPressesReachTheButtonAndKeysTheEventSystem) {
    OPEN_APP(app);
    ASSERT_EQ(app->width(), 200);
    ASSERT_EQ(app->height(), 100);
    std::vector<std::string> keys;
    EventSystem::current()->onKey.Add(
        this, [&](const KeyEvent& k) { keys.push_back(k.key + (k.down ? " down" : " up")); });
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 60, 40));
    Push(Mouse(SDL_MOUSEBUTTONUP, 60, 40));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 150, 80));  // beside the button
    Push(Mouse(SDL_MOUSEBUTTONUP, 150, 80));
    Push(Finger(SDL_FINGERDOWN, 0.3f, 0.4f));  // (60, 40) in window pixels
    Push(Finger(SDL_FINGERUP, 0.3f, 0.4f));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    key.key.repeat = 1;  // a held key's repeats are not new presses
    Push(key);
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    Push(key);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->framesRun(), 5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape down", "Escape up"}));
}

TEST_F(SdlAppTest, GoingToTheBackgroundRaisesTheSaveEventAtOnce) {
    OPEN_APP(app);
    int raised = 0;
    AppLifecycle::OnWillEnterBackground().Add(this, [&] { ++raised; });
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    // The event filter runs as the event is queued, before any frame: a phone may not give us one.
    EXPECT_EQ(raised, 1);
    AppLifecycle::OnWillEnterBackground().Remove(this);
}

// The window's focus events reach the game as the application's focus changes.
TEST_F(SdlAppTest, WindowFocusEventsRaiseTheFocusChange) {
    OPEN_APP(app);
    std::vector<bool> heard;
    AppLifecycle::OnFocusChanged().Add(this, [&](bool focus) { heard.push_back(focus); });
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    EXPECT_EQ(app->Run(), 0);
    AppLifecycle::OnFocusChanged().Remove(this);
    // The driver may report a focus of its own as the window opens; ours come last.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(std::vector<bool>(heard.end() - 2, heard.end()), (std::vector<bool>{false, true}));
}

// The first click on a window that was not focused acts as well.
TEST_F(SdlAppTest, TheFocusingClickActs) {
    SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    OPEN_APP(app);
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

TEST_F(SdlAppTest, ClosingTheWindowEndsTheRunCleanly) {
    options.frames = 0;  // no limit: only the quit event ends it
    OPEN_APP(app);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_LE(app->framesRun(), 1);
}

// A delayed call on a still screen wakes the sleeping loop when it is due (the call ends the run).
class QuitLater : public Component {
public:
    GameHost* host = nullptr;

protected:
    void Start() override {
        Invoke("Quit", 0.05f, [this] { host->Quit(0); });
    }
};

TEST_F(SdlAppTest, ADelayedCallWakesTheLoopWhenItIsDue) {
    options.frames = 0;
    OPEN_APP(app);
    world.scenes().LoadScene("Test");
    world.scenes().ApplySceneRequests();
    world.scenes().GetActiveScene()->CreateRoot("Later")->AddComponent<QuitLater>()->host =
        app.get();
    EXPECT_EQ(app->Run(), 0);         // a loop that slept through the call would hang here
    EXPECT_LT(app->framesRun(), 30);  // it slept between the first frames and the call
}

// Closing the window ends the game every time, however the close arrives: SDL's quit event, the
// window's own close event (SDL adds no quit event while it knows of another window), or a
// close that comes while the loop sleeps on a still screen.
TEST_F(SdlAppTest, AHundredStartsEachEndAtTheirCloseRequest) {
    options.frames = 0;  // no limit: only the close ends a run
    for (int cycle = 0; cycle < 100; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        World cycleWorld;
        cycleWorld.scenes().AddToBuild(
            "Still", [](Scene& scene) { scene.CreateRoot("Canvas")->AddComponent<Canvas>(); });
        std::unique_ptr<SdlApp> app;
        try {
            app = std::make_unique<SdlApp>(cycleWorld, options);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << e.what();
        }
        SDL_Event close{};
        SDL_TimerID timer = 0;
        switch (cycle % 3) {
            case 0:
                close.type = SDL_QUIT;
                Push(close);
                break;
            case 1:
                close.type = SDL_WINDOWEVENT;
                close.window.event = SDL_WINDOWEVENT_CLOSE;
                close.window.windowID = 1;
                Push(close);
                break;
            default:
                // Pushed from SDL's timer thread once the loop is likely asleep; the run must
                // wake for it (a loop that missed it would hang until the test's timeout).
                timer = SDL_AddTimer(
                    20,
                    [](Uint32, void*) -> Uint32 {
                        SDL_Event e{};
                        e.type = SDL_WINDOWEVENT;
                        e.window.event = SDL_WINDOWEVENT_CLOSE;
                        SDL_PushEvent(&e);
                        return 0;
                    },
                    nullptr);
                ASSERT_NE(timer, 0) << SDL_GetError();
                break;
        }
        EXPECT_EQ(app->Run(), 0);
        if (timer) SDL_RemoveTimer(timer);
        app.reset();
        Platform::ResetForTests();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
