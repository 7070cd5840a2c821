// A loaded scene: a name, its position in the build list and the root objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    // Path as in the build list ("scenes/MainMenu.scene").
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int i) const { return roots_.at(i).get(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Creates a root object in this scene.
    GameObject* CreateRoot(std::string name);
    // Takes a detached object as a new root; it wakes when the scene is loaded and it is active.
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    // Root object by name or path ("Canvas/Board"); null when absent.
    GameObject* Find(const std::string& path) const;

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;

    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
