// The counter's two formats and its counting: delay, clamp at the target, one callback.
#include "play/menus/AnimatedCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

// Sixty ticks make one second, so the tick counts below read as times: 30 ticks are 0.5 s.
constexpr double FRAME = 1.0 / 60;

TEST(AnimatedCounterFormat, IntAndTime) {
    struct Case {
        AnimatedCounterType type;
        float value;
        const char* expected;
    };
    // Time drops the fraction (59.9 gives 00:59), lets minutes grow past two digits (6000 / 60 =
    // 100) and puts the sign on both parts (-65 gives -01 and -05). Int rounds to the nearest
    // whole number, 2.5 going up to 3, and -0.4 shows as 0 with no minus sign.
    const Case cases[] = {
        {AnimatedCounterType::Time, 125, "<02:05>"},
        {AnimatedCounterType::Time, 59.9f, "<00:59>"},
        {AnimatedCounterType::Time, 0, "<00:00>"},
        {AnimatedCounterType::Time, 6000, "<100:00>"},
        {AnimatedCounterType::Time, -65, "<-01:-05>"},
        {AnimatedCounterType::Int, 2.5f, "<3>"},
        {AnimatedCounterType::Int, 2.4f, "<2>"},
        {AnimatedCounterType::Int, -0.4f, "<0>"},
        {AnimatedCounterType::Int, -7.6f, "<-8>"},
        {AnimatedCounterType::Int, 1234567, "<1234567>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimatedCounter::Format(c.type, c.value, "<", ">"), c.expected) << c.value;
}

struct CounterWorld : ::testing::Test {
    CounterWorld() {
        engine::Debug::SetEchoToStderr(false);
        world.Tick(FRAME);
        auto* o = engine::GameObject::Create("Counter");
        // The Text goes on before the counter, which picks it up from the same object while being
        // created.
        text = o->AddComponent<engine::Text>();
        counter = o->AddComponent<AnimatedCounter>();
    }
    engine::World world;
    engine::Text* text = nullptr;
    AnimatedCounter* counter = nullptr;
};

TEST_F(CounterWorld, TakesItsTextAndShowsZeroWhenCreated) {
    EXPECT_EQ(counter->textValue, text);
    EXPECT_EQ(text->text(), "0");
    counter->_type = AnimatedCounterType::Time;
    // The one-argument SetValue shows its value at once; no tick is needed before the text is
    // read.
    counter->SetValue(125);
    EXPECT_EQ(text->text(), "02:05");
    EXPECT_EQ(counter->currentValue, 125);
}

TEST_F(CounterWorld, CountsTenDownToZeroOverTwoSecondsWithOneCallback) {
    counter->SetValue(10);
    int calls = 0;
    // The arguments are delay, counting time, target, callback, prefix and suffix. The step is a
    // signed speed per second: (0 - 10) / 2 = -5.
    counter->SetValue(
        0.5f, 2.0f, 0, [&calls] { ++calls; }, "x", "");
    // GetValue() already answers with the target, while the shown number has yet to move from 10.
    EXPECT_EQ(counter->GetValue(), 0);
    EXPECT_FLOAT_EQ(counter->step, -5);
    for (int i = 0; i < 29; ++i) world.Tick(FRAME);  // the delay: nothing moves yet
    EXPECT_FALSE(counter->isStart);
    world.Tick(FRAME);  // half a second: Go() runs in the delayed calls, after the updates
    EXPECT_TRUE(counter->isStart);
    // Still without the "x": the new prefix first appears when a counting frame rewrites the text.
    EXPECT_EQ(text->text(), "10");
    for (int i = 0; i < 60; ++i) world.Tick(FRAME);  // one second of counting
    // Sixty frames of -5 / 60 each take 10 down to 5; the tolerance absorbs float error from the
    // repeated adding.
    EXPECT_NEAR(counter->currentValue, 5, 1e-3);
    EXPECT_EQ(text->text(), "x5");
    // One second of counting is left and 70 frames are run, so the extra ones would expose an
    // overshoot or a second callback.
    for (int i = 0; i < 70; ++i) world.Tick(FRAME);
    EXPECT_EQ(counter->currentValue, 0);  // held at the target, never below
    EXPECT_EQ(text->text(), "x0");
    EXPECT_FALSE(counter->isStart);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(counter->_callback);
}

TEST_F(CounterWorld, ZeroCountingTimeArrivesOnTheFirstCountingFrame) {
    int calls = 0;
    counter->SetValue(
        0, 0, 42, [&calls] { ++calls; }, "", "");
    // With no counting time there is no finite speed to count at, so the value must land on 42
    // directly. Four frames leave room for the zero delay and the first counting frame.
    for (int i = 0; i < 4; ++i) world.Tick(FRAME);
    EXPECT_EQ(counter->currentValue, 42);
    EXPECT_EQ(text->text(), "42");
    EXPECT_EQ(calls, 1);
}

TEST_F(CounterWorld, GoActivatesAHiddenCounter) {
    counter->gameObject()->SetActive(false);
    counter->SetValue(0.1f, 1, 3, nullptr, "", "");
    // The 0.1 s delay is six frames, and it has to run out even though the counter's own object is
    // inactive. The null callback must be accepted too.
    for (int i = 0; i < 8; ++i) world.Tick(FRAME);
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    for (int i = 0; i < 70; ++i) world.Tick(FRAME);
    EXPECT_EQ(text->text(), "3");
}

}  // namespace
