// Loading and unloading scenes between frames; the build list and the loaded-scene list.
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Turns queued requests into scene changes while keeping the loaded list, the active scene and the
// persistent scene in step. The load and unload calls only append to requests_; ApplySceneRequests
// drains it into LoadNow and UnloadNow, which build or tear down a whole scene and then raise the
// matching event. While a builder runs, buildingScene_ overrides activeScene_ as the home of new
// roots.
std::string SceneNameFromPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    // "scenes/MainMenu.scene" becomes "MainMenu"; only the last extension is cut, so
    // "a/B.v2.scene" becomes "B.v2".
    return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, "")) {
    // The persistent scene never passes through LoadNow, so it is marked loaded here; otherwise
    // active roots added to it would not wake.
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return World::Current().scenes();
}

// ---------------------------------------------------------------- build list

void SceneManager::AddToBuild(std::string path, SceneBuilder builder) {
    build_.push_back({path, SceneNameFromPath(path), std::move(builder)});
}

std::string SceneManager::GetScenePathByBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(build_.size())) return {};
    return build_[index].path;
}

int SceneManager::GetBuildIndex(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- requests

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    requests_.push_back({true, std::string(name), mode, nullptr});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        // A bad index is reported at once and queues nothing, while an unknown name is reported
        // only when its request is applied.
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list");
        return;
    }
    LoadScene(build_[buildIndex].name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->priority = backgroundLoadingPriority;
    requests_.push_back({true, std::string(name), mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    requests_.push_back({false, std::string(name), LoadSceneMode::Additive, op});
    return op;
}

void SceneManager::ApplySceneRequests() {
    // A scene's objects may ask for more loads while they wake; those are applied in this pass.
    while (!requests_.empty()) {
        // The batch is moved out so that requests made by waking objects go into a fresh list
        // instead of growing the vector being walked; the outer loop picks them up next.
        auto requests = std::move(requests_);
        requests_.clear();
        for (auto& r : requests) {
            if (r.load) {
                const int index = GetBuildIndex(r.name);
                if (index < 0) {
                    Debug::LogError("Scene '" + r.name +
                                    "' couldn't be loaded: not in the build list");
                } else {
                    LoadNow(build_[index], r.mode);
                }
            } else if (Scene* s = GetSceneByName(r.name)) {
                UnloadNow(s);
            }
            // Set for unknown names too, so code polling isDone doesn't wait forever; it is no
            // proof that a scene was loaded.
            if (r.op) r.op->done_ = true;
        }
    }
}

// ---------------------------------------------------------------- loading and unloading

void SceneManager::LoadNow(const BuildEntry& entry, LoadSceneMode mode) {
    // Old scenes go before the new one is built, last loaded first. The persistent scene is not in
    // scenes_, so it survives.
    if (mode == LoadSceneMode::Single)
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    auto scene = std::make_unique<Scene>(entry.name, GetBuildIndex(entry.name), entry.path);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    {
        // The whole scene wakes at once when its builder has finished, so references wired by
        // the builder are in place before any Awake runs.
        World::Batch batch;
        // The previous value is restored afterwards, so a load nested inside another builder hands
        // root creation back to the outer scene.
        Scene* outer = buildingScene_;
        buildingScene_ = raw;
        World::Guard("scene builder '" + entry.name + "'", nullptr, [&] { entry.builder(*raw); });
        buildingScene_ = outer;
        // Set after the builder, so its roots don't wake one by one in AddRoot, and before the
        // wake loop, so roots added by waking objects count as added to a loaded scene.
        raw->loaded_ = true;
        // Chosen before waking, so Awake code already sees the new active scene. An additive load
        // takes over only when none is active.
        if (!activeScene_ || mode == LoadSceneMode::Single) activeScene_ = raw;
        // Indexed with the size read afresh, since waking objects may add roots and reallocate the
        // vector.
        for (size_t i = 0; i < raw->roots_.size(); ++i) world_.WakeTree(raw->roots_[i].get());
    }
    World::MarkFullRedraw();
    // Raised after the batch has closed, outside its scope.
    sceneLoaded.Invoke(raw);
}

void SceneManager::UnloadNow(Scene* scene) {
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Every root is torn down while the whole scene is still allocated; freeing waits until the
    // end of this method.
    for (size_t i = 0; i < scene->roots_.size(); ++i) world_.Teardown(scene->roots_[i].get());
    auto owned = std::move(*it);
    // The move above left a null slot, which this finds and removes, while `owned` keeps the scene
    // alive for the steps below.
    scenes_.erase(std::find(scenes_.begin(), scenes_.end(), nullptr));
    owned->loaded_ = false;
    world_.ForgetDestroyRequestsIn(scene);
    // Runs after the erase, so the front is a remaining scene: with A and B loaded and B active,
    // unloading B makes A active.
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    World::MarkFullRedraw();
    // Listeners get a scene whose roots are torn down but not yet freed. Nothing is raised during
    // the final unload.
    if (!tearingDown_) sceneUnloaded.Invoke(owned.get());
    owned->roots_.clear();
}

void SceneManager::UnloadAll() {
    tearingDown_ = true;
    // Scenes go in reverse load order, the persistent scene last, each object torn down with
    // its OnDisable and OnDestroy before anything is freed.
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    // UnloadNow looks only in scenes_ and would return early for the persistent scene, so its
    // roots are torn down here.
    for (auto& root : persistent_->roots_) world_.Teardown(root.get());
    persistent_->roots_.clear();
}

// ---------------------------------------------------------------- loaded scenes

Scene& SceneManager::RootTarget() {
    if (buildingScene_) return *buildingScene_;
    if (activeScene_) return *activeScene_;
    return *persistent_;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    activeScene_ = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    // Tested on the topmost parent, so repeating the call for any object in a kept tree does
    // nothing.
    if (object->scene_ == persistent_.get() || !object->scene_) return;
    auto self = object->DetachFromParent();
    // Bypasses AddRoot, which would report an active object as newly activated; here a living
    // object only changes owner and scene.
    persistent_->roots_.push_back(std::move(self));
    object->SetSceneRecursive(persistent_.get());
}

// The returned list is a snapshot: roots added later don't appear in it, and its pointers don't
// keep objects alive.
std::vector<GameObject*> SceneManager::AllRoots() const {
    std::vector<GameObject*> out;
    for (auto& s : scenes_)
        for (auto& r : s->roots_) out.push_back(r.get());
    for (auto& r : persistent_->roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
