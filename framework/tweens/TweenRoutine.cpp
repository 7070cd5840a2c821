// The two tweens share one stepping loop over a getter and a setter of the tweened value.
#include "framework/tweens/TweenRoutine.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

// Getter and setter are taken by value so that they live in the coroutine's frame; references
// would dangle once MoveTo or LocalScaleTo has returned its suspended routine.
template <typename T, typename Get, typename Set>
engine::Routine Tween(Get get, Set set, T to, float duration, float delay) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    float elapsed = 0;
    const T from = get();
    do {
        // A duration of zero or less goes straight to the target and avoids the division.
        const float f = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
        set(from + (to - from) * f);
        // Advanced after the value is set: with a duration of 0.25 and frames of 0.1 the factors
        // are 0, 0.4 and 0.8, then 0.3 ends the loop.
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    } while (elapsed <= duration);
    set(to);
    co_await engine::NextFrame{};
}

}  // namespace

engine::Routine TweenRoutine::MoveTo(engine::RectTransform* rt, engine::Vector2 toPos,
                                     float duration, float delay) {
    // The lambdas hold the bare pointer, so rt must outlive the routine.
    return Tween<engine::Vector2>([rt] { return rt->anchoredPosition(); },
                                  [rt](engine::Vector2 v) { rt->SetAnchoredPosition(v); }, toPos,
                                  duration, delay);
}

engine::Routine TweenRoutine::LocalScaleTo(engine::RectTransform* tr, engine::Vector3 toScale,
                                           float duration, float delay) {
    return Tween<engine::Vector3>([tr] { return tr->localScale(); },
                                  [tr](engine::Vector3 v) { tr->SetLocalScale(v); }, toScale,
                                  duration, delay);
}
