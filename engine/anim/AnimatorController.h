// An animation state machine asset: named states on layer 0, each playing a clip, and the
// transitions between them (by trigger, from a named state or from any state, or at clip end).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state one second long
    float speed = 1;
};

struct AnimatorTransitionDef {
    std::string from;  // empty: from any state
    std::string to;
    std::string trigger;  // empty: no trigger needed (an exit-time transition)
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time at which an exit-time transition may run
    // For transitions from any state: whether it may restart the state it would enter.
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    // Adds a state; the first state added is the default until SetDefaultState.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1);
    AnimatorController& SetDefaultState(std::string name);
    // from → to when `trigger` is set.
    AnimatorController& AddTransition(std::string from, std::string to, std::string trigger);
    // Any state → to when `trigger` is set; checked before the current state's transitions.
    AnimatorController& AddAnyStateTransition(std::string to, std::string trigger,
                                              bool canTransitionToSelf = true);
    // from → to once from's normalised time reaches exitTime (1: when its clip ends).
    AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime = 1);
    AnimatorController& AddTransition(AnimatorTransitionDef transition);

    const std::vector<AnimatorStateDef>& states() const { return states_; }
    const std::vector<AnimatorTransitionDef>& transitions() const { return transitions_; }
    const std::string& defaultState() const { return default_; }
    // Index of a state by name; -1 when absent.
    int FindState(std::string_view name) const;

    // Transitions with state indices and trigger ids resolved, in the order added; those to a
    // missing state are left out. Rebuilt when states or transitions were added since.
    struct Resolved {
        int from;  // -1: from any state; -2: from a missing state (never taken)
        int to;
        int triggerId;
        bool hasTrigger;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    const std::vector<Resolved>& resolved() const;
    // Index of the default state (0 when unnamed or missing).
    int defaultStateIndex() const;

private:
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransitionDef> transitions_;
    std::string default_;
    mutable std::vector<Resolved> resolved_;
    mutable size_t resolvedStates_ = 0;
    mutable size_t resolvedTransitions_ = static_cast<size_t>(-1);
};

}  // namespace engine
