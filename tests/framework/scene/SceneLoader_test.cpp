// Scene switches through the loader: cover, unload, load, activate, uncover, unload itself; a
// second request during a switch; refused names; and the splash's start-up and next scene.
#include "framework/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/scene/LogoView.h"

namespace {

using org::velmora::framework::scene::LogoView;
using org::velmora::framework::scene::SceneLoader;

// Seconds per tick at 60 frames a second. The frame bounds below follow from it: a 0.2 s fade or
// unscaled wait is 12 ticks.
constexpr double FRAME = 1.0 / 60;

// Starts each test in scene A, with A, B, C and Loader in the build list in that order. The order
// matters, because the splash test picks its target by index.
struct LoaderWorld : ::testing::Test {
    LoaderWorld() {
        engine::Debug::SetEchoToStderr(false);
        // The loader keeps its switch state in statics, which outlive this fixture's world, so
        // they are reset here and again in the destructor to keep one test's switch out of the
        // next.
        SceneLoader::ResetStatics();
        for (const char* name : {"A", "B", "C"})
            world.scenes().AddToBuild(std::string("scenes/") + name + ".scene",
                             [](engine::Scene& s) { s.CreateRoot("Content"); });
        // The builder runs again whenever the loader scene is loaded, so the three pointers it
        // sets refer to the latest loader scene.
        world.scenes().AddToBuild("scenes/Loader.scene", [this](engine::Scene& s) {
            auto* root = s.CreateRoot("Loader");
            cover = root->AddComponent<engine::Image>();
            // Half visible on purpose: a later alpha of 0 then proves that the loader cleared the
            // cover, not that it began clear.
            cover->SetColor({0, 0, 0, 0.5f});
            camera = s.CreateRoot("Main Camera");
            loader = root->AddComponent<SceneLoader>();
            loader->_fadeCanvasGroup = cover;
            loader->_mainCamera = camera;
        });
        world.scenes().sceneLoaded.Add(this, [this](engine::Scene* s) { ++loads[s->name()]; });
        world.scenes().LoadScene("A");
        // Applies the queued load at once, so A is in place without a frame having been ticked.
        world.scenes().ApplySceneRequests();
    }
    ~LoaderWorld() override { SceneLoader::ResetStatics(); }

    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (int i = 0; i < world.scenes().sceneCount(); ++i) names.push_back(world.scenes().GetSceneAt(i)->name());
        return names;
    }
    bool Has(const std::string& name) const { return world.scenes().GetSceneByName(name) != nullptr; }
    // Runs frames until the loader is gone; returns how many it took.
    int RunToEnd(int limit = 200) {
        int n = 0;
        // Both conditions are needed: the loader scene comes in only at the end of a frame after
        // the request, and it has to unload itself at the end. A switch that never finishes stops
        // at limit + 1 ticks, so the test fails on its checks instead of hanging.
        while (SceneLoader::IsSwitching() || Has("Loader")) {
            world.Tick(FRAME);
            if (++n > limit) break;
        }
        return n;
    }

    engine::World world;
    // Null until the loader scene is first built. It belongs to that scene, so read it only while
    // the loader scene is loaded.
    engine::Image* cover = nullptr;
    engine::GameObject* camera = nullptr;
    SceneLoader* loader = nullptr;
    // Loads by scene name, counted since the fixture began or since a test last cleared the map.
    std::map<std::string, int> loads;
};

TEST_F(LoaderWorld, ASwitchCoversUnloadsLoadsActivatesUncoversAndLeaves) {
    SceneLoader::LoadScene("B");
    // The target is recorded by the call itself, before any frame runs.
    EXPECT_EQ(SceneLoader::sceneToLoad1, "B");
    EXPECT_EQ(world.scenes().backgroundLoadingPriority, engine::ThreadPriority::High);
    world.Tick(FRAME);  // the loader scene comes in at the end of this frame
    ASSERT_TRUE(Has("Loader"));
    world.Tick(FRAME);  // its start clears the cover at once
    EXPECT_EQ(cover->color().a, 0);
    EXPECT_TRUE(Has("A"));

    // Covered within 0.2 s: the fade runs on real time.
    float alpha = 0;
    int frames = 0;
    // The 30-frame cap ends the loop if the cover never fills; the checks after it then fail.
    while (cover->color().a < 1 && frames < 30) {
        world.Tick(FRAME);
        EXPECT_GE(cover->color().a, alpha);
        alpha = cover->color().a;
        ++frames;
    }
    // A fade of 0.2 s is 12 frames, and one more is allowed for rounding.
    EXPECT_LE(frames, 13);
    EXPECT_EQ(cover->color().a, 1);

    for (int i = 0; i < 30 && !Has("B"); ++i) {
        world.Tick(FRAME);
        EXPECT_EQ(cover->color().a, 1);  // never uncovered before the target is in
    }
    EXPECT_FALSE(Has("A"));
    ASSERT_TRUE(Has("B"));
    while (world.scenes().GetActiveScene()->name() != "B") world.Tick(FRAME);
    // Checked before RunToEnd, because the camera and the cover go away with the loader scene.
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(cover->color().a, 1);

    RunToEnd();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "B");
    EXPECT_EQ(loads["B"], 1);
    EXPECT_EQ(loads["Loader"], 1);
}

