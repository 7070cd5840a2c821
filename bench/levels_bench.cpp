// Costs of the level screen on big catalogues: one frame of the grid scrolled at fling speed
// (visibility check, binds, the frame's logic and its draw list) and opening the screen, each on
// 2,000 and on 20,000 puzzles so their growth shows, and binding one tile with a 30 x 30
// picture. Each reports the median and the 99th percentile of its samples; the fling also
// reports how many tiles it made against what one window and one row hold, and fails past it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "model/LevelsController.h"
#include "scenes/MainMenuScene.h"
#include "selection/LevelCell.h"
#include "selection/LevelCellsView.h"
#include "selection/ThemesController.h"

using org::velmora::gridmark::view::game::LevelCell;
using org::velmora::gridmark::view::game::LevelCellsView;

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

// Median and 99th percentile of `samples` (microseconds) as the benchmark's counters.
void Report(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

// A random puzzle 5 to 30 on a side; a third solved, a third started, the rest untouched.
LevelInfo RandomPuzzle(int k) {
    LevelInfo level;
    level.name = "p" + std::to_string(k);
    level.title = "level_" + level.name;
    level.isOpen = k % 5 != 0;
    level.w = engine::Random::Range(5, 31);
    level.h = engine::Random::Range(5, 31);
    for (int c = 0; c < level.w * level.h; ++c)
        level.result.push_back(engine::Random::Range(0, 2) ? '1' : '0');
    switch (k % 3) {
        case 0:
            level.progress = level.result;
            break;
        case 1:
            level.progress = level.result.substr(0, level.result.size() / 2) +
                             std::string(level.result.size() - level.result.size() / 2, '0');
            break;
        default:
            level.progress = std::string(level.result.size(), '0');
    }
    return level;
}

// A world with a catalogue of `count` generated puzzles and the level screen loaded.
class LevelsFixture {
public:
    explicit LevelsFixture(int count) {
        engine::Debug::SetEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("gm-levels-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Storage::SetDataFolder(dir_);
        engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
        engine::Platform::SetDevice(std::make_unique<engine::TestDevice>());
        engine::Platform::SetHaptics(std::make_unique<engine::RecordingHaptics>());
        world_ = std::make_unique<engine::World>();
        engine::Canvas::SetScreenSize(1080, 1920);
        world_->scenes().AddToBuild("scenes/Boot.scene", [count](engine::Scene& scene) {
            auto* catalogue =
                scene.CreateRoot("LevelsController")->AddComponent<LevelsController>();
            engine::Random::Seed(7);
            for (int p = 0; p * 100 < count; ++p) {
                auto pack = std::make_unique<PackInfo>();
                pack->name = "pack" + std::to_string(p);
                for (int k = p * 100; k < std::min(count, p * 100 + 100); ++k)
                    pack->AddLevel(RandomPuzzle(k));
                catalogue->packs.push_back(std::move(pack));
            }
            auto* themes = scene.CreateRoot("ThemesController")->AddComponent<ThemesController>();
            ThemeInfo theme;
            theme.Name = "light";
            themes->_themes.push_back(theme);
        });
        world_->scenes().AddToBuild("scenes/MainMenu.scene", &scenes::BuildMainMenuScene);
        world_->scenes().LoadScene("Boot");
        world_->scenes().ApplySceneRequests();
        world_->Tick(kFrame);
    }
    ~LevelsFixture() {
        world_.reset();
        engine::Platform::ResetForTests();
        std::filesystem::remove_all(dir_);
    }

    // Loads the level screen and runs its first frame.
    void OpenScreen() {
        world_->scenes().LoadScene("MainMenu");
        world_->scenes().ApplySceneRequests();
        world_->Tick(kFrame);
        grid_ = engine::World::FindObjectOfType<LevelCellsView>();
    }

    engine::World& world() { return *world_; }
    LevelCellsView* grid() const { return grid_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    LevelCellsView* grid_ = nullptr;
};

// One frame while the grid glides at 3,600 units a second, a quick fling: the frame's logic
// and the draw list of what it shows (budget: 1 millisecond at the 99th percentile).
void BM_GridFlingFrame(benchmark::State& state) {
    LevelsFixture fixture(static_cast<int>(state.range(0)));
    fixture.OpenScreen();
    LevelCellsView* grid = fixture.grid();
    engine::RectTransform* content = grid->_scrollRect->content;
    grid->_scrollRect->inertia = false;
    const float end = content->rect().height - grid->_scrollRect->rectTransform().rect().height;
    float y = 0;
    float step = 3600 * static_cast<float>(kFrame);
    std::vector<double> samples;
    engine::DrawList list;
    for (auto _ : state) {
        // Down to the end and back up, as a finger flings one way and then the other.
        if (y + step > end || y + step < 0) step = -step;
        y += step;
        const auto start = Clock::now();
        content->SetAnchoredPosition({0, y});
        fixture.world().Tick(kFrame);
        engine::BuildDrawList(list);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        benchmark::DoNotOptimize(list);
    }
    Report(state, samples);
    // Tiles made over the whole run against one window of rows plus one row.
    const auto size = grid->_scrollRect->rectTransform().rect().size();
    const float rowHeight = grid->CellSize().y + static_cast<float>(grid->Border());
    const int visibleRows = static_cast<int>(std::ceil(size.y / rowHeight)) + 1;
    state.counters["tiles_made"] = grid->CreatedCells();
    state.counters["window_plus_row"] = (visibleRows + 1) * grid->CountX();
    if (grid->CreatedCells() > (visibleRows + 1) * grid->CountX())
        state.SkipWithError(("made " + std::to_string(grid->CreatedCells()) + " tiles").c_str());
}
BENCHMARK(BM_GridFlingFrame)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// Binding one tile to a 30 x 30 puzzle in progress: title, size, state and a new picture
// (budget: 50 microseconds).
void BM_BindTile30(benchmark::State& state) {
    LevelsFixture fixture(1);
    LevelCell* cell = nullptr;
    {
        engine::World::Batch batch;
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        cell = engine::Instantiate<LevelCell>(&LevelCell::Prefab, canvas);
    }
    fixture.world().Tick(kFrame);
    engine::Random::Seed(3);
    LevelInfo level;
    level.name = "big";
    level.title = "level_big";
    level.isOpen = true;
    level.w = level.h = 30;
    for (int c = 0; c < 900; ++c) {
        level.result.push_back(engine::Random::Range(0, 2) ? '1' : '0');
        level.progress.push_back(c < 450 ? level.result.back() : '0');
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        cell->SetInfo(&level);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, samples);
}
BENCHMARK(BM_BindTile30)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// Opening the level screen: building the scene, one item per puzzle, the filters, the first
// binds and the first frame (budget on 20,000 puzzles: 100 milliseconds of logic).
void BM_OpenScreen(benchmark::State& state) {
    LevelsFixture fixture(static_cast<int>(state.range(0)));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        fixture.OpenScreen();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, samples);
    state.counters["puzzles"] = static_cast<double>(fixture.grid()->Cells().size());
}
BENCHMARK(BM_OpenScreen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
