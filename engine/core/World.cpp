// The frame loop and everything it owns: scenes, lifecycle calls, delayed calls, routines.
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
World* g_current = nullptr;

std::string SceneNameFromPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

template <typename T>
void CompactNulls(std::vector<T*>& v) {
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}
}  // namespace

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, "")) {
    persistent_->loaded_ = true;
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    tearingDown_ = true;
    // Scenes go in reverse load order, the persistent scene last, each object torn down with
    // its OnDisable and OnDestroy before anything is freed.
    while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
    for (auto& root : persistent_->roots_) Teardown(root.get());
    persistent_->roots_.clear();
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no World exists\n");
        std::abort();
    }
    return *g_current;
}

World* World::TryCurrent() {
    return g_current;
}

void World::MarkVisualChange() {
    if (g_current) ++g_current->visualVersion_;
}

void World::Guard(std::string_view where, const Component* component,
                  const std::function<void()>& fn) {
    auto describe = [&] {
        std::string s(where);
        if (component) {
            s += " of " + component->TypeName();
            if (component->gameObject()) s += " on '" + component->gameObject()->Path() + "'";
        }
        return s;
    };
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e.what(), describe());
    } catch (...) {
        Debug::LogException("unknown exception", describe());
    }
}

// ---------------------------------------------------------------- batches and waking

World::Batch::Batch() : start_(Current().pendingWake_.size()) {
    ++Current().batchDepth_;
}

World::Batch::~Batch() {
    World& w = Current();
    if (--w.batchDepth_ > 0) return;
    // The entries before start_ belong to a pass further out (this batch was opened by a waking
    // component); they keep their turn. Components may add more components while waking; those
    // join the end of this pass.
    for (size_t i = start_; i < w.pendingWake_.size(); ++i) {
        Component* c = w.pendingWake_[i];
        if (c && !c->destroyed_ && c->gameObject_->live() && c->gameObject_->activeInHierarchy())
            w.Wake(c);
    }
    w.pendingWake_.resize(start_);
}

void World::Wake(Component* c) {
    if (c->destroyed_) return;
    if (batchDepth_ > 0) {
        pendingWake_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        live_.push_back(c);
        startQueue_.push_back(c);
        Guard("Awake", c, [c] { c->Awake(); });
    }
    if (c->destroyed_ || !c->enabled_ || c->enabledCalled_) return;
    if (!c->gameObject_->activeInHierarchy() || !c->gameObject_->live()) return;
    c->enabledCalled_ = true;
    Guard("OnEnable", c, [c] { c->OnEnable(); });
}

void World::WakeTree(GameObject* object) {
    if (!object->activeInHierarchy() || object->destroyed_) return;
    // Index loops: a callback may add components or children while we walk.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy()) return;
        Wake(object->components_[i].get());
    }
    for (size_t i = 0; i < object->children_.size(); ++i) WakeTree(object->children_[i].get());
}

void World::DisableTree(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        StopRoutines(c);  // routines end when their object goes inactive, as on phones
        if (!c->enabledCalled_) continue;
        c->enabledCalled_ = false;
        Guard("OnDisable", c, [c] { c->OnDisable(); });
    }
    for (size_t i = 0; i < object->children_.size(); ++i) DisableTree(object->children_[i].get());
}

void World::OnComponentAttached(Component* c) {
    Wake(c);
}
void World::OnHierarchyActivated(GameObject* object) {
    WakeTree(object);
}
void World::OnHierarchyDeactivated(GameObject* object) {
    DisableTree(object);
}

void World::OnEnabledChanged(Component* c) {
    GameObject* o = c->gameObject_;
    if (!o || !o->live() || !o->activeInHierarchy() || c->destroyed_) return;
    if (c->enabled_) {
        Wake(c);
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guard("OnDisable", c, [c] { c->OnDisable(); });
    }
}

GameObject* World::CreateRoot(std::string name) {
    Scene* target = buildingScene_ ? buildingScene_ : activeScene_;
    if (!target) target = persistent_.get();
    return target->CreateRoot(std::move(name));
}

// ---------------------------------------------------------------- frame loop

void World::AddSystem(FramePhase phase, const void* owner, std::function<void()> fn) {
    systems_.push_back({phase, owner, std::move(fn)});
}

void World::RemoveSystems(const void* owner) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [&](const SystemEntry& s) { return s.owner == owner; }),
                   systems_.end());
}

