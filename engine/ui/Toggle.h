// An on/off control; inside a ToggleGroup at most one (or exactly one) is on.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Changes the value; the group may keep it on; raises onValueChanged when it ran.
    void SetIsOn(bool value);
    // The same without raising onValueChanged here or on the toggles the group turns off.
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_; }
    // Joins a group (null leaves it); an active toggle that is on turns the others off.
    void SetGroup(ToggleGroup* group);

    // The check mark: fully visible when on, invisible when off.
    Graphic* graphic = nullptr;
    // Raised with the new value after a change by a click or SetIsOn.
    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void JoinGroup(ToggleGroup* group, bool setMember);
    void PlayEffect();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace engine
