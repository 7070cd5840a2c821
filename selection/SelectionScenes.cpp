// Scene switches of the level screen.
#include "selection/SelectionScenes.h"

#include "engine/core/World.h"

namespace SelectionScenes {

void LoadScene(std::string_view name) {
    if (auto* world = engine::World::TryCurrent()) world->scenes().LoadScene(name);
}

}  // namespace SelectionScenes
