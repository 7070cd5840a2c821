// Building animator state machines.
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

namespace engine {

// Builds a state machine by name and hands it over by index. The Add calls only append and return
// the controller for chaining, so a transition may name a state that is added later. Names are
// looked up when resolved() or defaultStateIndex() is called, and the resolved list is cached
// until states or transitions grow.
AnimatorController& AnimatorController::AddState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // Copied before name is moved from below. A default set before the first state is kept.
    if (default_.empty()) default_ = name;
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    default_ = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::string trigger) {
    return AddTransition({std::move(from), std::move(to), std::move(trigger), false, 1, true});
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string to, std::string trigger,
                                                              bool canTransitionToSelf) {
    return AddTransition({"", std::move(to), std::move(trigger), false, 1, canTransitionToSelf});
}

AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to,
                                                          float exitTime) {
    return AddTransition({std::move(from), std::move(to), "", true, exitTime, true});
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransitionDef transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<AnimatorController::Resolved>& AnimatorController::resolved() const {
    // Both lists only grow, so equal counts mean the cache is current. resolvedTransitions_ starts
    // at the largest size_t, which makes the first call build the list.
    if (resolvedStates_ == states_.size() && resolvedTransitions_ == transitions_.size())
        return resolved_;
    resolved_.clear();
    for (const auto& t : transitions_) {
        const int to = FindState(t.to);
        if (to < 0) continue;
        int from = -1;
        if (!t.from.empty()) {
            from = FindState(t.from);
            // A missing source must not stay -1, or the transition would apply from any state;
            // Animator's state_ is never -2.
            if (from < 0) from = -2;
        }
        resolved_.push_back({from, to, t.trigger.empty() ? 0 : Animator::StringToHash(t.trigger),
                             !t.trigger.empty(), t.hasExitTime, t.exitTime, t.canTransitionToSelf});
    }
    resolvedStates_ = states_.size();
    resolvedTransitions_ = transitions_.size();
    return resolved_;
}

int AnimatorController::defaultStateIndex() const {
    // With no states this still gives 0, so callers check that states() is not empty before
    // indexing.
    const int i = FindState(default_);
    return i < 0 ? 0 : i;
}

}  // namespace engine
