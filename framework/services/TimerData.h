// One countdown timer on frame time: an update action at a fixed period and a completion
// action at zero.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace org::velmora::framework::models {

class TimerData {
public:
    using Action = std::function<void()>;

    // Makes the timer and, when there is an update action, calls it once at once.
    static std::shared_ptr<TimerData> NewInstance(std::string id, int startTime, float leftTime,
                                                  float delayUpdate, Action callbackUpdate,
                                                  Action callbackComplete);

    const std::string& Id() const { return _id; }
    float LeftSeconds() const { return _leftSeconds; }
    // Seconds until the next update action is due.
    float LeftDelayForUpdate() const { return _leftDelayForUpdate; }
    void SetLeftSeconds(float value) { _leftSeconds = value; }

    // Advances by `time` seconds: the update action when its period ran out, then the
    // completion action and OnComplete when no time is left.
    void UpdateTime(float time);
    // Detaches OnComplete and both actions.
    void Clear();
    // Timers are not stored.
    void Save() {}
    void Load() {}

    engine::Event<TimerData*> OnComplete;

private:
    TimerData() = default;

    std::string _id;
    float _leftSeconds = 0;
    float _startTime = 0;  // kept, not used
    float _delayUpdate = 0;
    Action _callbackUpdate;
    Action _callbackComplete;
    float _leftDelayForUpdate = 0;
};

}  // namespace org::velmora::framework::models