void World::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        auto fn = systems_[i].fn;  // a system may remove itself
        Guard("system", nullptr, fn);
    }
}

void World::RunStarts() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        if (!c || c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            startQueue_.push_back(c);  // starts once it is first active and enabled
            continue;
        }
        c->started_ = true;
        Guard("Start", c, [c] { c->Start(); });
    }
}

void World::RunUpdates() {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        Guard("Update", c, [c] { c->Update(); });
    }
}

void World::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead) continue;
        // Due on the first frame whose scaled time reaches it; the frame that made the call counts
        // only from the moment of the call. The margin absorbs rounding of summed frame times.
        if (time + 1e-6 < invokes_[i].due) continue;
        invokes_[i].dead = true;
        Component* owner = invokes_[i].owner;
        auto op = std::move(invokes_[i].op);
        if (owner->destroyed_) continue;
        Guard("delayed call '" + invokes_[i].name + "'", owner, op);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.dead; }),
                   invokes_.end());
}

void World::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner;
        if (owner->destroyed_ || !owner->gameObject_->activeInHierarchy()) {
            routines_[i].dead = true;
            continue;
        }
        Routine* r = routines_[i].routine.get();
        bool finished = true;
        Guard("routine", owner, [&] { finished = r->Step(deltaTime, unscaledDeltaTime); });
        // The vector may have grown while the routine ran; index again.
        if (finished) routines_[i].dead = true;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return e.dead; }),
                    routines_.end());
}

void World::Tick(double unscaledDeltaSeconds) {
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
    unscaledTime += unscaledDeltaSeconds;
    time += deltaTime;

    RunPhase(FramePhase::Input);
    RunStarts();
    RunUpdates();
    RunInvokes();
    RunRoutines();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Layout);
    ProcessDestroyQueue();
    ApplySceneRequests();
    CompactNulls(live_);
}

// ---------------------------------------------------------------- delayed calls and routines

void World::AddInvoke(Component* owner, std::string name, float seconds, std::function<void()> op) {
    if (owner->destroyed_) return;
    invokes_.push_back({owner, std::move(name), time + seconds, std::move(op), false});
}

void World::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e.owner == owner && (all || e.name == name)) e.dead = true;
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.dead && e.owner == owner && e.name == name;
    });
}

RoutineId World::AddRoutine(Component* owner, Routine routine) {
    if (owner->destroyed_ || !owner->gameObject_->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because '" + owner->gameObject_->Path() +
                        "' is inactive");
        return 0;
    }
    const RoutineId id = nextRoutineId_++;
    auto r = std::make_unique<Routine>(std::move(routine));
    Routine* raw = r.get();
    routines_.push_back({id, owner, std::move(r), false});
    bool ok = false;
    Guard("routine", owner, [&] {
        raw->Begin();
        ok = true;
    });
    if (!ok || raw->done()) StopRoutine(owner, id);
    return id;
}

void World::StopRoutine(const Component* owner, RoutineId id) {
    for (auto& e : routines_)
        if (e.owner == owner && e.id == id) e.dead = true;
}

void World::StopRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e.owner == owner) e.dead = true;
}

// ---------------------------------------------------------------- destruction

void World::MarkDestroyed(GameObject* object) {
    object->destroyed_ = true;
    for (auto& c : object->components_) c->destroyed_ = true;
    for (auto& child : object->children_) MarkDestroyed(child.get());
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    World& w = Current();
    w.MarkDestroyed(object);
    w.destroyObjects_.push_back(object);
    MarkVisualChange();
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    Current().destroyComponents_.push_back(component);
    MarkVisualChange();
}

void World::ForgetComponent(Component* c) {
    std::replace(live_.begin(), live_.end(), c, static_cast<Component*>(nullptr));
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    std::replace(pendingWake_.begin(), pendingWake_.end(), c, static_cast<Component*>(nullptr));
    for (auto& e : invokes_)
        if (e.owner == c) e.dead = true;
    for (auto& e : routines_)
        if (e.owner == c) e.dead = true;
}

