// Delayed calls, routines and events against stepped frames: timing, time scale, cancelling,
// owners that die, and subscribers that remove themselves or throw.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.scenes().AddToBuild("Main", [](Scene&) {});
        world.scenes().LoadScene("Main");
        world.scenes().ApplySceneRequests();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    void Step(int frames = 1) {
        // Steps of 0.1 s put a 0.25 s delay clearly between the second frame (0.2) and the third
        // (0.3), so rounding can't decide the result.
        for (int i = 0; i < frames; ++i) world.Tick(0.1);
    }
    World world;
    Host* host = nullptr;
};

TEST_F(TimingTest, DelayedCallRunsOnceAfterItsTimeAndCanBeCancelled) {
    int fired = 0, cancelled = 0;
    host->Invoke("Fire", 0.25f, [&] { ++fired; });
    host->Invoke("Other", 0.25f, [&] { ++cancelled; });
    // Cancelling goes by name: "Other" is dropped while "Fire", with the same delay and owner,
    // stays pending.
    host->CancelInvoke("Other");
    EXPECT_TRUE(host->IsInvoking("Fire"));
    Step(2);
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host->IsInvoking("Fire"));
    Step(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TimingTest, DelayedCallFollowsTimeScaleAndDiesWithItsOwner) {
    int fired = 0;
    // At half speed a 0.1 s frame adds 0.05 s of scaled time, so the 0.1 s delay needs two frames.
    world.timeScale = 0.5f;
    host->Invoke("Fire", 0.1f, [&] { ++fired; });
    Step();
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
    host->Invoke("Fire", 0.1f, [&] { ++fired; });
    Destroy(host->gameObject());
    // Four frames are 0.2 s of scaled time, twice the delay, so a call that outlived its owner
    // would have fired by now.
    Step(4);
    EXPECT_EQ(fired, 1);
}

// The log is held by reference across suspensions, so the caller's vector must outlive the
// routine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitSeconds{0.25f};
    log.push_back("seconds");
    co_await WaitSecondsUnscaled{0.1f};
    log.push_back("unscaled");
}

Routine Outer(std::vector<std::string>& log, bool& flag) {
    // Awaiting a routine runs it to its end first, so the flag isn't looked at until Steps has
    // logged "unscaled".
    co_await Steps(log);
    co_await WaitUntil{[&] { return flag; }};
    log.push_back("until");
}

TEST_F(TimingTest, RoutineWaitsAgainstSteppedFrames) {
    std::vector<std::string> log;
    bool flag = false;
    world.timeScale = 0;  // scaled waits stall, unscaled ones do not
    host->StartRoutine(Outer(log, flag));
    // StartRoutine runs the body at once up to its first wait, through the nested routine too,
    // without needing a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(log.back(), "frame");
    // With the scale at 0 these five frames add nothing to the 0.25 s wait, however much real time
    // they stand for.
    Step(5);
    EXPECT_EQ(log.back(), "frame");
    world.timeScale = 1;
    // Scaled time now moves again: three frames give 0.3 s, enough for the 0.25 s wait.
    Step(3);
    EXPECT_EQ(log.back(), "seconds");
    Step();
    EXPECT_EQ(log.back(), "unscaled");
    Step(3);
    // The entries are begin, frame, seconds and unscaled; "until" is held back as long as the flag
    // is false.
    EXPECT_EQ(log.size(), 4u);
    flag = true;
    Step();
    EXPECT_EQ(log.back(), "until");
}