// The loader scene comes in between frames and is drawn before its first Start: a cover the
// scene built visible must not show as one flat frame before the old screen and the fade.
TEST_F(LoaderWorld, NoFrameBeforeTheFadeShowsTheCover) {
    SceneLoader::LoadScene("B");
    std::vector<float> alphas;
    // Twenty frames are enough to bring the loader in and finish the 12-frame cover, yet end
    // before the uncovering starts, so the alphas may only rise and the last one must be 1.
    for (int i = 0; i < 20; ++i) {
        world.Tick(FRAME);
        if (cover && Has("Loader")) alphas.push_back(cover->color().a);
    }
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas.front(), 0) << "the frame the loader scene came in";
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]) << i;
    EXPECT_EQ(alphas.back(), 1);
}

TEST_F(LoaderWorld, TheDefaultSwitchTakesAboutThreeFadesAndTheLoad) {
    SceneLoader::LoadScene("B");
    const int frames = RunToEnd();
    // 0.2 s cover, 0.2 s pause, 0.2 s uncover, plus a handful of frames of loading.
    EXPECT_GE(frames, 36);
    // Three spans of 12 frames make 36, which leaves ten for the scene changes.
    EXPECT_LE(frames, 46);
}

TEST_F(LoaderWorld, TheLaterRequestWinsAndNoSceneLoadsTwice) {
    struct Case {
        const char* what;
        int framesBeforeSecond;  // frames after the first request
    };
    // The frame counts place the second request in successive phases of a default switch, so a
    // change to the fade or pause length means choosing them again.
    const Case cases[] = {
        {"same frame", 0},        {"before the loader starts", 1},
        {"while covering", 6},    {"while the first target loads", 14},
        {"during the pause", 20}, {"while uncovering", 32},
    };
    for (const auto& c : cases) {
        SceneLoader::LoadScene("A");
        RunToEnd();
        // Forgets the loads made by returning to A, so the counts below belong to this case alone.
        loads.clear();
        SceneLoader::LoadScene("B");
        for (int i = 0; i < c.framesBeforeSecond; ++i) world.Tick(FRAME);
        // Guards the case itself: if the first switch had already ended, the second request would
        // be an ordinary new one.
        ASSERT_TRUE(SceneLoader::IsSwitching()) << c.what;
        SceneLoader::LoadScene("C");
        RunToEnd();
        EXPECT_EQ(Loaded(), (std::vector<std::string>{"C"})) << c.what;
        EXPECT_EQ(world.scenes().GetActiveScene()->name(), "C") << c.what;
        EXPECT_EQ(loads["C"], 1) << c.what;
        // B may be skipped or loaded once, depending on whether C was asked for before B's load
        // began.
        EXPECT_LE(loads["B"], 1) << c.what;
        // The second request is served by the loader already running, not by another one.
        EXPECT_EQ(loads["Loader"], 1) << c.what;
    }
}

TEST_F(LoaderWorld, TheSameTargetAskedTwiceLoadsOnce) {
    SceneLoader::LoadScene("B");
    // After 20 frames the first switch is in its pause, so the repeated request arrives while it
    // is still under way.
    for (int i = 0; i < 20; ++i) world.Tick(FRAME);
    SceneLoader::LoadScene("B");
    RunToEnd();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(loads["B"], 1);
}

TEST_F(LoaderWorld, ASecondSceneIsAddedAfterTheFirst) {
    SceneLoader::LoadScenes("B", "C");
    RunToEnd();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B", "C"}));
    // The first name becomes the active scene; the second is only loaded beside it.
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "B");
}

