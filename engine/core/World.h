// The running game: loaded scenes, the frame loop, delayed calls, routines and destruction.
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

namespace engine {

class Component;

enum class LoadSceneMode { Single, Additive };
// Background-loading priority, low to high.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// Handle of a background scene load or unload; isDone turns true on a later frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    ThreadPriority priority = ThreadPriority::Normal;

private:
    friend class World;
    bool done_ = false;
};

// A scene builder creates the scene's objects; they wake when the build has finished.
using SceneBuilder = std::function<void(Scene&)>;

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
    // animation, layout, deferred destruction, then pending scene loads and unloads.
    void Tick(double unscaledDeltaSeconds);
    // Registers a per-frame system; removed with RemoveSystems(owner).
    void AddSystem(FramePhase phase, const void* owner, std::function<void()> fn);
    void RemoveSystems(const void* owner);

    // Something visible changed since the last render (set by every visual setter).
    static void MarkVisualChange();
    std::uint64_t visualVersion() const { return visualVersion_; }

    // ---- scenes ----
    // Adds a scene to the build list; its name is the file stem of `path`.
    void AddToBuild(std::string path, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    std::string GetScenePathByBuildIndex(int index) const;
    int GetBuildIndex(std::string_view name) const;
    // Requests a load, applied between frames (at the end of the current Tick).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Same, with a handle whose isDone turns true once the scene is loaded.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Applies pending loads and unloads now (also done at the end of every Tick).
    void ApplySceneRequests();
    Scene* GetActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const { return scenes_.at(index).get(); }
    // The scene of objects kept across scene changes (not counted in sceneCount).
    Scene& persistentScene() { return *persistent_; }
    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;
    Event<Scene*> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // ---- objects ----
    // Destruction happens at the end of the frame; from now on the target gets no callbacks
    // except its OnDisable and OnDestroy.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (or the root of the given object) across scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    // First component of type T on an active object in any loaded scene; null when none.
    template <typename T>
    static T* FindObjectOfType();
    template <typename T>
    static std::vector<T*> FindObjectsOfType();
    // Calls fn for every object of every loaded scene, depth-first, roots in scene order.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
    // Every root of every loaded scene, persistent scene last.
    std::vector<GameObject*> AllRoots() const;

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

    // ---- used by GameObject and Component ----
    void OnComponentAttached(Component* c);
    void OnHierarchyActivated(GameObject* object);
    void OnHierarchyDeactivated(GameObject* object);
    void OnEnabledChanged(Component* c);
    void AddInvoke(Component* owner, std::string name, float seconds, std::function<void()> op);
    void CancelInvokes(const Component* owner, std::string_view name, bool all);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    RoutineId AddRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineId id);
    void StopRoutines(const Component* owner);
    GameObject* CreateRoot(std::string name);

private:
    struct BuildEntry {
        std::string path;
        std::string name;
        SceneBuilder builder;
    };
    struct SceneRequest {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;  // scaled time at which the call runs
        std::function<void()> op;
        bool dead;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::unique_ptr<Routine> routine;
        bool dead;
    };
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
    void RunInvokes();
    void RunRoutines();
    void ProcessDestroyQueue();
    void Teardown(GameObject* object);
    void TeardownComponent(Component* c);
    void ForgetComponent(Component* c);
    void LoadSceneNow(const BuildEntry& entry, LoadSceneMode mode);
    void UnloadSceneNow(Scene* scene);
    void MarkDestroyed(GameObject* object);

    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    std::vector<SceneRequest> sceneRequests_;

    std::vector<Component*> live_;  // awoken components in wake order; null = forgotten
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingWake_;
    int batchDepth_ = 0;
    std::vector<InvokeEntry> invokes_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<SystemEntry> systems_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::uint64_t visualVersion_ = 1;
    bool tearingDown_ = false;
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
    World::DontDestroyOnLoad(object);
}
template <typename T>
T* FindObjectOfType() {
    return World::FindObjectOfType<T>();
}

}  // namespace engine
