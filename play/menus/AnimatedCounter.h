// A text that counts toward a target number after a delay, as a whole number or as
// minutes:seconds, calling one callback when it gets there.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "play/menus/AnimatedCounterType.h"

namespace engine {
class Text;
}

class AnimatedCounter : public engine::Component {
public:
    // Scene-set: the format of the number.
    AnimatedCounterType _type = AnimatedCounterType::Int;
    // Scene-set: the text written; the one on this object when absent.
    engine::Text* textValue = nullptr;
    float currentValue = 0;
    float needValue = 0;
    // Change per second while counting.
    float step = 0;
    std::string _postfix;
    std::string _prefix;
    bool isStart = false;
    std::function<void()> _callback;

    // Takes textValue from this object when it is absent.
    void Init();
    // Shows a value at once.
    void SetValue(int value);
    void SetValue(float value);
    // Counts from the shown value to `value` over durationCounter seconds, starting after
    // durationHide seconds; callback (may be empty) runs once on arrival.
    void SetValue(float durationHide, float durationCounter, float value,
                  std::function<void()> callback, std::string prefix, std::string postfix);
    // The target of the counting.
    float GetValue() const { return needValue; }
    // Starts the counting: activates this object. Run by the delayed call.
    void Go();

    // The text of `value` in a format, between prefix and postfix: "F0" rounds to a whole
    // number, Time writes "{0:D2}:{1:D2}" of the whole seconds' minutes and seconds.
    static std::string Format(AnimatedCounterType type, float value, const std::string& prefix,
                              const std::string& postfix);

protected:
    void Awake() override;
    void Update() override;
};
