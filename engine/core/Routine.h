// Time-stepped routines: C++20 coroutines that the frame loop resumes once their wait is over.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

// Waits for that many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
};
// Waits for that many seconds of real (unscaled) time.
struct WaitSecondsUnscaled {
    float seconds;
};
// Waits until the next frame.
struct NextFrame {};
// Waits until the predicate holds; checked once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Unscaled, Frame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float remaining = 0;
        std::function<bool()> predicate;
        std::unique_ptr<Routine> child;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        coro::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::Seconds;
            remaining = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(WaitSecondsUnscaled w) {
            wait = WaitKind::Unscaled;
            remaining = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(NextFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        coro::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            predicate = std::move(w.predicate);
            return {};
        }
        // Awaiting another routine runs it to its end first; it starts at once.
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine r);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs the body up to its first wait. Rethrows what the body threw.
    void Begin();
    // Advances by one frame of `dt` scaled and `unscaledDt` real seconds; resumes the body when
    // its wait is over. Returns true once the routine has ended. Rethrows what the body threw.
    bool Step(float dt, float unscaledDt);
    // Seconds of real time before a step could resume the body: 0 when it waits a frame or a
    // condition, its wait divided by the time scale for scaled waits (+inf when time stands).
    double SecondsUntilResume(float timeScale) const;
    // Counts down a timed wait by time that passed without frames (never resumes the body).
    void AdvanceWait(float dt, float unscaledDt);

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    void ResumeAndCheck();
    Handle handle_{};
};

}  // namespace engine
