// Counting text: one step per frame toward the target, never past it.
#include "play/menus/AnimatedCounter.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {

// .NET's "D2": at least two digits, the sign in front of them.
std::string D2(long long v) {
    std::string text = v < 0 ? "-" : "";
    text += fmt::format("{:02d}", std::llabs(v));
    return text;
}

}  // namespace

void AnimatedCounter::Awake() {
    Init();
    SetValue(0.0f);
}

void AnimatedCounter::Init() {
    if (!textValue) textValue = GetComponent<engine::Text>();
}

std::string AnimatedCounter::Format(AnimatedCounterType type, float value,
                                    const std::string& prefix, const std::string& postfix) {
    switch (type) {
        case AnimatedCounterType::Int: {
            // Half away from zero, as "F0" rounds; a value that rounds to zero has no sign.
            double r = std::round(static_cast<double>(value));
            if (r == 0) r = 0;
            if (!std::isfinite(r)) return prefix + fmt::format("{}", value) + postfix;
            return prefix + fmt::format("{:.0f}", r) + postfix;
        }
        case AnimatedCounterType::Time: {
            const double whole = std::trunc(static_cast<double>(value));
            // Out of range of a whole number of seconds: shown as zero rather than undefined.
            const long long t =
                std::isfinite(whole) && std::fabs(whole) < 9e15 ? static_cast<long long>(whole) : 0;
            return prefix + D2(t / 60) + ":" + D2(t % 60) + postfix;
        }
    }
    return {};
}

void AnimatedCounter::SetValue(int value) {
    SetValue(static_cast<float>(value));
}

void AnimatedCounter::SetValue(float value) {
    Init();
    currentValue = value;
    if (_type != AnimatedCounterType::Int && _type != AnimatedCounterType::Time) return;
    if (textValue) textValue->SetText(Format(_type, value, _prefix, _postfix));
}

void AnimatedCounter::SetValue(float durationHide, float durationCounter, float value,
                               std::function<void()> callback, std::string prefix,
                               std::string postfix) {
    _callback = std::move(callback);
    needValue = value;
    _postfix = std::move(postfix);
    _prefix = std::move(prefix);
    // A counting time of zero or less arrives on the first counting frame.
    step = durationCounter > 0     ? (value - currentValue) / durationCounter
           : value >= currentValue ? std::numeric_limits<float>::infinity()
                                   : -std::numeric_limits<float>::infinity();
    Invoke("Go", durationHide, [this] { Go(); });
}

void AnimatedCounter::Go() {
    gameObject()->SetActive(true);
    isStart = true;
}

void AnimatedCounter::Update() {
    if (!isStart) return;
    if (currentValue != needValue) {
        float next = currentValue + step * engine::Time::deltaTime();
        if (step > 0)
            next = std::isnan(next) || next > needValue ? needValue : next;
        else
            next = std::isnan(next) || next < needValue ? needValue : next;
        SetValue(next);
        return;
    }
    isStart = false;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}
