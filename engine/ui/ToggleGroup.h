// Keeps the toggles of a group exclusive: turning one on turns the others off.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    // On: the toggle that is on may be turned off, leaving none on.
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off, notifying them or not.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // Active toggles of the group that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off, also when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Exactly one on unless switching off is allowed; more than one on keeps the first.
    void EnsureValidState();
    // Toggles that are active members now.
    const std::vector<Toggle*>& toggles() const { return toggles_; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);

    std::vector<Toggle*> toggles_;  // active members, in joining order
    std::vector<Toggle*> members_;  // every toggle that names this group
};

}  // namespace engine
