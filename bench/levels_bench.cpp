// Costs of the level screen on big catalogues: one frame of the grid scrolled at fling speed
// (visibility check, binds, the frame's logic, and its drawing on the offscreen software
// renderer as the window shows it), the fling's visibility check alone, and opening the screen,
// each on 2,000 and on 20,000 puzzles so their growth shows, and binding one tile with a 30 x 30
// picture. Each reports the median and the 99th percentile of its samples; the fling also reports
// how many tiles it made against what one window and one row hold, and fails past it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSamples.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "model/LevelsController.h"
#include "scenes/MainMenuScene.h"
#include "selection/grid/LevelCell.h"
#include "selection/grid/LevelCellsView.h"
#include "tests/support/BootScene.h"

using org::velmora::gridmark::view::game::LevelCell;
using org::velmora::gridmark::view::game::LevelCellsView;

namespace {

using gmbench::Samples;

// A random puzzle 5 to 30 on a side; a third solved, a third started, the rest untouched.
LevelInfo RandomPuzzle(int k) {
    LevelInfo level;
    level.name = "p";  // appended: GCC 12 warns (-Wrestrict) on "p" + a temporary
    level.name += std::to_string(k);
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

// A catalogue of `count` generated puzzles in packs of 100 on the tests' game harness, and the
// level screen in its build list.
class LevelsFixture {
public:
    explicit LevelsFixture(int count) : game_("levels-bench") {
        gmtest::AddBootScene(game_, [count](LevelsController& catalogue) {
            engine::Random::Seed(7);
            for (int p = 0; p * 100 < count; ++p) {
                auto pack = std::make_unique<PackInfo>();
                pack->name = "pack" + std::to_string(p);
                for (int k = p * 100; k < std::min(count, p * 100 + 100); ++k)
                    pack->AddLevel(RandomPuzzle(k));
                catalogue.packs.push_back(std::move(pack));
            }
        });
        game_.AddScene("scenes/MainMenu.scene", &scenes::BuildMainMenuScene);
        game_.LoadScene("Boot");
        game_.Step();
    }
    ~LevelsFixture() { app_.reset(); }

    // Draws the frames from now on through the offscreen software renderer, as the window does.
    void StartDrawing() {
        engine::LaunchOptions o;
        o.headless = true;
        o.windowWidth = 1080;
        o.windowHeight = 1920;
        app_ = std::make_unique<engine::HeadlessApp>(game_.world(), o);
        Frame();
    }
    // One frame with its drawing.
    void Frame() {
        app_->Step(1);
        benchmark::DoNotOptimize(app_->Capture());
    }

    // Loads the level screen and runs its first frame.
    void OpenScreen() {
        game_.LoadScene("MainMenu");
        game_.Step();
        grid_ = engine::World::FindObjectOfType<LevelCellsView>();
    }

    gmtest::GameHarness& game() { return game_; }
    LevelCellsView* grid() const { return grid_; }

private:
    gmtest::GameHarness game_;
    std::unique_ptr<engine::HeadlessApp> app_;
    LevelCellsView* grid_ = nullptr;
};

// The offsets of a quick fling at 3,600 units a second, down to the grid's end and back up, as
// a finger flings one way and then the other.
class Fling {
public:
    explicit Fling(const LevelCellsView& grid)
        : end_(grid._scrollRect->content->rect().height -
               grid._scrollRect->rectTransform().rect().height) {}
    float Next() {
        if (y_ + step_ > end_ || y_ + step_ < 0) step_ = -step_;
        y_ += step_;
        return y_;
    }

private:
    float end_;
    float y_ = 0;
    float step_ = 3600 * static_cast<float>(gmtest::GameHarness::kFrame);
};

// One frame while the grid glides at fling speed. With the second argument 1: the frame's logic
// and its drawing at 1080 x 1920 on the offscreen software renderer (budget: 0.3 milliseconds at
// the 99th percentile); with 0, the logic and the draw list only, no pixels. The screen first
// stays open until the puzzles' grades, worked out off the frame, are ready, as they are a
// moment after the screen opens.
void BM_GridFlingFrame(benchmark::State& state) {
    LevelsFixture fixture(static_cast<int>(state.range(0)));
    const bool draw = state.range(1) != 0;
    fixture.OpenScreen();
    LevelCellsView* grid = fixture.grid();
    grid->WaitForGrades();
    if (draw) fixture.StartDrawing();
    engine::RectTransform* content = grid->_scrollRect->content;
    grid->_scrollRect->inertia = false;
    Fling fling(*grid);
    engine::DrawList list;
    {
        Samples samples(state);
        for (auto _ : state) {
            const float y = fling.Next();
            samples.Time([&] {
                content->SetAnchoredPosition({0, y});
                if (draw) {
                    fixture.Frame();
                } else {
                    fixture.game().Step();
                    engine::BuildDrawList(list);
                }
            });
            benchmark::DoNotOptimize(list);
        }
    }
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
    ->ArgNames({"puzzles", "draw"})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// The visibility check alone at fling speed, binds and returns included: it looks at the rows
// near the window and the tiles bound before, so it costs the same at any catalogue size. The
// grades are ready, as in the frame above.
void BM_GridFlingCheck(benchmark::State& state) {
    LevelsFixture fixture(static_cast<int>(state.range(0)));
    fixture.OpenScreen();
    LevelCellsView* grid = fixture.grid();
    grid->WaitForGrades();
    Fling fling(*grid);
    {
        Samples samples(state);
        for (auto _ : state) {
            grid->_scrollRect->content->SetAnchoredPosition({0, fling.Next()});
            samples.Time([&] { grid->CheckCellsVisible(); });
        }
    }
    state.counters["puzzles"] = static_cast<double>(grid->Cells().size());
}
BENCHMARK(BM_GridFlingCheck)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000);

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
    fixture.game().Step();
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
    Samples samples(state);
    for (auto _ : state) samples.Time([&] { cell->SetInfo(&level); });
}
BENCHMARK(BM_BindTile30)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// Opening the level screen: building the scene, one item per puzzle, the filters, the first
// binds and the first frame (budget on 20,000 puzzles: 100 milliseconds of logic).
void BM_OpenScreen(benchmark::State& state) {
    LevelsFixture fixture(static_cast<int>(state.range(0)));
    {
        Samples samples(state);
        for (auto _ : state) samples.Time([&] { fixture.OpenScreen(); });
    }
    state.counters["puzzles"] = static_cast<double>(fixture.grid()->Cells().size());
}
BENCHMARK(BM_OpenScreen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
