// Animator state stepping; one animation-phase system steps every live animator in wake order.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Every registered animator in wake order; a removed one leaves a hole (null) until the next
// compaction, so that registering and removing cost O(1) and stepping may remove animators.
struct Registry {
    std::vector<Animator*> all;
    std::size_t holes = 0;
    bool stepping = false;
};
Registry& Animators() {
    static Registry registry;
    return registry;
}
long long g_lastSteppedFrame = -1;
const World* g_lastSteppedWorld = nullptr;
const World* g_systemWorld = nullptr;
int g_countedAnimators = 0;

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    constexpr std::string_view kLayer = "Base Layer.";
    return stateName.size() == kLayer.size() + name.size() &&
           stateName.substr(0, kLayer.size()) == kLayer && stateName.substr(kLayer.size()) == name;
}

void Animator::StepAll() {
    World& world = World::Current();
    // The system may have been registered twice in one frame (see Awake); step once.
    if (g_lastSteppedWorld == &world && g_lastSteppedFrame == world.frameCount) return;
    g_lastSteppedWorld = &world;
    g_lastSteppedFrame = world.frameCount;
    Registry& registry = Animators();
    registry.stepping = true;
    const size_t n = registry.all.size();  // animators woken while stepping start next frame
    for (size_t i = 0; i < n; ++i) {
        Animator* a = registry.all[i];
        if (!a) continue;
        // Off or without a state machine it has nothing to step until enabled or given one.
        if (!a->isActiveAndEnabled() || !a->controller()) {
            a->Sleep(false);
            continue;
        }
        // Judged before the step, so that the frame after the last step of a clip still runs
        // for whatever watches the clip's end.
        if (a->InMotion()) World::RequestNextFrame();
        const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? world.unscaledDeltaTime
                                                                           : world.deltaTime;
        World::Guard("Animator", a, [&] { a->Step(dt * a->speed); });
        // At rest (a held pose with no transition to wait for) it leaves the list until a
        // trigger, a Play, a new controller or a re-enable: thousands of idle cells cost nothing.
        // One held by speed 0 stays, since speed is a plain field no setter watches.
        if (a->slot_ == i && a->speed != 0 && !a->InMotion()) a->Sleep(true);
    }
    registry.stepping = false;
    CompactRegistry();
}

Animator::~Animator() {
    Unregister();
}

double Animator::Clock() const {
    const World* world = World::TryCurrent();
    if (!world) return 0;
    return updateMode == AnimatorUpdateMode::UnscaledTime ? world->unscaledTime : world->time;
}

float Animator::RestingTime() const {
    // Time passes in a held pose as if it had been stepped every frame.
    if (!asleep_ || !timeRuns_ || !controller_ || state_ < 0) return time_;
    const auto& def = controller_->states()[static_cast<size_t>(state_)];
    return time_ + static_cast<float>(Clock() - sleptAt_) * speed * def.speed;
}

void Animator::Sleep(bool timeRuns) {
    if (slot_ == kNotRegistered) return;
    Unregister();
    asleep_ = true;
    timeRuns_ = timeRuns;
    sleptAt_ = Clock();
}

void Animator::WakeUp() {
    if (!asleep_) return;
    time_ = RestingTime();
    asleep_ = false;
    Registry& registry = Animators();
    slot_ = registry.all.size();
    registry.all.push_back(this);
}

void Animator::Unregister() {
    if (slot_ == kNotRegistered) return;
    Registry& registry = Animators();
    registry.all[slot_] = nullptr;
    slot_ = kNotRegistered;
    // Close the holes once they are half the list: amortised O(1) per removal.
    if (++registry.holes * 2 > registry.all.size()) CompactRegistry();
}

void Animator::CompactRegistry() {
    Registry& registry = Animators();
    if (registry.stepping || registry.holes == 0) return;
    size_t out = 0;
    for (Animator* a : registry.all) {
        if (!a) continue;
        a->slot_ = out;
        registry.all[out++] = a;
    }
    registry.all.resize(out);
    registry.holes = 0;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    WakeUp();
    controller_ = std::move(controller);
    World::RequestNextFrame();
    state_ = -1;
    time_ = 0;
    sampledTime_ = -1;
}

void Animator::SetTrigger(std::string_view name) {
    SetTrigger(StringToHash(name));
}
void Animator::SetTrigger(int id) {
    WakeUp();
    World::RequestNextFrame();
    if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end())
        triggers_.push_back(id);
}
void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int id) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), id), triggers_.end());
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int id = StringToHash(name);
    return std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end();
}

float Animator::StateLength() const {
    if (!controller_ || state_ < 0) return 0;
    const auto& def = controller_->states()[static_cast<size_t>(state_)];
    return def.clip ? def.clip->length() : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!controller_ || controller_->states().empty()) return info;
    int s = state_;
    if (s < 0) s = controller_->defaultStateIndex();
    const auto& def = controller_->states()[static_cast<size_t>(s)];
    info.name = def.name;
    info.shortNameHash = StringToHash(def.name);
    info.length = def.clip ? def.clip->length() : 1.0f;
    info.loop = def.clip && def.clip->loop();
    const float t = state_ < 0 ? 0 : RestingTime();
    info.normalizedTime = info.length > 0 ? t / info.length : 1.0f;
    return info;
}

