// Frame scheduling on a fixed grid of due times, so the average rate holds without drift.
#include "engine/host/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FramePacer::SetTargetFrameRate(int fps) {
    if (fps <= 0) fps = 60;
    period_ = 1.0 / std::min(fps, 1000);
}

double FramePacer::SecondsUntilDue(double now) const {
    if (last_ < 0) return 0;
    return std::max(0.0, next_ - now);
}

int FramePacer::MillisecondsUntilDue(double now) const {
    return static_cast<int>(std::ceil(SecondsUntilDue(now) * 1000.0));
}

double FramePacer::BeginFrame(double now) {
    double delta = last_ < 0 ? 0 : now - last_;
    last_ = now;
    next_ += period_;
    if (next_ < now - period_ || next_ > now + period_) next_ = now + period_;
    return std::max(0.0, delta);
}

}  // namespace engine
