// Timers on frame time: the update period, completion after the last update, the same-id rule,
// timers that start at zero, the Unix time stamp and the focus and pause lines.
#include "framework/services/ServiceTimers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AppLifecycle.h"
#include "tests/support/GameFixture.h"

namespace {

using org::velmora::framework::services::ServiceTimers;

// Drives the timer service frame by frame and checks the order in which things happen. Callbacks
// made by Mark and the labels added by Frames go into one shared trace; a label is pushed after
// its tick, so whatever ran in a frame stands before that frame's label. A frame lasts half a
// second, so two frames take one second off a timer. SetUp creates the service first, which the
// test of a second service depends on.
class ServiceTimersTest : public gmtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world.maximumDeltaTime = 1.0f;  // half-second frames count in full
        timers = engine::GameObject::Create("AppStart")->AddComponent<ServiceTimers>();
    }
    // Half-second frames, each tagged in `trace` so calls can be placed after a frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(0.5);
            trace.push_back("frame" + std::to_string(++frame));
        }
    }
    // The label is copied into the callback, but the fixture is held by pointer, so a callback
    // must not outlive its test.
    std::function<void()> Mark(std::string what) {
        return [this, what] { trace.push_back(what); };
    }

    ServiceTimers* timers = nullptr;
    std::vector<std::string> trace;
    // Keeps counting across calls to Frames, so labels stay unique within a test.
    int frame = 0;
};

TEST_F(ServiceTimersTest, UpdatesAtItsPeriodThenCompletes) {
    timers->AddedTimer("t", 3, false, 1, Mark("update"), Mark("complete"));
    EXPECT_EQ(trace, (std::vector<std::string>{"update"})) << "one update at creation";
    Frames(7);
    // After the one at creation, updates fall in frames 2, 4 and 6, at 1, 2 and 3 seconds. At 3
    // seconds the last update runs before the completion, and frame 7 shows that nothing follows.
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "frame1", "update", "frame2", "frame3",
                                               "update", "frame4", "frame5", "update",
                                               "complete", "frame6", "frame7"}));
    EXPECT_TRUE(timers->timers().empty());
}

TEST_F(ServiceTimersTest, CompletingDropsEveryTimerOfItsId) {
    timers->AddedTimer("same", 1, false, 10, nullptr, Mark("first"));
    // Due in the same frame, still only the first one's action runs.
    timers->AddedTimer("same", 1, false, 10, nullptr, Mark("second"));
    timers->AddedTimer("other", 5, false, 10, nullptr, Mark("other"));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame1", "first", "frame2"}));
    ASSERT_EQ(timers->timers().size(), 1u);
    EXPECT_EQ(timers->timers()[0]->Id(), "other");
    // Two frames take 1 second from 5. Dropping the two "same" timers in frame 2 must neither skip
    // this one nor advance it twice.
    EXPECT_EQ(timers->timers()[0]->LeftSeconds(), 4) << "advanced once per frame";
}

TEST_F(ServiceTimersTest, ZeroOrNegativeCompletesOnTheFirstFrame) {
    timers->AddedTimer("zero", 0, false, 1, nullptr, Mark("zero"));
    timers->AddedTimer("negative", -2, true, 1, nullptr, Mark("negative"));
    // Even a timer with no time left does not complete inside AddedTimer; it waits for the next
    // tick.
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"zero", "negative", "frame1"}));
}

TEST_F(ServiceTimersTest, StopDropsWithoutCallingAndUnknownCompletionIsLogged) {
    timers->AddedTimer("t", 1, false, 0, Mark("update"), Mark("complete"));
    // Removes the update made at creation, so the trace below holds only what happens after the
    // stop.
    trace.clear();
    timers->StopTimer("t");
    timers->StopTimer("none");
    // Three frames are 1.5 seconds, past the moment when the 1-second timer would have completed.
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame1", "frame2", "frame3"}));

    // Made directly and never added to the service, so its completion finds no matching timer.
    auto stray = org::velmora::framework::models::TimerData::NewInstance("x", 0, 1, 1, nullptr,
                                                                         nullptr);
    timers->OnCompleteTimer(stray.get());
    EXPECT_TRUE(Logged(LogType::ERROR, "ServiceTimers.OnCompleteTimer", "Complete unknown timer"));
}

TEST_F(ServiceTimersTest, PeriodOfZeroUpdatesEveryFrame) {
    timers->AddedTimer("t", 2, false, 0, Mark("u"), nullptr);
    Frames(2);
    // One update at creation and one in each frame. The 2-second timer is only half done here, so
    // its null completion is not reached.
    EXPECT_EQ(trace, (std::vector<std::string>{"u", "u", "frame1", "u", "frame2"}));
}

// A running timer keeps the frame loop due for its next update or its end, and the time the
// loop slept until then counts in full: a window or a browser that idles between frames runs
// timers at the speed of the clock.
TEST_F(ServiceTimersTest, ARunningTimerWakesTheLoopWhenDueAndCountsTheTimeItSlept) {
    timers->AddedTimer("t", 3, false, 1, Mark("update"), Mark("complete"));
    Frames(1);
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 0.5, 1e-3) << "the next update";
    // The loop sleeps until then and runs one ordinary frame.
    world.AdvanceIdle(0.5 - 1.0 / 60);
    world.Tick(1.0 / 60);
    EXPECT_NEAR(timers->timers().at(0)->LeftSeconds(), 2.0f, 1e-3);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "frame1", "update"}));
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 1.0, 1e-3);
    world.AdvanceIdle(1.5);
    world.Tick(0.5);
    EXPECT_EQ(trace.back(), "complete");
    EXPECT_TRUE(timers->timers().empty());
    EXPECT_TRUE(std::isinf(world.SecondsUntilNextFrame()));
}

TEST_F(ServiceTimersTest, TimestampIsWholeUnixSeconds) {
    using namespace std::chrono;
    // The extra 900 milliseconds tell cutting off from rounding, which would give 1609459201.
    device->now = engine::UtcTimePoint(seconds(1609459200) + milliseconds(900));
    EXPECT_EQ(ServiceTimers::Timestamp(), 1609459200);
}

TEST_F(ServiceTimersTest, PauseAndFocusOnlyLog) {
    timers->AddedTimer("t", 3, false, 10, nullptr, nullptr);
    Frames(1);
    engine::AppLifecycle::OnPauseChanged().Invoke(true);
    // A minute in the background: no frames run, so the timer loses nothing.
    device->Advance(std::chrono::minutes(1));
    engine::AppLifecycle::OnPauseChanged().Invoke(false);
    engine::AppLifecycle::OnFocusChanged().Invoke(false);
    Frames(1);
    // Two half-second frames took 1 of the 3 seconds. A timer measured by the device clock would
    // have run out during the minute away.
    EXPECT_EQ(timers->timers().at(0)->LeftSeconds(), 2);
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceTimers.OnApplicationPause", "pauseStatus = True"));
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceTimers.OnApplicationPause", "pauseStatus = False"));
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ServiceTimers.OnApplicationFocus", "hasFocus = False"));
}

TEST_F(ServiceTimersTest, SecondServiceRemovesItsObject) {
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<ServiceTimers>();
    // The whole object goes, not just the second component, and it is marked as destroyed without
    // waiting for a frame.
    EXPECT_TRUE(other->destroyed());
    EXPECT_EQ(ServiceTimers::Instance(), timers);
}

}  // namespace
