// Stepping of time-stepped routines.
#include "engine/core/Routine.h"

namespace engine {

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine r) {
    auto child = std::make_unique<Routine>(std::move(r));
    child->Begin();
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
        case WaitKind::Seconds:
            p.remaining -= dt;
            if (p.remaining > 0) return false;
            break;
        case WaitKind::Unscaled:
            p.remaining -= unscaledDt;
            if (p.remaining > 0) return false;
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
    p.wait = WaitKind::None;
    ResumeAndCheck();
    return handle_.done();
}

}  // namespace engine
