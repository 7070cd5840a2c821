// When the next frame is due at the target frame rate, so the loop can sleep until then.
#pragma once

namespace engine {

class FramePacer {
public:
    // Frames per second; 0 or less means the backend default of 60. Capped at 1000.
    void SetTargetFrameRate(int fps);
    double period() const { return period_; }

    // Seconds from `now` until the next frame is due (0 when it is due or late).
    double SecondsUntilDue(double now) const;
    // Whole milliseconds to wait for events, rounded up so that the wait never ends early.
    int MillisecondsUntilDue(double now) const;
    // Starts a frame at `now`; returns the real seconds since the previous frame (0 at first).
    // A loop that fell more than a frame behind (a stall, a dragged window) starts afresh
    // instead of running frames back to back to catch up.
    double BeginFrame(double now);

private:
    double period_ = 1.0 / 60.0;
    double next_ = 0;
    double last_ = -1;
};

}  // namespace engine
