// Base of every behaviour attached to a scene object, with the phone-engine lifecycle.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to; never null while the component lives.
    GameObject* gameObject() const { return gameObject_; }
    RectTransform& rectTransform() const;
    RectTransform& transform() const { return rectTransform(); }

    bool enabled() const { return enabled_; }
    // Enables or disables the component; OnEnable/OnDisable follow while its object is active.
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const;

    // Name of the concrete class, for logs and UI dumps ("Image", "CellCenter").
    virtual std::string TypeName() const;

    // Calls `op` after `seconds` of scaled time, unless cancelled; `name` identifies the call.
    void Invoke(std::string name, float seconds, std::function<void()> op);
    // Cancels every pending delayed call of this component with that name.
    void CancelInvoke(std::string_view name);
    // Cancels every pending delayed call of this component.
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // What the draw list found this component to be (its kind bits), kept on the component so
    // that the classes are looked at once per component, not in every frame; UNKNOWN_KIND until
    // the draw list first meets it.
    static constexpr unsigned UNKNOWN_KIND = ~0u;
    unsigned drawKind() const { return drawKind_; }
    void SetDrawKind(unsigned kind) const { drawKind_ = kind; }

    // Runs a routine stepped once per frame; it stops when it ends or this component is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    // Lifecycle, in the order the frame loop guarantees.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default marks the component as one without a per-frame step, and the world stops
    // calling it: a board of thousands of cells pays per frame only for what really updates.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;      // Destroy requested: no further callbacks but OnDisable/OnDestroy
    bool destroyDone_ = false;
    bool noUpdate_ = false;  // its class keeps the default Update(): never called again
    mutable unsigned drawKind_ = UNKNOWN_KIND;
    // Where the world and the scheduler hold this component, so forgetting it costs O(1).
    std::size_t liveSlot_ = kNoSlot;   // position in the world's wake-order list
    std::size_t startSlot_ = kNoSlot;  // position in the queue of components waiting to start
    int pendingWakes_ = 0;             // times listed in an open batch's waiting list
    int scheduled_ = 0;                // delayed calls and routines held by the scheduler
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
