// Runs an AnimatorController on its object: triggers, the current state and its clip's pose.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The state layer 0 is in, as the game reads it.
struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    // Time in the state divided by its length; keeps growing past 1 (loops count up).
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    // True for "show" and for the full path "Base Layer.show".
    bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
public:
    ~Animator() override;

    // The name-to-id function of parameters and states (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Sets the state machine; the animator restarts in its default state on the next step.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    // A set trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const;

    // Layer 0's current state (layer is accepted for familiarity; only 0 exists).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetCurrentState(int layer) const {
        return GetCurrentAnimatorStateInfo(layer);
    }
    // Enters a state at once at the given normalised time and shows its pose.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Back to the default state with no triggers, as when the object is re-activated.
    void Rebind();

    // One step: transitions, then time, then the pose. The animation phase calls it with the
    // frame's scaled or unscaled delta by updateMode. An animator at rest is not stepped until
    // something can move it again; the time of its held pose still counts up meanwhile.
    void Step(float deltaSeconds);
    // Its next step would change something: a clip playing or looping, a state to enter, or a
    // transition it can take now or once its exit time comes.
    bool InMotion() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enter(int state, float time);
    void SamplePose(bool force);
    bool TryTransitions();
    float StateLength() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> triggers_;
    int state_ = -1;
    float time_ = 0;
    float sampledTime_ = -1;
    bool counted_ = false;  // awoken and not yet destroyed

    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);
    std::size_t slot_ = kNotRegistered;  // place in the animation system's list
    // Out of the list: at rest (its time runs on from sleptAt_) or off (its time holds).
    bool asleep_ = false;
    bool timeRuns_ = false;
    double sleptAt_ = 0;
    void Unregister();
    void Sleep(bool timeRuns);
    // Back into the list, with the time a held pose gained while out of it.
    void WakeUp();
    // The world clock that drives it (scaled or unscaled by updateMode).
    double Clock() const;
    // time_ plus what passed since it went to rest.
    float RestingTime() const;
    // The animation system: steps every registered animator once per frame.
    static void StepAll();
    // Closes the holes removed animators left in the system's list (not while it steps).
    static void CompactRegistry();
};

}  // namespace engine
