// Frame timing of the position and scale tweens: start shown first, target set exactly one frame
// before the end, the start read after the delay, and a stop with the running component.
#include "framework/tweens/TweenRoutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr double FRAME = 1.0 / 60;

struct Runner : engine::Component {};

// A world with one element at (0, 0) and a component that runs the tweens.
struct TweenWorld : ::testing::Test {
    TweenWorld() {
        engine::Debug::SetEchoToStderr(false);
        world.Tick(FRAME);
        element = engine::GameObject::Create("Element");
        runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    }
    engine::RectTransform& rt() { return element->rectTransform(); }
    // Starts `tween` and records when the wrapping routine has ended.
    void Run(engine::Routine tween) {
        ended = false;
        runner->StartRoutine([](engine::Routine t, bool* done) -> engine::Routine {
            co_await std::move(t);
            *done = true;
        }(std::move(tween), &ended));
    }
    engine::World world;
    engine::GameObject* element = nullptr;
    Runner* runner = nullptr;
    bool ended = false;
};

TEST_F(TweenWorld, ThreeTenthsOfASecondAtSixtyFramesPerSecond) {
    Run(TweenRoutine::MoveTo(&rt(), {180, -90}, 0.3f, 0));
    // The first step runs when the routine starts and shows the start position.
    EXPECT_EQ(rt().anchoredPosition(), (engine::Vector2{0, 0}));
    for (int frame = 1; frame <= 17; ++frame) {
        world.Tick(FRAME);
        // 1/18 of the way per frame: 10 units along x, 5 along y.
        EXPECT_NEAR(rt().anchoredPosition().x, 10.0f * frame, 1e-3) << frame;
        EXPECT_NEAR(rt().anchoredPosition().y, -5.0f * frame, 1e-3) << frame;
        EXPECT_FALSE(ended) << frame;
    }
    // Frames 18 and 19 reach the target (the exact set comes once elapsed passes 0.3 s).
    world.Tick(FRAME);
    world.Tick(FRAME);
    EXPECT_NEAR(rt().anchoredPosition().x, 180, 1e-3);
    int more = 0;
    while (!ended && more < 5) {
        world.Tick(FRAME);
        ++more;
    }
    EXPECT_TRUE(ended);
    EXPECT_LE(more, 2);
    EXPECT_EQ(rt().anchoredPosition(), (engine::Vector2{180, -90}));
}

// The win glide starts its tweens inside a frame: that frame still shows the start, and the
// tween then advances once per frame, reaching the target on the same frame as one started
// between frames.
TEST_F(TweenWorld, ATweenStartedDuringAFrameShowsItsStartValueAtTheEndOfThatFrame) {
    struct Starter : engine::Component {
        std::function<void()> onUpdate;
        void Update() override {
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
    world.Tick(FRAME);
    starter->onUpdate = [&] { Run(TweenRoutine::MoveTo(&rt(), {180, 0}, 0.3f, 0)); };
    world.Tick(FRAME);
    EXPECT_EQ(rt().anchoredPosition(), (engine::Vector2{0, 0}));
    for (int frame = 1; frame <= 17; ++frame) {
        world.Tick(FRAME);
        EXPECT_NEAR(rt().anchoredPosition().x, 10.0f * frame, 1e-3) << frame;
    }
}

TEST_F(TweenWorld, ZeroOrNegativeDurationIsAtTheTargetOnTheFirstStep) {
    for (float duration : {0.0f, -1.0f}) {
        rt().SetLocalScale({1, 1, 1});
        Run(TweenRoutine::LocalScaleTo(&rt(), {2, 3, 1}, duration, 0));
        EXPECT_EQ(rt().localScale(), (engine::Vector3{2, 3, 1})) << duration;
        EXPECT_FALSE(ended);
        world.Tick(FRAME);
        world.Tick(FRAME);
        EXPECT_TRUE(ended) << duration;
    }
}

TEST_F(TweenWorld, AMoveDuringTheDelayBecomesTheStart) {
    Run(TweenRoutine::MoveTo(&rt(), {100, 0}, 0.1f, 0.5f));
    world.Tick(FRAME);
    rt().SetAnchoredPosition({40, 20});  // another writer moves it while the tween waits
    for (int i = 0; i < 29; ++i) world.Tick(FRAME);
    // Half a second has passed in 30 frames: the first step now shows the new start.
    EXPECT_NEAR(rt().anchoredPosition().x, 40, 1e-3);
    EXPECT_NEAR(rt().anchoredPosition().y, 20, 1e-3);
    world.Tick(FRAME);
    EXPECT_NEAR(rt().anchoredPosition().x, 40 + 60.0f / 6, 1e-3);  // 1/6 of the way
    EXPECT_NEAR(rt().anchoredPosition().y, 20 - 20.0f / 6, 1e-3);
    for (int i = 0; i < 10 && !ended; ++i) world.Tick(FRAME);
    EXPECT_EQ(rt().anchoredPosition(), (engine::Vector2{100, 0}));
}

TEST_F(TweenWorld, StopsWhenTheRunningComponentIsDestroyed) {
    Run(TweenRoutine::MoveTo(&rt(), {60, 0}, 1.0f, 0));
    world.Tick(FRAME);
    const float at = rt().anchoredPosition().x;
    engine::Destroy(runner->gameObject());
    for (int i = 0; i < 90; ++i) world.Tick(FRAME);
    EXPECT_FLOAT_EQ(rt().anchoredPosition().x, at);
    EXPECT_FALSE(ended);
}

TEST_F(TweenWorld, TwoTweensOfOneElementTheLaterWriteWins) {
    Run(TweenRoutine::MoveTo(&rt(), {100, 0}, 0.5f, 0));
    runner->StartRoutine(TweenRoutine::MoveTo(&rt(), {-100, 0}, 0.5f, 0));
    world.Tick(FRAME);
    EXPECT_LT(rt().anchoredPosition().x, 0);
}

}  // namespace
