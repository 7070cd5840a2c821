// Stepping of time-stepped routines.
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Drives a coroutine through the wait recorded in its promise: co_await stores a wait kind with
// its data and suspends the body, and Step counts down or tests that wait before resuming. An
// awaited routine lives in the parent's promise, so steps, time queries and idle advances pass
// down from the outermost routine. Exceptions are parked in the promise and rethrown to whoever
// resumed the body.
constexpr float kWaitMargin = 1e-6f;
}  // namespace

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine r) {
    auto child = std::make_unique<Routine>(std::move(r));
    child->Begin();
    // A child that ended without waiting costs no frame: the parent carries on without suspending.
    if (child->done()) return {true};
    wait = WaitKind::Child;
    this->child = std::move(child);
    return {false};
}

void Routine::ResumeAndCheck() {
    handle_.resume();
    if (auto e = handle_.promise().exception) {
        handle_.promise().exception = nullptr;
        std::rethrow_exception(e);
    }
}

void Routine::Begin() {
    if (!handle_ || handle_.done()) return;
    ResumeAndCheck();
}

bool Routine::Step(float dt, float unscaledDt) {
    if (done()) return true;
    auto& p = handle_.promise();
    switch (p.wait) {
        // The margin absorbs rounding of summed frame times, as for delayed calls.
        case WaitKind::Seconds:
            // A 0.5 s wait at dt 0.2 leaves 0.3, 0.1, then -0.1, and resumes on the third step;
            // the overshoot isn't credited to the next wait.
            p.remaining -= dt;
            if (p.remaining > kWaitMargin) return false;
            break;
        case WaitKind::Unscaled:
            p.remaining -= unscaledDt;
            if (p.remaining > kWaitMargin) return false;
            break;
        case WaitKind::Until:
            if (!p.predicate()) return false;
            p.predicate = nullptr;
            break;
        case WaitKind::Child:
            if (!p.child->Step(dt, unscaledDt)) return false;
            p.child.reset();
            break;
        case WaitKind::Frame:
        case WaitKind::None:
            break;
    }
    // Must precede the resume, because the body's next co_await writes its own wait here.
    p.wait = WaitKind::None;
    ResumeAndCheck();
    return handle_.done();
}

double Routine::SecondsUntilResume(float timeScale) const {
    if (done()) return std::numeric_limits<double>::infinity();
    const auto& p = handle_.promise();
    switch (p.wait) {
        case WaitKind::Seconds:
            if (p.remaining <= kWaitMargin) return 0;
            // With 2 s remaining at scale 0.5, this gives 4 real seconds.
            return timeScale > 0 ? p.remaining / timeScale
                                 : std::numeric_limits<double>::infinity();
        case WaitKind::Unscaled:
            return p.remaining <= kWaitMargin ? 0 : p.remaining;
        case WaitKind::Child:
            return p.child->SecondsUntilResume(timeScale);
        case WaitKind::Until:
        case WaitKind::Frame:
        case WaitKind::None:
            break;
    }
    return 0;
}

void Routine::AdvanceWait(float dt, float unscaledDt) {
    if (done()) return;
    auto& p = handle_.promise();
    if (p.wait == WaitKind::Seconds) p.remaining -= dt;
    if (p.wait == WaitKind::Unscaled) p.remaining -= unscaledDt;
    if (p.wait == WaitKind::Child) p.child->AdvanceWait(dt, unscaledDt);
}

}  // namespace engine
