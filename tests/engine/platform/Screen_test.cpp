// Screen: the window screen keeps its safe area inside the window and announces real changes.
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, WindowScreenClipsTheSafeAreaAndRaisesOnlyOnChange) {
    engine::WindowScreen screen;
    int changes = 0;
    screen.OnChanged().Add(&changes, [&] { ++changes; });

    screen.SetWindowSize(800, 600);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 800, 600})) << "whole window by default";
    screen.SetWindowSize(800, 600);
    EXPECT_EQ(changes, 1);

    screen.SetSafeArea({0, 40, 800, 520});  // a notch at the top, a bar at the bottom
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 40, 800, 520}));

    screen.SetWindowSize(400, 300);  // shrinking the window clips the safe area to it
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 40, 400, 260}));

    screen.SetSafeArea({-50, -50, 1000, 1000});
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 400, 300}));
    screen.SetWholeWindowSafe();  // same rectangle, so nothing to announce
    EXPECT_EQ(changes, 4);

    screen.SetWindowSize(-5, 10);
    EXPECT_EQ(screen.Width(), 0);
    EXPECT_EQ(screen.SafeArea().width, 0);
}

TEST(ScreenTest, InsetsFollowTheWindowSize) {
    engine::WindowScreen screen;
    screen.SetWindowSize(540, 960);
    int changes = 0;
    screen.OnChanged().Add(&changes, [&] { ++changes; });
    screen.SetInsets(0, 80, 0, 0);  // a notch along the top
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 540, 880}));
    screen.SetWindowSize(1280, 720);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 1280, 640}));
    screen.SetInsets(10, 20, 30, 40);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{10, 40, 1240, 660}));
    screen.SetInsets(2000, 0, 0, 0);  // wider than the window: nothing is safe
    EXPECT_EQ(screen.SafeArea().width, 0);
    screen.SetInsets(0, 0, 0, 0);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 0, 1280, 720}));
}

TEST(ScreenTest, TestScreenTakesAnyRectangle) {
    engine::TestScreen screen;
    int changes = 0;
    screen.OnChanged().Add(&changes, [&] { ++changes; });
    screen.Set(1125, 2436, {0, 102, 1125, 2202});
    EXPECT_EQ(screen.Height(), 2436);
    EXPECT_EQ(screen.SafeArea(), (engine::Rect{0, 102, 1125, 2202}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(screen.changes(), 1);
}

}  // namespace
