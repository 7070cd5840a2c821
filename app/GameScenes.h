// The scenes of this build, registered in the world's build list before the first frame.
#pragma once

namespace engine {
class World;
struct LaunchOptions;
}  // namespace engine

// Adds every scene of the game to the build list; the first one opens at start.
void RegisterGameScenes(engine::World& world, const engine::LaunchOptions& options);
