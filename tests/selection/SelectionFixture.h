// Level-screen tests: the framework fixture with a temporary data folder (the catalogue saves
// there), a 1080 x 1920 canvas, a "Play" scene to switch to, and a small catalogue builder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "framework/scene/SceneLoader.h"
#include "model/LevelsController.h"
#include "scenes/LoaderScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestCatalogue.h"

namespace gmtest {

class SelectionFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Canvas::SetScreenSize(1080, 1920);
        world.scenes().AddToBuild("scenes/Play.scene", [](engine::Scene&) {});
        world.scenes().AddToBuild("scenes/Loader.scene", &scenes::BuildLoaderScene);
        org::velmora::framework::scene::SceneLoader::ResetStatics();
    }
    void TearDown() override {
        for (auto* c : engine::World::FindObjectsOfType<LevelsController>())
            engine::Destroy(c->gameObject());
        Step(1);
        GameFixture::TearDown();
    }

    // A live catalogue of one pack "p" holding `puzzles` in order (MakeTestPack).
    LevelsController* MakeCatalogue(const std::vector<TestPuzzle>& puzzles) {
        engine::World::Batch batch;
        auto* catalogue = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        catalogue->packs.push_back(MakeTestPack("p", puzzles));
        return catalogue;
    }

    // The name of the active scene after the requests of this frame were applied.
    // The active scene once a switch the loader runs has finished.
    std::string ActiveScene() {
        for (int i = 0; i < 300 && org::velmora::framework::scene::SceneLoader::IsSwitching(); ++i)
            Step(1);
        world.scenes().ApplySceneRequests();
        auto* scene = world.scenes().GetActiveScene();
        return scene ? scene->name() : "";
    }

    // The harness's data folder, where the catalogue saves.
    const std::filesystem::path& dataDir = dataFolder;
};

}  // namespace gmtest
