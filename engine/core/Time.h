// Frame time as the game reads it; the frame loop of the current world drives it.
#pragma once

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame (unscaled × timeScale).
    static float deltaTime();
    // Real seconds of the current frame.
    static float unscaledDeltaTime();
    // Scaled seconds since the world started.
    static double time();
    // Real seconds since the world started.
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames run so far.
    static long long frameCount();
    // Frames per second the loop aims at; -1 lets the backend choose (its default is 60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
