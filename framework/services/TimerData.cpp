// A countdown timer.
#include "framework/services/TimerData.h"

namespace org::velmora::framework::models {

// Counts two clocks down together, the time left and the time to the next update call. Creation
// fills both and makes the first update call; UpdateTime then drives them until completion, after
// which Clear leaves nothing to call.
std::shared_ptr<TimerData> TimerData::NewInstance(std::string id, int startTime, float leftTime,
                                                  float delayUpdate, Action callbackUpdate,
                                                  Action callbackComplete) {
    std::shared_ptr<TimerData> timer(new TimerData());
    timer->_id = std::move(id);
    timer->_startTime = static_cast<float>(startTime);
    timer->_leftSeconds = leftTime;
    timer->_delayUpdate = delayUpdate;
    timer->_leftDelayForUpdate = delayUpdate;
    timer->_callbackUpdate = std::move(callbackUpdate);
    timer->_callbackComplete = std::move(callbackComplete);
    if (timer->_callbackUpdate) timer->_callbackUpdate();
    return timer;
}

void TimerData::UpdateTime(float time) {
    _leftSeconds -= time;
    _leftDelayForUpdate -= time;
    // With a period of 1 and a step of 2.5 the delay falls to -1.5, one call is made and it
    // becomes -0.5, so the next step calls again.
    if (_leftDelayForUpdate <= 0) {
        if (_callbackUpdate) _callbackUpdate();
        // Once per step, however many periods it spanned.
        _leftDelayForUpdate += _delayUpdate;
    }
    if (_leftSeconds <= 0) {
        // Copied first: the completion may drop the timer.
        Action complete = _callbackComplete;
        if (complete) complete();
        // If the completion action already stopped this timer, OnComplete is empty and nobody is
        // told.
        OnComplete.Invoke(this);
        Clear();
    }
}

void TimerData::Clear() {
    OnComplete.Clear();
    _callbackUpdate = nullptr;
    _callbackComplete = nullptr;
}

}  // namespace org::velmora::framework::models