void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    sampledTime_ = -1;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    const int s = controller_->FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("Animator.Play: no state '" + std::string(stateName) + "'");
        return;
    }
    WakeUp();
    Enter(s, 0);
    time_ = normalizedTime * StateLength();
    SamplePose(true);
    World::RequestNextFrame();
}

bool Animator::InMotion() const {
    if (!controller_ || controller_->states().empty()) return false;
    if (state_ < 0) return true;  // enters its default state on the next step
    const auto& def = controller_->states()[static_cast<size_t>(state_)];
    if (def.speed * speed == 0) return false;
    const float length = StateLength();
    if (def.clip && (def.clip->loop() || time_ < length)) return true;
    // A held pose still waits for a transition whose trigger is set (or needs none) and whose
    // exit time lies ahead; a trigger no transition takes does not keep the game awake.
    for (const auto& t : controller_->resolved()) {
        if (t.from != state_ && t.from != -1) continue;
        if (t.from == -1 && (!t.hasTrigger || (!t.canTransitionToSelf && t.to == state_))) continue;
        if (t.from == state_ && !t.hasTrigger && !t.hasExitTime) continue;
        if (t.hasTrigger &&
            std::find(triggers_.begin(), triggers_.end(), t.triggerId) == triggers_.end())
            continue;
        return true;  // ready now, or its exit time lies ahead while time runs on
    }
    return false;
}

void Animator::Rebind() {
    WakeUp();
    state_ = -1;
    time_ = 0;
    sampledTime_ = -1;
    triggers_.clear();
}

bool Animator::TryTransitions() {
    const float length = StateLength();
    const float normalized = length > 0 ? time_ / length : 1.0f;
    auto ready = [&](const AnimatorController::Resolved& t) {
        if (t.hasTrigger &&
            std::find(triggers_.begin(), triggers_.end(), t.triggerId) == triggers_.end())
            return false;
        return !t.hasExitTime || normalized >= t.exitTime;
    };
    auto take = [&](const AnimatorController::Resolved& t) {
        if (t.hasTrigger) ResetTrigger(t.triggerId);
        Enter(t.to, 0);
        return true;
    };
    const auto& transitions = controller_->resolved();
    // Any-state transitions first; one without a trigger would fire every frame, so it never does.
    for (const auto& t : transitions) {
        if (t.from != -1 || !t.hasTrigger) continue;
        if (!t.canTransitionToSelf && t.to == state_) continue;
        if (ready(t)) return take(t);
    }
    for (const auto& t : transitions) {
        if (t.from != state_) continue;
        if (!t.hasTrigger && !t.hasExitTime) continue;
        if (ready(t)) return take(t);
    }
    return false;
}

void Animator::SamplePose(bool force) {
    if (!controller_ || state_ < 0) return;
    const auto& def = controller_->states()[static_cast<size_t>(state_)];
    if (!def.clip) return;
    const float length = def.clip->length();
    float t = std::min(time_, length);
    if (def.clip->loop()) t = length > 0 ? std::fmod(time_, length) : 0;
    if (!force && t == sampledTime_) return;
    sampledTime_ = t;
    def.clip->Sample(*gameObject(), t);
    World::MarkVisualChange();
}

void Animator::Step(float deltaSeconds) {
    if (!controller_ || controller_->states().empty()) return;
    bool entered = false;
    if (state_ < 0) {
        Enter(controller_->defaultStateIndex(), 0);
        entered = true;
    }
    if (TryTransitions()) entered = true;
    if (!entered) {
        const auto& def = controller_->states()[static_cast<size_t>(state_)];
        time_ += deltaSeconds * def.speed;
    }
    SamplePose(entered);
}

void Animator::Awake() {
    if (slot_ == kNotRegistered) {
        Registry& registry = Animators();
        slot_ = registry.all.size();
        registry.all.push_back(this);
    }
    // One shared system per world. Every awoken animator is destroyed (OnDestroy) before its
    // world ends, so while some are counted the registration belongs to a live world.
    World& world = World::Current();
    static int systemKey;
    if (g_systemWorld != &world || g_countedAnimators == 0) {
        world.RemoveSystems(&systemKey);
        world.AddSystem(FramePhase::Animation, &systemKey, StepAll);
        g_systemWorld = &world;
        g_countedAnimators = 0;
    }
    if (!counted_) {
        counted_ = true;
        ++g_countedAnimators;
    }
}

void Animator::OnEnable() {
    WakeUp();
}

void Animator::OnDisable() {
    // Off, a held pose's time stops: what passed so far is kept.
    if (asleep_ && timeRuns_) {
        time_ = RestingTime();
        timeRuns_ = false;
    }
    // Deactivating the object resets the state machine; disabling only the animator keeps it.
    if (!gameObject()->activeInHierarchy()) Rebind();
}

void Animator::OnDestroy() {
    if (counted_ && g_countedAnimators > 0) --g_countedAnimators;
    counted_ = false;
    asleep_ = false;
    Unregister();
}

}  // namespace engine
