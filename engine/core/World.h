// The running game: the frame loop, component lifecycle and destruction; it owns the scene
// manager and the scheduler and drives both once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Component;

// A template: makes a fresh object tree under `parent`, wires it and returns its root component.
template <typename T>
using Prefab = std::function<T*(GameObject& parent)>;

// The parts of a frame that belong to systems other than components, in frame order.
enum class FramePhase { Input, Animation, Layout };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive. Aborts when there is none.
    static World& Current();
    static World* TryCurrent();

    // ---- frame loop ----
    // Runs one frame of logic: input, Start of new components, Update, delayed calls, routines,
    // animation, layout, deferred destruction, then the scene requests made during the frame.
    void Tick(double unscaledDeltaSeconds);
    // Registers a per-frame system; removed with RemoveSystems(owner).
    void AddSystem(FramePhase phase, const void* owner, std::function<void()> fn);
    void RemoveSystems(const void* owner);

    // Real seconds until the game needs its next frame: 0 while something moves (an animator,
    // a scroll view coasting, a routine waiting a frame, a component that asked for frames, a
    // frame that changed what is seen and may settle), the time until the next delayed call or
    // timed wait otherwise, +inf when nothing is due. The loop sleeps that long or until input.
    double SecondsUntilNextFrame() const;
    // Asks for the next frame; a component that moves on its own calls it every frame it moves.
    static void RequestNextFrame();
    // Time passed with no frames because nothing was due (the loop slept): clocks and timed
    // waits move on as if empty frames had run.
    void AdvanceIdle(double seconds);

    // Something visible changed since the last render (set by every visual setter).
    static void MarkVisualChange();
    std::uint64_t visualVersion() const { return visualVersion_; }
    // Everything on screen may have changed at once (a scene switch, a new theme): the next
    // frame is drawn whole rather than compared item by item with the last.
    static void MarkFullRedraw();
    std::uint64_t fullRedrawVersion() const { return fullRedrawVersion_; }

    // ---- scenes and scheduling ----
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }

    // ---- objects ----
    // Destruction happens at the end of the frame; from now on the target gets no callbacks
    // except its OnDisable and OnDestroy.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // First component of type T on an active object in any loaded scene; null when none.
    template <typename T>
    static T* FindObjectOfType();
    template <typename T>
    static std::vector<T*> FindObjectsOfType();
    // Calls fn for every object of every loaded scene, depth-first, roots in scene order.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
    // Every root of every loaded scene, persistent scene last.
    std::vector<GameObject*> AllRoots() const { return scenes_.AllRoots(); }

    // While a batch is open, new components wait; they wake in order when the outermost closes.
    // A batch opened by a waking component (Instantiate inside Awake) wakes only its own
    // components when it closes, before the rest of the pass that is running.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::size_t start_;  // first entry of the waiting list that belongs to this batch
    };

    // Runs `fn`, reporting an exception on the engine's log instead of letting it out.
    static void Guard(std::string_view where, const Component* component,
                      const std::function<void()>& fn);

    // ---- time ----
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    long long frameCount = 0;
    int targetFrameRate = -1;
    // A frame longer than this counts as this long for scaled time, as phone engines do.
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    // Objects, components and scenes report their changes; the scene manager wakes and tears
    // down what it loads and unloads.
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    void OnComponentAttached(Component* c);
    void OnHierarchyActivated(GameObject* object);
    void OnHierarchyDeactivated(GameObject* object);
    void OnEnabledChanged(Component* c);
    GameObject* CreateRoot(std::string name);

    struct SystemEntry {
        FramePhase phase;
        const void* owner;
        std::function<void()> fn;
    };

    void Wake(Component* c);
    void WakeTree(GameObject* object);
    void DisableTree(GameObject* object);
    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void ProcessDestroyQueue();
    void Teardown(GameObject* object);
    void TeardownComponent(Component* c);
    void ForgetComponent(Component* c);
    // Drops queued destructions inside a scene that is being unloaded (freed with it).
    void ForgetDestroyRequestsIn(const Scene* scene);
    void MarkDestroyed(GameObject* object);

    SceneManager scenes_;
    Scheduler scheduler_;

    std::vector<Component*> live_;  // awoken components in wake order; null = forgotten
    std::size_t liveHoles_ = 0;     // forgotten entries in live_, closed between frames
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingWake_;
    int batchDepth_ = 0;
    std::vector<SystemEntry> systems_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::uint64_t visualVersion_ = 1;
    std::uint64_t fullRedrawVersion_ = 1;
    bool frameRequested_ = false;   // for the next frame, by RequestNextFrame
    bool lastFrameChanged_ = true;  // the last Tick changed something visible
    World* previous_ = nullptr;
};

template <typename T>
T* World::FindObjectOfType() {
    T* found = nullptr;
    Current().ForEachObject(
        [&](GameObject& o) {
            if (!found && o.activeInHierarchy()) found = o.GetComponent<T>();
        },
        false);
    return found;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType() {
    std::vector<T*> out;
    Current().ForEachObject(
        [&](GameObject& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        },
        false);
    return out;
}

// ---- the engine's vocabulary as free functions ----

// Builds a copy of a template under `parent`; the new tree wakes as a whole when it is built.
template <typename T>
T* Instantiate(const Prefab<T>& prefab, GameObject* parent) {
    World::Batch batch;
    return prefab(*parent);
}
inline void Destroy(GameObject* object) {
    World::Destroy(object);
}
inline void Destroy(Component* component) {
    World::Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().scenes().DontDestroyOnLoad(object);
}
template <typename T>
T* FindObjectOfType() {
    return World::FindObjectOfType<T>();
}

}  // namespace engine
