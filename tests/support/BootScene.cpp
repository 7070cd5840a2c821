// The boot scene, the play and loader scenes, and the way onto the play screen for game tests.
#include "tests/support/BootScene.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/SceneLoader.h"
#include "model/Clues.h"
#include "model/LevelsController.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "scenes/LoaderScene.h"
#include "scenes/PlayScene.h"
#include "selection/themes/ThemesController.h"

namespace gmtest {

// Registers the scenes a game test needs and drives the world until a puzzle is open. The boot
// scene supplies the catalogue and themes, so it has to be loaded before a puzzle is opened by
// name; the loader then switches to the play scene while frames are stepped. Scene builders keep
// their own copies of puzzles and themes, because they run after the registering call has
// returned.
ThemeInfo TestTheme() {
    ThemeInfo theme;
    theme.Name = "light";
    theme.ColorTextDone = kDoneColour;
    theme.ColorTextNotDone = kNotDoneColour;
    return theme;
}

std::string RandomPicture(int w, int h, int seed) {
    engine::Random::Seed(static_cast<std::uint32_t>(seed));
    std::string picture;
    picture.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // One character per cell, w * h in all; a draw of 0 leaves the cell empty and other draws fill
    // it.
    for (int k = 0; k < w * h; ++k) picture.push_back(engine::Random::Range(0, 3) ? '1' : '0');
    return picture;
}

void AddBootScene(GameHarness& game, std::vector<TestPuzzle> puzzles,
                  std::vector<ThemeInfo> themes) {
    // The pack is made inside the callback, so each build of the scene gets a new one.
    AddBootScene(
        game,
        [puzzles = std::move(puzzles)](LevelsController& catalogue) {
            catalogue.packs.push_back(MakeTestPack("test", puzzles));
        },
        std::move(themes));
}

void AddBootScene(GameHarness& game, std::function<void(LevelsController&)> fill,
                  std::vector<ThemeInfo> themes) {
    game.AddScene("scenes/Boot.scene", [fill = std::move(fill),
                                        themes = std::move(themes)](engine::Scene& scene) {
        fill(*scene.CreateRoot("LevelsController")->AddComponent<LevelsController>());
        scene.CreateRoot("ThemesController")->AddComponent<ThemesController>()->_themes = themes;
    });
}

void AddPlayScenes(GameHarness& game) {
    game.AddScene("scenes/Play.scene", &scenes::BuildPlayScene);
    game.AddScene("scenes/Loader.scene", &scenes::BuildLoaderScene);
}

void UntilSwitched(GameHarness& game, int limit) {
    using org::velmora::framework::scene::SceneLoader;
    // Waits for both signs, the end of the switch and the Loader scene's removal. Reaching the
    // limit is not reported; 600 frames are 10 seconds at 60 a second.
    for (int k = 0; k < limit &&
                    (SceneLoader::IsSwitching() || game.world().scenes().GetSceneByName("Loader"));
         ++k)
        game.Step();
}

GameplayController* OpenPlay(GameHarness& game, std::string_view name, int settle) {
    if (!scenes::OpenPlayForLevel(name)) return nullptr;
    UntilSwitched(game);
    game.Step(settle);
    return GameplayController::Instance;
}

engine::Vector2 CellPoint(const GameplayController& play, int i, int j) {
    const engine::Rect r = play.centerPanel->rt->worldRect();
    const float cell = r.width / static_cast<float>(play.info->w);
    // Rows count down while screen y grows upwards, so y is measured from the top edge. On a 300 x
    // 300 board at (100, 200) with w = 3, cell (0, 2) is centred at (350, 450).
    return {r.x + (static_cast<float>(j) + 0.5f) * cell,
            r.y + r.height - (static_cast<float>(i) + 0.5f) * cell};
}

BigPuzzleGame::BigPuzzleGame(std::string tag, int side, int seed)
    : GameHarness(std::move(tag)), side(side) {
    AddBootScene(*this, {{"big", side, side, RandomPicture(side, side, seed)}});
    AddPlayScenes(*this);
    LoadScene("Boot");
}

StartSizing SizeAtStart(LevelInfo& level, engine::Vector2 canvas) {
    engine::GameObject* object = engine::GameObject::Create("Sizing");
    auto* sizing = object->AddComponent<GameplayController>();
    // Disabled before it is given the level, as only its sizing is wanted here.
    sizing->SetEnabled(false);
    sizing->info = &level;
    RowClues(level, sizing->maxLeft);
    ColumnClues(level, sizing->maxTop);
    // As the controller takes its space from the canvas, less its margin.
    sizing->size = {0, 0, canvas.x - 50, canvas.y - 50};
    // Braces evaluate left to right, so both maxima are read after FreshRectSize has run, and
    // copied before the object is destroyed.
    const StartSizing result{sizing->FreshRectSize(), sizing->maxLeft, sizing->maxTop};
    engine::World::Destroy(object);
    return result;
}

}  // namespace gmtest
