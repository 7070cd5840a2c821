// Alpha and input switches for a whole subtree of the interface.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    // Multiplies the alpha of every graphic below, groups inside groups multiplying down.
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    // Off: buttons, toggles and other controls below stop reacting (they still block presses).
    bool interactable = true;
    // Off: graphics below are not hit by presses; presses go through to what lies beneath.
    bool blocksRaycasts = true;
    // On: the groups above this one are not taken into account.
    bool ignoreParentGroups = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
};

// Whether every enabled CanvasGroup on the object and above it (up to one that ignores its
// parents) lets controls react.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine
