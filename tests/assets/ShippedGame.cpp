// Boots the shipped game the way a start does, on the harness's doubles.
#include "tests/assets/ShippedGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Storage.h"
#include "framework/scene/SceneLoader.h"
#include "model/LevelsController.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "tests/assets/LanguageFiles.h"

namespace gmtest {

namespace {

// Builds the harness with a stored language choice, points storage at the source assets, registers
// the scenes and runs the first one for a frame. From there the open methods load a further scene
// and step until it has settled, and ForEachObject walks whatever is loaded at that moment. The
// preference goes in through the harness options, so it is there before the first scene loads.
GameHarness::Options OptionsFor(int width, int height, std::string language) {
    GameHarness::Options o;
    o.tag = "content";
    o.screenWidth = width;
    o.screenHeight = height;
    o.preferences["CurrentLanguage"] = std::move(language);
    return o;
}

void Walk(engine::GameObject& o, const std::function<void(engine::GameObject&)>& fn) {
    fn(o);
    for (int i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), fn);
}

}  // namespace

ShippedGame::ShippedGame(int width, int height, std::string language)
    : harness_(OptionsFor(width, height, std::move(language))) {
    // Set before the scenes are registered and loaded, so that what they read comes from the
    // source tree.
    engine::Storage::SetContentFolder(SourceAssets());
    RegisterGameScenes(world());
    world().scenes().LoadScene(0);
    world().scenes().ApplySceneRequests();
    Step(1);
}

void ShippedGame::OpenLevelScreen() {
    harness_.LoadScene("MainMenu");
    Step(30);
}

bool ShippedGame::OpenPlay(std::string_view level) {
    if (!scenes::OpenPlayForLevel(level)) return false;
    using org::velmora::framework::scene::SceneLoader;
    // Waits until the switch is over and the Loader scene is gone; the limit of 300 frames turns a
    // switch that hangs into a failed result.
    for (int k = 0;
         k < 300 && (SceneLoader::IsSwitching() || world().scenes().GetSceneByName("Loader")); ++k)
        Step(1);
    Step(30);
    return world().scenes().GetSceneByName("Play") != nullptr;
}

std::string ShippedGame::BiggestPuzzle() {
    std::string name;
    int cells = 0;
    if (auto* catalogue = LevelsController::Instance())
        for (const auto& pack : catalogue->packs)
            for (const auto& level : pack->levels)
                if (level->w * level->h > cells) {
                    cells = level->w * level->h;
                    name = level->name;
                }
    return name;
}

void ShippedGame::ForEachObject(const std::function<void(engine::GameObject&)>& fn) const {
    auto& scenes = const_cast<GameHarness&>(harness_).world().scenes();
    for (int s = 0; s < scenes.sceneCount(); ++s) {
        engine::Scene* scene = scenes.GetSceneAt(s);
        for (int r = 0; r < scene->rootCount(); ++r) Walk(*scene->GetRoot(r), fn);
    }
    // Kept objects live in a scene outside the indexed ones, so they need their own walk.
    engine::Scene& kept = scenes.persistentScene();
    for (int r = 0; r < kept.rootCount(); ++r) Walk(*kept.GetRoot(r), fn);
}

}  // namespace gmtest
