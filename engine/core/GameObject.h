// A scene object: name, active flag, parent and owned children, components, a rect transform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class RectTransform;
class Scene;
class World;

class GameObject {
public:
    // A detached object: it belongs to no scene and none of its components wakes until it is
    // attached under a live parent or as a scene root.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates a root object in the active scene of the current world.
    static GameObject* Create(std::string name);
    // Creates a child object under `parent` (at the end of its draw order).
    static GameObject* Create(std::string name, GameObject* parent);

    // Grows whenever an object is destroyed or freed: holders of bare object pointers check
    // their pointers again only after it changed.
    static std::uint64_t removals() { return removals_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changes the own flag; OnEnable/OnDisable run for components whose hierarchy state changes.
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const { return children_.at(index).get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Direct child by name, or nested with '/' ("Board/Cells"); null when absent.
    GameObject* Find(std::string_view path) const;
    // Full path from the scene root, names joined by '/'.
    std::string Path() const;

    // Moves this object under `newParent` (null: to the root of its scene). With
    // worldPositionStays the object keeps its place and size on screen.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Takes ownership of a detached object and attaches it as the last child; wakes it if live.
    GameObject* AddChild(std::unique_ptr<GameObject> child);

    // Draw order among siblings: index 0 is drawn first.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Scene* scene() const { return scene_; }
    // In a loaded scene (not detached) and not destroyed.
    bool live() const;
    bool destroyed() const { return destroyed_; }

    RectTransform& rectTransform() const { return *rect_; }
    RectTransform& transform() const { return *rect_; }

    // Adds a component constructed with `args`; Awake/OnEnable run now when the object is live and
    // active (after the current build batch, inside Instantiate or a scene build).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // First component of type T (or derived) that is not destroyed; null when none.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
        return nullptr;
    }
    // Depth-first over this object and its descendants; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get()))
                out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (auto* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    static inline std::uint64_t removals_ = 0;

    friend class World;
    friend class SceneManager;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    static bool IsComponentDestroyed(const Component* c);
    void SetSceneRecursive(Scene* scene);
    void RefreshHierarchyState(bool parentActive);
    std::unique_ptr<GameObject> DetachFromParent();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<RectTransform> rect_;
};

}  // namespace engine
