// Scenes own their root objects.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Keeps a scene's root list: new roots enter through AddRoot, which links them to the scene before
// any waking, and Find resolves slash-separated paths from the roots down.
Scene::~Scene() = default;

GameObject* Scene::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    roots_.push_back(std::move(object));
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    raw->RefreshHierarchyState(true);
    // While LoadNow runs a builder, loaded_ is still false, so nothing wakes here.
    if (loaded_ && raw->activeInHierarchy())
        if (auto* w = World::TryCurrent()) w->OnHierarchyActivated(raw);
    return raw;
}

GameObject* Scene::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string_view head = std::string_view(path).substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->destroyed()) continue;
        if (slash == std::string::npos) return r.get();
        // Without a match below this root, the search goes on to later roots of the same name.
        if (auto* found = r->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
