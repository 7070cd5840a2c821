// Toggle values and group membership.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Keeps an on/off value, its check mark and its place in a group in step. Both setters and a click
// end in Set, which lets the group correct the value before the graphic and the callback see it.
// The group holds raw pointers in two lists, members_ for the toggles that name it and toggles_
// for the enabled ones, so destruction has to leave both.
Toggle::~Toggle() {
    if (group_) {
        group_->Unregister(this);
        auto& m = group_->members_;
        m.erase(std::remove(m.begin(), m.end(), this), m.end());
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    isOn_ = value;
    if (group_ && group_->isActiveAndEnabled() && isActiveAndEnabled()) {
        // isOn_ is already written here, so the toggles that NotifyToggleOn turns off find this
        // one on and stay off. Turning off the only toggle that is on, with allowSwitchOff false,
        // finds none on and flips it back to true.
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            isOn_ = true;
            group_->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    JoinGroup(group, true);
    PlayEffect();
}

void Toggle::JoinGroup(ToggleGroup* group, bool setMember) {
    if (group_) group_->Unregister(this);
    // OnEnable passes false: the toggle is already in members_, and only its place among the
    // active toggles is renewed.
    if (setMember) {
        if (group_) {
            auto& m = group_->members_;
            m.erase(std::remove(m.begin(), m.end(), this), m.end());
        }
        group_ = group;
        if (group_) group_->members_.push_back(this);
    }
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::PlayEffect() {
    if (graphic) graphic->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_, false);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (group_) group_->Unregister(this);
    Selectable::OnDisable();
}

}  // namespace engine
