// When the frame loop may sleep: the world's answer to "how long until the next frame?".
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs `onUpdate` in every Update while it is set.
class Host : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

Routine WaitScaled(float s) {
    co_await WaitSeconds{s};
}
Routine WaitReal(float s) {
    co_await WaitSecondsUnscaled{s};
}
Routine WaitFrame() {
    co_await NextFrame{};
}
Routine WaitForever() {
    co_await WaitUntil{[] { return false; }};
}

class WorldIdleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.scenes().AddToBuild("Main", [](Scene&) {});
        world.scenes().LoadScene("Main");
        world.scenes().ApplySceneRequests();
        host = GameObject::Create("Host")->AddComponent<Host>();
        Settle();
    }
    // Frames until nothing is due for at least a frame (bounded, so a fault cannot hang).
    void Settle() {
        for (int i = 0; i < 10 && world.SecondsUntilNextFrame() == 0; ++i) Step();
    }
    void Step() { world.Tick(1.0 / 60); }
    double Until() const { return world.SecondsUntilNextFrame(); }
    World world;
    Host* host = nullptr;
};

TEST_F(WorldIdleTest, AStillWorldNeedsNoFrameUntilSomethingIsDue) {
    EXPECT_EQ(Until(), kInf);

    struct Case {
        const char* what;
        std::function<void(Host&)> start;
        float timeScale;
        double expected;
    };
    const Case cases[] = {
        {"delayed call", [](Host& h) { h.Invoke("Later", 0.5f, [] {}); }, 1, 0.5},
        {"delayed call at half speed", [](Host& h) { h.Invoke("Later", 0.5f, [] {}); }, 0.5f, 1.0},
        {"delayed call, time stopped", [](Host& h) { h.Invoke("Later", 0.5f, [] {}); }, 0, kInf},
        {"scaled wait", [](Host& h) { h.StartRoutine(WaitScaled(2)); }, 1, 2},
        {"real-time wait ignores the scale", [](Host& h) { h.StartRoutine(WaitReal(2)); }, 0.25f,
         2},
        {"a frame", [](Host& h) { h.StartRoutine(WaitFrame()); }, 1, 0},
        {"a condition, checked each frame", [](Host& h) { h.StartRoutine(WaitForever()); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.timeScale = c.timeScale;
        c.start(*host);
        if (std::isinf(c.expected))
            EXPECT_EQ(Until(), c.expected);
        else
            EXPECT_NEAR(Until(), c.expected, 1e-4);
        host->CancelInvoke();
        host->StopAllRoutines();
        world.timeScale = 1;
        Step();
        Settle();
        EXPECT_EQ(Until(), kInf);
    }
}

TEST_F(WorldIdleTest, RequestsAndChangedFramesAskForOneMoreFrame) {
    int moving = 2;
    host->onUpdate = [&] {
        if (moving > 0 && moving--) World::RequestNextFrame();
    };
    Step();
    EXPECT_EQ(Until(), 0);
    Step();
    EXPECT_EQ(Until(), 0);
    Step();  // asked for nothing more
    EXPECT_EQ(Until(), kInf);

    // A frame that changed the picture is followed by one that lets late reactions settle.
    host->onUpdate = [] { World::MarkVisualChange(); };
    Step();
    host->onUpdate = nullptr;
    EXPECT_EQ(Until(), 0);
    Step();
    EXPECT_EQ(Until(), kInf);

    // A new component must start; a scene request must be applied.
    GameObject::Create("Late")->AddComponent<Host>();
    EXPECT_EQ(Until(), 0);
    Settle();
    world.scenes().LoadSceneAsync("Main");
    EXPECT_EQ(Until(), 0);
}

TEST_F(WorldIdleTest, IdleTimeCountsForDelayedCallsAndTimedWaits) {
    int fired = 0, resumed = 0;
    const double start = world.time;
    host->Invoke("Later", 0.5f, [&] { ++fired; });
    host->StartRoutine([](int& n) -> Routine {
        co_await WaitSeconds{1};
        ++n;
    }(resumed));
    // The loop slept until the call was due, less the frame it is about to run.
    world.AdvanceIdle(Until() - 1.0 / 60);
    Step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_NEAR(Until(), 0.5, 1e-3);
    world.AdvanceIdle(Until() - 1.0 / 60);
    Step();
    EXPECT_EQ(resumed, 1);
    EXPECT_NEAR(world.time - start, 1.0, 1e-3);  // the clocks moved as if empty frames had run
    Settle();
    EXPECT_EQ(Until(), kInf);
}

TEST_F(WorldIdleTest, AnAnimatorKeepsFramesComingUntilTheFrameAfterItsClipEnds) {
    auto clip = std::make_shared<AnimationClip>("show", 0.1f);
    clip->Alpha("", {{0, 0}, {0.1f, 1}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", nullptr).AddState("show", clip);
    controller->AddAnyStateTransition("show", "show", false);
    auto* o = GameObject::Create("Menu");
    o->AddComponent<CanvasGroup>();
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(controller);
    Settle();
    EXPECT_EQ(Until(), kInf);  // resting in a state without a clip

    animator->SetTrigger("show");
    EXPECT_EQ(Until(), 0);
    int frames = 0;
    bool sawEnd = false;
    while (Until() == 0 && frames < 60) {
        Step();
        ++frames;
        // Whatever watches the clip (a menu's Update) runs in a frame after the last step.
        if (Until() == 0) sawEnd = animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_LT(frames, 15);  // 0.1 s at 60 frames a second, plus entering and settling
    // A trigger that no transition takes (already in "show", no transition to itself) does
    // not keep the game awake.
    animator->SetTrigger("show");
    Settle();
    EXPECT_EQ(Until(), kInf);
}

}  // namespace