// A routine started inside a frame (an Update, a delayed call) has run its first step there;
// the same frame's routine pass leaves it alone, so it advances once per frame from the next.
TEST_F(TimingTest, ARoutineStartedDuringAFrameStepsFromTheNextFrame) {
    struct Starter : Component {
        std::function<void()> onUpdate;
        void Update() override {
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    Step();  // started
    for (const bool fromDelayedCall : {false, true}) {
        SCOPED_TRACE(fromDelayedCall ? "delayed call" : "Update");
        std::vector<std::string> log;
        auto start = [&] { starter->StartRoutine(Steps(log)); };
        if (fromDelayedCall)
            starter->Invoke("Start", 0, start);
        else
            starter->onUpdate = start;
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame"}));
        // The 0.25 s wait counts from the frame after the start: three frames of 0.1 s.
        Step(2);
        EXPECT_EQ(log.back(), "frame");
        Step();
        EXPECT_EQ(log.back(), "seconds");
        Step();
        EXPECT_EQ(log.back(), "unscaled");  // ended before the log goes
    }
}

TEST_F(TimingTest, RoutineStopsWithItsObject) {
    std::vector<std::string> log;
    host->StartRoutine(Steps(log));
    Step();
    host->gameObject()->SetActive(false);
    // Switching the object on again must not revive the routine. Ten frames are a full second,
    // longer than both remaining waits, so a surviving routine would have logged more.
    host->gameObject()->SetActive(true);
    Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame"}));
}

TEST(EventTest, SubscriberMayRemoveItselfOrAnotherDuringARaise) {
    Event<int> e;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    e.Add(&a, [&](int) {
        calls.push_back("a");
        e.Remove(&a);
    });
    e.Add(&b, [&](int) {
        calls.push_back("b");
        e.Remove(&c);
    });
    e.Add(&c, [&](int) { calls.push_back("c"); });
    // First raise: a runs and removes itself, then b runs and removes c before its turn, giving a,
    // b. The second raise finds only b, whose repeated removal of c does nothing.
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(e.Count(), 1);
}

TEST(EventTest, ThrowingSubscriberDoesNotStopTheOthers) {
    World world;
    Event<> e;
    int after = 0;
    // Both subscriptions have a null owner, and the second must be kept beside the first, not
    // replace it.
    e.Add(nullptr, [] { throw std::runtime_error("bad"); });
    e.Add(nullptr, [&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
}

}  // namespace

namespace {

// A call made during a frame waits its whole delay from that moment, at 60 frames a second.
class RepeatingHost : public Component {
public:
    std::vector<long long> firedAt;
    void Repeat() {
        firedAt.push_back(Time::frameCount());
        // Rescheduling from inside the call makes each delay count from the frame in which the
        // previous one fired.
        Invoke("Repeat", 0.2f, [this] { Repeat(); });
    }

protected:
    void Update() override {
        if (Time::frameCount() == 5) Repeat();
    }
};

TEST(DelayedCallTiming, DelayCountsFromTheFrameOfTheCall) {
    World world;
    world.scenes().AddToBuild("Main", [](Scene&) {});
    world.scenes().LoadScene("Main");
    world.scenes().ApplySceneRequests();
    auto* host = GameObject::Create("Host")->AddComponent<RepeatingHost>();
    for (int i = 0; i < 40; ++i) world.Tick(1.0 / 60);
    // 0.2 s at 60 frames a second is 12 frames: 5, 17, 29. The next call would fall on frame 41,
    // past the 40 that are run.
    EXPECT_EQ(host->firedAt, (std::vector<long long>{5, 17, 29}));
}

}  // namespace

namespace {

// Many subscribers leaving one by one (a board's cells on close) leave the others in order.
TEST(EventTest, OwnersLeavingOneByOneKeepTheOthersInOrder) {
    Event<> e;
    // The elements' addresses are the subscription keys, so this vector must not grow while they
    // are in use.
    std::vector<int> owners(10), calls;
    for (int i = 0; i < 10; ++i) e.Add(&owners[i], [&calls, i] { calls.push_back(i); });
    e.Add(&owners[4], [&calls] { calls.push_back(40); });  // a second subscription of owner 4
    // Seven owners leave but eight subscriptions go, because owner 4 has two. Of the 11 added,
    // those of 1, 6 and 9 remain.
    for (int i : {0, 2, 3, 4, 5, 7, 8}) e.Remove(&owners[i]);
    e.Remove(&owners[2]);  // removing again changes nothing
    EXPECT_EQ(e.Count(), 3);
    // An owner that returns joins at the end and doesn't get its old place back, hence 20 after 9.
    e.Add(&owners[2], [&calls] { calls.push_back(20); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 6, 9, 20}));
    e.Clear();
    EXPECT_EQ(e.Count(), 0);
    calls.clear();
    e.Invoke();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
