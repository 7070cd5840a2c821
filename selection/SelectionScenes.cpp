// Scene switches of the level screen, behind the loader's covering fade.
#include "selection/SelectionScenes.h"

#include "framework/scene/SceneLoader.h"

namespace SelectionScenes {

void LoadScene(std::string_view name) {
    org::velmora::framework::scene::SceneLoader::LoadScene(name);
}

}  // namespace SelectionScenes
