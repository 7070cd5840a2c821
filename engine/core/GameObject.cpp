// Scene objects: the tree, active state and component attachment.
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject::GameObject(std::string name)
    : name_(std::move(name)), rect_(std::make_unique<RectTransform>(this)) {}

GameObject::~GameObject() {
    // Each descendant's destructor adds its own step as well, so holders of bare pointers see a
    // change for any freed object.
    ++removals_;
    // Children go first so that no child outlives the components it may point at.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) { return World::Current().CreateRoot(std::move(name)); }

// The child is built detached and then goes through AddChild, which gives it the parent's scene
// and active state and wakes it if the parent is live. A null parent makes a root instead.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (!parent) return Create(std::move(name));
    return parent->AddChild(std::make_unique<GameObject>(std::move(name)));
}

bool GameObject::live() const { return scene_ && scene_->loaded_ && !destroyed_; }

// Only a change of the hierarchy state reaches the world. Turning on an object under an inactive
// parent sets activeSelf_ but wakes nothing until the parent becomes active.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const bool was = activeInHierarchy_;
    // A root has no parent to ask, so it counts as having an active one.
    RefreshHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
    World::MarkVisualChange();
    // A detached object keeps its new flags but gets no callbacks; attaching it later wakes it if
    // it is active then.
    if (!live()) return;
    auto* w = World::TryCurrent();
    if (!w) return;
    if (!was && activeInHierarchy_) w->OnHierarchyActivated(this);
    if (was && !activeInHierarchy_) w->OnHierarchyDeactivated(this);
}

// Passes each result down the subtree, so activeInHierarchy() is a plain read and whoever changes
// a parent or a flag must call this.
void GameObject::RefreshHierarchyState(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->RefreshHierarchyState(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head || c->destroyed_) continue;
        if (slash == std::string_view::npos) return c.get();
        // Siblings may share a name: when the first "Board" has no "Cells", the search goes on to
        // the next "Board".
        if (auto* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (auto* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

// Hands over ownership but leaves parent_ and scene_ as they were. The caller must store the
// result, or the object is destroyed, and must update those pointers.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (!parent_ && !scene_) return nullptr;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent. Meeting this object there would mean a cycle in which it owns
    // itself and is cut off from the scene.
    for (auto* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("GameObject.SetParent: cannot move '" + name_ + "' under its own child");
            return;
        }
    }
    // A detached object is in no list here, so there is no owning pointer to move.
    if (!parent_ && !scene_) {
        Debug::LogError("GameObject.SetParent: '" + name_ + "' is detached; use AddChild");
        return;
    }
    // Place, scale and state are read before the move, because they depend on the old parent
    // chain.
    const Vector2 worldPos = rect_->position();
    const Vector2 worldScale = rect_->lossyScale();
    const bool wasLive = live();
    const bool wasActive = activeInHierarchy_;

    auto self = DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        SetSceneRecursive(newParent->scene_);
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    RefreshHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);

    if (worldPositionStays) {
        const Vector2 parentScale = parent_ ? parent_->rect_->lossyScale() : Vector2{1, 1};
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 becomes a
        // local 0.5. A parent axis of 0 cannot be divided by, so the world scale is taken as is.
        rect_->SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              rect_->localScale().z});
        rect_->SetPosition(worldPos);
    }
    World::MarkVisualChange();

    auto* w = World::TryCurrent();
    if (!w) return;
    // Comparing both states means a move between two active parents in loaded scenes triggers
    // neither wake nor sleep.
    const bool nowOn = live() && activeInHierarchy_;
    const bool wasOn = wasLive && wasActive;
    if (!wasOn && nowOn) w->OnHierarchyActivated(this);
    if (wasOn && !nowOn) w->OnHierarchyDeactivated(this);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    if (raw->parent_ || raw->scene_) {
        Debug::LogError("GameObject.AddChild: '" + raw->name_ + "' is attached already");
        return raw;
    }
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // Scene and active flags must be in place before the world is told, since live() and the check
    // below read them.
    raw->SetSceneRecursive(scene_);
    raw->RefreshHierarchyState(activeInHierarchy_);
    World::MarkVisualChange();
    if (live() && raw->activeInHierarchy_)
        if (auto* w = World::TryCurrent()) w->OnHierarchyActivated(raw);
    return raw;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // A detached object also ends up here, as its own children do not include it.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (!parent_ && !scene_) return;
    const int from = GetSiblingIndex();
    // Lets callers pass any number: with five siblings, the 1 << 30 of SetAsLastSibling becomes 4.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    // The emptied slot goes before the insert, so index is the final position. Moving B from 1 to
    // 3 in A B C D E gives A C D B E.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    World::MarkVisualChange();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the world hears of the component, so its callbacks can use gameObject(). It is
    // still null in the component's constructor.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    World::MarkVisualChange();
    if (live() && activeInHierarchy_)
        if (auto* w = World::TryCurrent()) w->OnComponentAttached(raw);
}

// Defined here because the templates in the header see Component only as a forward declaration.
bool GameObject::IsComponentDestroyed(const Component* c) { return c->destroyed_; }

}  // namespace engine
