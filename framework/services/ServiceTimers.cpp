// The timer service.
#include "framework/services/ServiceTimers.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services {

using debug::Log;
using models::TimerData;

// Runs named countdowns on frame time. AddedTimer puts a TimerData in the list and listens to its
// OnComplete; Update advances the timers, and one that reaches zero reports back through
// OnCompleteTimer, which drops it by id. Awake keeps one live service across scene changes, and
// OnDestroy undoes the subscriptions.
std::int32_t ServiceTimers::Timestamp() {
    const auto since = engine::Platform::Device().UtcNow().time_since_epoch();
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

void ServiceTimers::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    _lastTime = engine::Time::time();
    engine::DontDestroyOnLoad(gameObject());
    engine::AppLifecycle::OnFocusChanged().Add(this, [this](bool f) { OnApplicationFocus(f); });
    engine::AppLifecycle::OnPauseChanged().Add(this, [this](bool p) { OnApplicationPause(p); });
}

void ServiceTimers::OnDestroy() {
    engine::AppLifecycle::OnFocusChanged().Remove(this);
    engine::AppLifecycle::OnPauseChanged().Remove(this);
    if (_instance == this) _instance = nullptr;
    // Timers are shared and may outlive the list; their listener captures this service, so it has
    // to go first.
    for (auto& timer : _timersList) timer->OnComplete.Remove(this);
    _timersList.clear();
}

void ServiceTimers::AddedTimer(const std::string& id, float seconds, bool, float delayUpdate,
                               TimerData::Action callbackUpdate,
                               TimerData::Action callbackComplete) {
    // The first running timer counts from now, not from the last frame before the loop slept.
    if (_timersList.empty()) _lastTime = engine::Time::time();
    auto timer = TimerData::NewInstance(id, Timestamp(), seconds, delayUpdate,
                                        std::move(callbackUpdate), std::move(callbackComplete));
    timer->OnComplete.Add(this, [this](TimerData* t) { OnCompleteTimer(t); });
    _timersList.push_back(std::move(timer));
    WakeWhenDue();
}

void ServiceTimers::StopTimer(const std::string& id) {
    std::erase_if(_timersList, [&](const std::shared_ptr<TimerData>& timer) {
        if (timer->Id() != id) return false;
        // Cleared as well: a dropped timer still finishing this frame's pass calls nothing.
        timer->OnComplete.Remove(this);
        timer->Clear();
        return true;
    });
}

void ServiceTimers::OnCompleteTimer(TimerData* timer) {
    const bool held = std::any_of(_timersList.begin(), _timersList.end(),
                                  [&](const auto& t) { return t.get() == timer; });
    if (!held) {
        Log::E("ServiceTimers.OnCompleteTimer", "Complete unknown timer");
        return;
    }
    // The id is a reference into the timer itself; during a pass, the snapshot in Update keeps it
    // valid while the list lets go.
    StopTimer(timer->Id());
}

void ServiceTimers::Update() {
    // Every timer of the list as the pass begins is advanced once, also when an earlier one's
    // completion removes it; the snapshot keeps each alive while it runs.
    const auto pass = _timersList;
    const double now = engine::Time::time();
    const auto dt = static_cast<float>(std::max(0.0, now - _lastTime));
    _lastTime = now;
    if (_paused) return;
    for (const auto& timer : pass) timer->UpdateTime(dt);
    WakeWhenDue();
}

void ServiceTimers::WakeWhenDue() {
    CancelInvoke("WakeTimers");
    if (_timersList.empty() || _paused) return;
    float soonest = _timersList.front()->LeftSeconds();
    for (const auto& timer : _timersList)
        soonest = std::min({soonest, timer->LeftSeconds(), timer->LeftDelayForUpdate()});
    if (soonest <= 0) {
        engine::World::RequestNextFrame();
        return;
    }
    // The call does nothing itself: the frame it wakes advances the timers.
    Invoke("WakeTimers", soonest, [] {});
}

void ServiceTimers::OnApplicationFocus(bool hasFocus) {
    Log::S("ServiceTimers.OnApplicationFocus",
           std::string("hasFocus = ") + (hasFocus ? "True" : "False"));
}

void ServiceTimers::OnApplicationPause(bool pauseStatus) {
    // Time in the background is not timed: the clock starts again from the return.
    _paused = pauseStatus;
    _lastTime = engine::Time::time();
    if (!pauseStatus) WakeWhenDue();
    Log::S("ServiceTimers.OnApplicationPause",
           std::string("pauseStatus = ") + (pauseStatus ? "True" : "False"));
}

}  // namespace org::velmora::framework::services
