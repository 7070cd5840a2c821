// Scenes: the build list of scene builders, load and unload requests applied between frames,
// the loaded scenes, the active scene and the scene of objects kept across changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class World;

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
    friend class SceneManager;
    bool done_ = false;
};

// A scene builder creates the scene's objects; they wake when the build has finished.
using SceneBuilder = std::function<void(Scene&)>;

// How a scene gets loaded: a builder registered with AddToBuild is named in a request
// (LoadScene, LoadSceneAsync, UnloadSceneAsync); the request waits until the frame that made it
// has ended, then World::Tick calls ApplySceneRequests, which runs the builder into a fresh
// Scene and wakes its objects. Nothing is loaded or unloaded in the middle of walking the tree.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of World::Current(). Aborts when there is no world.
    static SceneManager& Current();

    // ---- build list ----
    // Adds a scene to the build list; its name is the file stem of `path`.
    void AddToBuild(std::string path, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    // Path of a build-list entry; empty when out of range.
    std::string GetScenePathByBuildIndex(int index) const;
    // Position of the named scene in the build list; -1 when absent.
    int GetBuildIndex(std::string_view name) const;

    // ---- requests, applied between frames ----
    // Requests a load, applied at the end of the current frame (or by ApplySceneRequests).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Same, with a handle whose isDone turns true once the scene is loaded.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Requests an unload; the handle's isDone turns true once it has happened.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Applies pending loads and unloads now, including those made while applying.
    void ApplySceneRequests();
    bool hasPendingRequests() const { return !requests_.empty(); }

    // ---- loaded scenes ----
    Scene* GetActiveScene() const { return activeScene_; }
    // Makes a loaded scene the active one (where new roots go); false when it is not loaded.
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const { return scenes_.at(index).get(); }
    // The scene of objects kept across scene changes (not counted in sceneCount).
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object (or the root of the given object) into the persistent scene.
    void DontDestroyOnLoad(GameObject* object);
    // Every root of every loaded scene, persistent scene last.
    std::vector<GameObject*> AllRoots() const;

    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;
    Event<Scene*> sceneLoaded;
    Event<Scene*> sceneUnloaded;

private:
    friend class World;

    struct BuildEntry {
        std::string path;
        std::string name;
        SceneBuilder builder;
    };
    struct Request {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };

    // Where a new root object goes: the scene being built, else the active one, else persistent.
    Scene& RootTarget();
    void LoadNow(const BuildEntry& entry, LoadSceneMode mode);
    void UnloadNow(Scene* scene);
    // Unloads every scene in reverse load order, then tears down the persistent scene.
    void UnloadAll();

    World& world_;
    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    std::vector<Request> requests_;
    bool tearingDown_ = false;
};

}  // namespace engine
