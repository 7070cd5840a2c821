// The frame loop: lifecycle calls, per-frame systems and deferred destruction.
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
World* g_current = nullptr;

// Drops the null entries of a list of components, keeping the order, and tells each component
// its new place.
void CompactSlots(std::vector<Component*>& v, std::size_t Component::*slot) {
    size_t out = 0;
    for (Component* c : v) {
        if (!c) continue;
        c->*slot = out;
        v[out++] = c;
    }
    v.resize(out);
}
}  // namespace

World::World() : scenes_(*this), scheduler_(*this) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    scenes_.UnloadAll();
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

void World::MarkFullRedraw() {
    if (!g_current) return;
    ++g_current->visualVersion_;
    ++g_current->fullRedrawVersion_;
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
        if (!c) continue;
        --c->pendingWakes_;
        if (!c->destroyed_ && c->gameObject_->live() && c->gameObject_->activeInHierarchy())
            w.Wake(c);
    }
    w.pendingWake_.resize(start_);
}

void World::Wake(Component* c) {
    if (c->destroyed_) return;
    if (batchDepth_ > 0) {
        ++c->pendingWakes_;
        pendingWake_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->liveSlot_ = live_.size();
        live_.push_back(c);
        c->startSlot_ = startQueue_.size();
        startQueue_.push_back(c);
        Guard("Awake", c, [c] { c->Awake(); });
    } else if (!c->started_ && c->startSlot_ == Component::kNoSlot) {
        c->startSlot_ = startQueue_.size();
        startQueue_.push_back(c);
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
        scheduler_.StopRoutines(c);  // routines end when their object goes inactive, as on phones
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
    return scenes_.RootTarget().CreateRoot(std::move(name));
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
    // Components added by a Start wait for the next frame; those not yet active and enabled keep
    // their place and start once they first are.
    const size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        if (c->destroyed_ || c->started_) {
            startQueue_[i] = nullptr;
            c->startSlot_ = Component::kNoSlot;
            continue;
        }
        startQueue_[i] = nullptr;
        c->startSlot_ = Component::kNoSlot;
        // One disabled or on an inactive object leaves the queue (an empty cell's image would
        // be looked at every frame); Wake queues it again once it is enabled and active.
        if (!c->isActiveAndEnabled()) continue;
        c->startSlot_ = Component::kNoSlot;
        c->started_ = true;
        Guard("Start", c, [c] { c->Start(); });
    }
    CompactSlots(startQueue_, &Component::startSlot_);
}

void World::RunUpdates() {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        Guard("Update", c, [c] { c->Update(); });
        // A class without its own Update leaves the list; the holes close between frames.
        if (c->noUpdate_ && c->liveSlot_ == i) {
            live_[i] = nullptr;
            c->liveSlot_ = Component::kNoSlot;
            ++liveHoles_;
        }
    }
}

void World::Tick(double unscaledDeltaSeconds) {
    ++frameCount;
    frameRequested_ = false;  // requests made from here on are for the next frame
    const std::uint64_t versionAtStart = visualVersion_;
    unscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
    unscaledTime += unscaledDeltaSeconds;
    time += deltaTime;

    scheduler_.BeginFrame();
    RunPhase(FramePhase::Input);
    RunStarts();
    RunUpdates();
    scheduler_.RunInvokes();
    scheduler_.RunRoutines();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Layout);
    ProcessDestroyQueue();
    scenes_.ApplySceneRequests();  // between frames: nothing walks the tree now
    if (liveHoles_ > 0) {
        CompactSlots(live_, &Component::liveSlot_);
        liveHoles_ = 0;
    }
    lastFrameChanged_ = visualVersion_ != versionAtStart;
}

void World::RequestNextFrame() {
    if (g_current) g_current->frameRequested_ = true;
}

double World::SecondsUntilNextFrame() const {
    // A frame that changed the picture runs one more, so that what reacts a frame late (a text
    // fitted to a rectangle laid out in that frame, a menu that watches its animator) settles.
    if (frameRequested_ || lastFrameChanged_) return 0;
    if (scenes_.hasPendingRequests() || !destroyObjects_.empty() || !destroyComponents_.empty())
        return 0;
    for (const Component* c : startQueue_)
        if (c && !c->started_ && c->isActiveAndEnabled()) return 0;
    return scheduler_.SecondsUntilDue();
}

void World::AdvanceIdle(double seconds) {
    if (!(seconds > 0)) return;
    const double scaled = seconds * timeScale;
    time += scaled;
    unscaledTime += seconds;
    scheduler_.AdvanceIdle(static_cast<float>(scaled), static_cast<float>(seconds));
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
    ++GameObject::removals_;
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
    // Each list knows the component's place, so a board of thousands of cells closes in time
    // linear in its size; the holes are closed between frames.
    if (c->liveSlot_ != Component::kNoSlot) {
        live_[c->liveSlot_] = nullptr;
        c->liveSlot_ = Component::kNoSlot;
        ++liveHoles_;
    }
    if (c->startSlot_ != Component::kNoSlot) {
        startQueue_[c->startSlot_] = nullptr;
        c->startSlot_ = Component::kNoSlot;
    }
    if (c->pendingWakes_ > 0) {  // only while a batch is open, which is rare at destruction
        std::replace(pendingWake_.begin(), pendingWake_.end(), c, static_cast<Component*>(nullptr));
        c->pendingWakes_ = 0;
    }
    scheduler_.Forget(c);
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
            // An object under a destroyed ancestor is freed with that ancestor (queued in this
            // pass or a later one), never on its own.
            bool underAnother = false;
            for (auto* p = o->parent_; p && !underAnother; p = p->parent_)
                underAnother = p->destroyed_;
            if (underAnother) continue;
            Teardown(o);
            auto self = o->DetachFromParent();  // frees the tree
        }
    }
}

void World::ForgetDestroyRequestsIn(const Scene* scene) {
    destroyObjects_.erase(std::remove_if(destroyObjects_.begin(), destroyObjects_.end(),
                                         [&](GameObject* o) { return o->scene_ == scene; }),
                          destroyObjects_.end());
    destroyComponents_.erase(
        std::remove_if(destroyComponents_.begin(), destroyComponents_.end(),
                       [&](Component* c) { return c->gameObject_->scene_ == scene; }),
        destroyComponents_.end());
}

// ---------------------------------------------------------------- queries

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed_ || (!includeInactive && !o.activeInHierarchy())) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (auto* root : AllRoots()) walk(*root);
}

}  // namespace engine