void World::TeardownComponent(Component* c) {
    if (c->destroyDone_) return;
    c->destroyDone_ = true;
    c->destroyed_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guard("OnDisable", c, [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
    ForgetComponent(c);
}

void World::Teardown(GameObject* object) {
    object->destroyed_ = true;
    for (size_t i = 0; i < object->components_.size(); ++i)
        TeardownComponent(object->components_[i].get());
    for (size_t i = 0; i < object->children_.size(); ++i) Teardown(object->children_[i].get());
}

void World::ProcessDestroyQueue() {
    // Destroying may destroy more (an OnDestroy that destroys another object); loop to a fixpoint.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : components) {
            GameObject* o = c->gameObject_;
            if (c->destroyDone_) continue;
            TeardownComponent(c);
            auto& list = o->components_;
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                list.end());
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (GameObject* o : objects) {
            // Skip objects already freed with an ancestor in this pass.
            bool underAnother = false;
            for (GameObject* other : objects)
                for (auto* p = o->parent_; p && other != o; p = p->parent_)
                    if (p == other) underAnother = true;
            if (underAnother) continue;
            Teardown(o);
            auto self = o->DetachFromParent();  // frees the tree
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::AddToBuild(std::string path, SceneBuilder builder) {
    build_.push_back({path, SceneNameFromPath(path), std::move(builder)});
}

std::string World::GetScenePathByBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(build_.size())) return {};
    return build_[index].path;
}

int World::GetBuildIndex(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::LoadScene(std::string_view name, LoadSceneMode mode) {
    sceneRequests_.push_back({true, std::string(name), mode, nullptr});
}

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list");
        return;
    }
    LoadScene(build_[buildIndex].name, mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->priority = backgroundLoadingPriority;
    sceneRequests_.push_back({true, std::string(name), mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    sceneRequests_.push_back({false, std::string(name), LoadSceneMode::Additive, op});
    return op;
}

void World::ApplySceneRequests() {
    while (!sceneRequests_.empty()) {
        auto requests = std::move(sceneRequests_);
        sceneRequests_.clear();
        for (auto& r : requests) {
            if (r.load) {
                const int index = GetBuildIndex(r.name);
                if (index < 0) {
                    Debug::LogError("Scene '" + r.name +
                                    "' couldn't be loaded: not in the build list");
                } else {
                    LoadSceneNow(build_[index], r.mode);
                }
            } else if (Scene* s = GetSceneByName(r.name)) {
                UnloadSceneNow(s);
            }
            if (r.op) r.op->done_ = true;
        }
    }
}

void World::LoadSceneNow(const BuildEntry& entry, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single)
        while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
    auto scene = std::make_unique<Scene>(entry.name, GetBuildIndex(entry.name), entry.path);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    {
        Batch batch;
        Scene* outer = buildingScene_;
        buildingScene_ = raw;
        Guard("scene builder '" + entry.name + "'", nullptr, [&] { entry.builder(*raw); });
        buildingScene_ = outer;
        raw->loaded_ = true;
        if (!activeScene_ || mode == LoadSceneMode::Single) activeScene_ = raw;
        for (size_t i = 0; i < raw->roots_.size(); ++i) WakeTree(raw->roots_[i].get());
    }
    MarkVisualChange();
    sceneLoaded.Invoke(raw);
}

void World::UnloadSceneNow(Scene* scene) {
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    for (size_t i = 0; i < scene->roots_.size(); ++i) Teardown(scene->roots_[i].get());
    auto owned = std::move(*it);
    scenes_.erase(std::find(scenes_.begin(), scenes_.end(), nullptr));
    owned->loaded_ = false;
    // Anything still queued for destruction inside this scene is freed with it.
    destroyObjects_.erase(std::remove_if(destroyObjects_.begin(), destroyObjects_.end(),
                                         [&](GameObject* o) { return o->scene_ == scene; }),
                          destroyObjects_.end());
    destroyComponents_.erase(
        std::remove_if(destroyComponents_.begin(), destroyComponents_.end(),
                       [&](Component* c) { return c->gameObject_->scene_ == scene; }),
        destroyComponents_.end());
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    MarkVisualChange();
    if (!tearingDown_) sceneUnloaded.Invoke(owned.get());
    owned->roots_.clear();
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    activeScene_ = scene;
    return true;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    World& w = Current();
    if (object->scene_ == w.persistent_.get() || !object->scene_) return;
    auto self = object->DetachFromParent();
    w.persistent_->roots_.push_back(std::move(self));
    object->SetSceneRecursive(w.persistent_.get());
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed_ || (!includeInactive && !o.activeInHierarchy())) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (auto* root : AllRoots()) walk(*root);
}

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out;
    for (auto& s : scenes_)
        for (auto& r : s->roots_) out.push_back(r.get());
    for (auto& r : persistent_->roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
