// Scene registration: the engine showcase opens until the game's own scenes take its place.
#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/sdl/LaunchOptions.h"

void RegisterGameScenes(engine::World& world, const engine::LaunchOptions& options) {
    if (!options.level.empty())
        engine::Debug::LogWarning("--level " + options.level +
                                  ": this build has no play screen yet; opening the showcase");
    if (options.debugConsole)
        engine::Debug::LogWarning("--debug-console: this build has no debug console scene yet");
    world.AddToBuild("scenes/Demo.scene", BuildDemoScene);
}