TEST_F(LoaderWorld, ANameOutsideTheBuildListIsRefusedAndNothingIsCovered) {
    // "Loader" is in the build list but is still refused as a target.
    for (const char* bad : {"", "Nowhere", "Loader"}) {
        SceneLoader::LoadScene(bad);
        EXPECT_FALSE(SceneLoader::IsSwitching()) << bad;
        // One bad name refuses the whole pair, even though B alone would be accepted.
        SceneLoader::LoadScenes("B", "Nowhere");
        EXPECT_FALSE(SceneLoader::IsSwitching()) << bad;
    }
    // A request that had slipped through would bring the loader scene in during this frame.
    world.Tick(FRAME);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"A"}));
}

TEST_F(LoaderWorld, WaitsRunOnScaledTimeAndFadesOnRealTime) {
    engine::Time::SetTimeScale(0.5f);
    SceneLoader::LoadScene("B");
    world.Tick(FRAME);
    world.Tick(FRAME);
    int frames = 0;
    while (cover->color().a < 1 && frames < 60) {
        world.Tick(FRAME);
        ++frames;
    }
    EXPECT_LE(frames, 13);  // the fade ignores the time scale
    // At half speed three waits of 12 frames become 72. Up to 15 frames have already run, 2 before
    // the count and 13 covering, so at least 57 remain, just above the bound of 56.
    const int rest = RunToEnd();
    engine::Time::SetTimeScale(1);
    // The three scaled waits of 0.2 s take twice as many frames at half speed.
    EXPECT_GE(rest, 2 * 36 - 16);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
}

TEST(LogoViewStart, FrameRateAndReferenceResolutionByScreenShape) {
    engine::Debug::SetEchoToStderr(false);
    struct Case {
        int w, h;
        engine::Vector2 reference;
    };
    // The square screen gets the portrait reference: only a width greater than the height selects
    // 2000 x 1000.
    const Case cases[] = {
        {1280, 720, {2000, 1000}}, {900, 900, {1000, 2000}}, {540, 960, {1000, 2000}}};
    for (const auto& c : cases) {
        engine::World world;
        engine::Canvas::SetScreenSize(c.w, c.h);
        // Starts from a different rate, so that finding 60 afterwards shows the splash set it.
        engine::Time::SetTargetFrameRate(30);
        auto* o = engine::GameObject::Create("Splash");
        o->AddComponent<engine::Canvas>();
        auto* scaler = o->AddComponent<engine::CanvasScaler>();
        o->AddComponent<LogoView>();
        world.Tick(FRAME);
        EXPECT_EQ(engine::Time::targetFrameRate(), 60);
        EXPECT_EQ(scaler->referenceResolution(), c.reference) << c.w << "x" << c.h;
    }
}

TEST(LogoViewAngry, SetsTheTriggerOnEachEyeThatExists) {
    engine::Debug::SetEchoToStderr(false);
    engine::World world;
    auto* eye = engine::GameObject::Create("Eye")->AddComponent<engine::Animator>();
    auto* logo = engine::GameObject::Create("Logo")->AddComponent<LogoView>();
    logo->Angry();  // no eyes: nothing happens
    // Only the second eye is assigned, so the missing first one must be skipped without stopping
    // the call.
    logo->_animatorEye2 = eye;
    logo->Angry();
    EXPECT_TRUE(eye->IsTriggerSet("angry"));
}

TEST(LogoViewNextScene, NameFromTheBuildListPath) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The name runs from after the last slash to the last dot that follows it.
    // "Level.Select.unity" therefore keeps its inner dot, and the dot in the folder "a.b" cuts
    // nothing.
    const Case cases[] = {{"scenes/MainMenu.scene", "MainMenu"},
                          {"Assets/Game/Scenes/Level.Select.unity", "Level.Select"},
                          {"MainMenu", "MainMenu"},
                          {"a.b/MainMenu", "MainMenu"}};
    for (const auto& c : cases) EXPECT_EQ(LogoView::SceneNameFromPath(c.path), c.name) << c.path;
}

TEST_F(LoaderWorld, TheSplashGoesToSceneTwoOfTheBuildList) {
    // The build list here is A, B, C, Loader: scene 2 is "scenes/C.scene".
    auto* logo = world.scenes().GetSceneByName("A")->CreateRoot("Logo")->AddComponent<LogoView>();
    logo->GoNextScene();
    // The loader receives the bare name, not the path held in the build list.
    EXPECT_EQ(SceneLoader::sceneToLoad1, "C");
    RunToEnd();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"C"}));
}

}  // namespace
