// Costs of play on the largest board, 40 x 40: one cell change with its redraw and clue
// recolouring, and one whole frame of a finger dragging across the board.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "model/LevelsController.h"
#include "play/CenterPanel.h"
#include "play/GameplayController.h"
#include "scenes/PlayScene.h"
#include "selection/ThemesController.h"

namespace {

constexpr int kSize = 40;
constexpr double kFrame = 1.0 / 60;

// A running play screen on a random 40 x 40 puzzle, in a world of its own.
class PlayFixture {
public:
    PlayFixture() {
        engine::Debug::SetEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("gm-play-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Storage::SetDataFolder(dir_);
        engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
        engine::Platform::SetDevice(std::make_unique<engine::TestDevice>());
        engine::Platform::SetHaptics(std::make_unique<engine::RecordingHaptics>());
        world_ = std::make_unique<engine::World>();
        events_ = std::make_unique<engine::EventSystem>(*world_);
        engine::Canvas::SetScreenSize(1080, 1920);
        world_->scenes().AddToBuild("scenes/Boot.scene", [](engine::Scene& scene) {
            auto* catalogue =
                scene.CreateRoot("LevelsController")->AddComponent<LevelsController>();
            auto pack = std::make_unique<PackInfo>();
            pack->name = "bench";
            pack->isOpen = true;
            LevelInfo level;
            level.name = "big";
            level.w = kSize;
            level.h = kSize;
            engine::Random::Seed(11);
            for (int k = 0; k < kSize * kSize; ++k)
                level.result.push_back(engine::Random::Range(0, 3) ? '1' : '0');
            pack->AddLevel(std::move(level));
            catalogue->packs.push_back(std::move(pack));
            auto* themes = scene.CreateRoot("ThemesController")->AddComponent<ThemesController>();
            ThemeInfo theme;
            theme.Name = "light";
            theme.ColorTextDone = {0, 0.6f, 0, 1};
            theme.ColorTextNotDone = {0.2f, 0.2f, 0.2f, 1};
            themes->_themes.push_back(theme);
        });
        world_->scenes().AddToBuild("scenes/Play.scene", &scenes::BuildPlayScene);
        world_->scenes().LoadScene("Boot");
        world_->scenes().ApplySceneRequests();
        scenes::OpenPlayForLevel("big");
        for (int k = 0; k < 3; ++k) world_->Tick(kFrame);
        controller_ = GameplayController::Instance;
        // Touch control even on this board, so that the drag paints.
        controller_->SetControlJoystick(false);
        world_->Tick(kFrame);
    }
    ~PlayFixture() {
        events_.reset();
        world_.reset();
        engine::Platform::ResetForTests();
        std::filesystem::remove_all(dir_);
    }

    GameplayController* controller() const { return controller_; }
    engine::World& world() { return *world_; }
    engine::EventSystem& events() { return *events_; }

    // Screen position of the centre of cell (i, j).
    engine::Vector2 CellPoint(int i, int j) const {
        const engine::Rect r = controller_->centerPanel->rt->worldRect();
        const float cell = r.width / kSize;
        return {r.x + (j + 0.5f) * cell, r.y + r.height - (i + 0.5f) * cell};
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::EventSystem> events_;
    GameplayController* controller_ = nullptr;
};

// One real change: the record, a light vibration, every cell redrawn, both clue panels
// recoloured (budget: 50 microseconds).
void BM_CellChange(benchmark::State& state) {
    PlayFixture fixture;
    GameplayController* controller = fixture.controller();
    int k = 0;
    for (auto _ : state) {
        const int i = (k / kSize) % kSize, j = k % kSize;
        // Alternate values so that every call is a real change.
        benchmark::DoNotOptimize(controller->ChangeValue(i, j, (k / (kSize * kSize)) % 2 ? 0 : 1));
        ++k;
    }
}
BENCHMARK(BM_CellChange)->Unit(benchmark::kMicrosecond);

// One frame of a drag: the pointer moves to the next cell of a sweep across the board, and the
// whole frame runs (budget: 1 millisecond).
void BM_DragFrame(benchmark::State& state) {
    PlayFixture fixture;
    fixture.events().PointerDown(0, fixture.CellPoint(0, 0));
    fixture.world().Tick(kFrame);
    int k = 0;
    for (auto _ : state) {
        const int i = (k / kSize) % kSize;
        const int j = (k / kSize) % 2 ? kSize - 1 - k % kSize : k % kSize;
        fixture.events().PointerMove(0, fixture.CellPoint(i, j));
        fixture.world().Tick(kFrame);
        ++k;
    }
    fixture.events().PointerUp(0, fixture.CellPoint(0, 0));
    fixture.world().Tick(kFrame);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
