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

namespace gmtest {

// One puzzle of a test catalogue: side lengths, solution, marks, open flag.
struct PuzzleSketch {
    std::string name;
    int w = 2;
    int h = 2;
    std::string result = "1001";
    std::string progress = "0000";
    bool isOpen = true;
};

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

    // A live catalogue of one pack holding `puzzles` in order; the pack is open when all of
    // them are (an open pack opens every puzzle it holds).
    LevelsController* MakeCatalogue(const std::vector<PuzzleSketch>& puzzles) {
        engine::World::Batch batch;
        auto* catalogue = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        auto pack = std::make_unique<PackInfo>();
        pack->name = "p";
        pack->isOpen = true;
        for (const PuzzleSketch& puzzle : puzzles) {
            LevelInfo level;
            level.name = puzzle.name;
            level.title = "level_" + puzzle.name;
            level.isOpen = puzzle.isOpen;
            level.w = puzzle.w;
            level.h = puzzle.h;
            level.result = puzzle.result;
            level.progress = puzzle.progress;
            pack->isOpen = pack->isOpen && puzzle.isOpen;
            pack->AddLevel(std::move(level));
        }
        catalogue->packs.push_back(std::move(pack));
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
