// Named countdown timers on frame time, attached to the bootstrap's object; also the current
// Unix time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/services/TimerData.h"

namespace org::velmora::framework::services {

class ServiceTimers : public engine::Component {
public:
    // The live service, or null; reading it never makes one.
    static ServiceTimers* Instance() { return _instance; }
    // Whole seconds since 1970-01-01 00:00:00 UTC, from the device's UTC clock.
    static std::int32_t Timestamp();

    // Starts a timer; `isWorldTime` is accepted and has no effect.
    void AddedTimer(const std::string& id, float seconds, bool isWorldTime, float delayUpdate,
                    models::TimerData::Action callbackUpdate,
                    models::TimerData::Action callbackComplete);
    // Drops every timer with this id without calling anything.
    void StopTimer(const std::string& id);
    // A timer reached zero: it and every other timer with its id leave the list.
    void OnCompleteTimer(models::TimerData* timer);

    // Application focus and pause reports; they only log.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pauseStatus);

    const std::vector<std::shared_ptr<models::TimerData>>& timers() const { return _timersList; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Keeps the frame loop due for the soonest update or completion of a running timer: a
    // sleeping loop would otherwise never advance them.
    void WakeWhenDue();

    std::vector<std::shared_ptr<models::TimerData>> _timersList;
    // Game time the timers were last advanced to. Timers advance by the game time that passed,
    // which counts the time the loop slept between frames, and not the time spent paused.
    double _lastTime = 0;
    bool _paused = false;
    static inline ServiceTimers* _instance = nullptr;
};

}  // namespace org::velmora::framework::services
