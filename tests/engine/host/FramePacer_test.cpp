// The frame pacer: frames fall on a grid at the target rate; default and out-of-range rates.
#include <gtest/gtest.h>

#include "engine/host/FramePacer.h"

using namespace engine;

namespace {

TEST(FramePacerTest, FramesFallOnAGridAtTheTargetRate) {
    FramePacer p;
    p.SetTargetFrameRate(50);                    // 20 ms
    EXPECT_EQ(p.MillisecondsUntilDue(10.0), 0);  // the first frame is due at once
    EXPECT_DOUBLE_EQ(p.BeginFrame(10.0), 0.0);
    EXPECT_EQ(p.MillisecondsUntilDue(10.0), 20);
    EXPECT_EQ(p.MillisecondsUntilDue(10.0195), 1);  // rounded up: never wakes early
    // A frame that starts 3 ms late does not push the later ones back.
    EXPECT_NEAR(p.BeginFrame(10.023), 0.023, 1e-9);
    EXPECT_NEAR(p.SecondsUntilDue(10.023), 0.017, 1e-9);
    // A long stall starts a fresh grid instead of a burst of catch-up frames.
    p.BeginFrame(12.0);
    EXPECT_NEAR(p.SecondsUntilDue(12.0), 0.020, 1e-9);
}

TEST(FramePacerTest, DefaultAndOutOfRangeRates) {
    FramePacer p;
    EXPECT_DOUBLE_EQ(p.period(), 1.0 / 60);
    p.SetTargetFrameRate(-1);
    EXPECT_DOUBLE_EQ(p.period(), 1.0 / 60);
    p.SetTargetFrameRate(30);
    EXPECT_DOUBLE_EQ(p.period(), 1.0 / 30);
    p.SetTargetFrameRate(100000);
    EXPECT_DOUBLE_EQ(p.period(), 1.0 / 1000);
}

}  // namespace
