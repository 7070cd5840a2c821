// Costs of play on a 40 x 40 and on the largest board, 100 x 100: one cell change with its redraw
// and clue recolouring, and one whole frame of logic of a finger dragging across the board.
// Besides the mean, each reports the median and the 99th percentile of single iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/SceneLoader.h"
#include "model/LevelsController.h"
#include "play/CenterPanel.h"
#include "play/GameplayController.h"
#include "scenes/LoaderScene.h"
#include "scenes/PlayScene.h"
#include "selection/ThemesController.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Times of single iterations, reported as the median and the 99th percentile in microseconds.
class Samples {
public:
    explicit Samples(benchmark::State& state) : state_(state) { times_.reserve(1 << 16); }
    ~Samples() {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        auto at = [&](double q) {
            return times_[std::min(times_.size() - 1, static_cast<std::size_t>(q * times_.size()))];
        };
        state_.counters["median_us"] = at(0.5);
        state_.counters["p99_us"] = at(0.99);
    }
    template <typename F>
    void Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        times_.push_back(us);
        state_.SetIterationTime(us / 1e6);
    }

private:
    benchmark::State& state_;
    std::vector<double> times_;
};

// A running play screen on a random kSize x kSize puzzle, in a world of its own on the tests'
// game harness (temporary data folder, platform doubles, world and event system).
class PlayFixture {
public:
    explicit PlayFixture(int size) : kSize(size), game_(Options()) {
        game_.AddScene("scenes/Boot.scene", [size](engine::Scene& scene) {
            const int kSize = size;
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
        game_.AddScene("scenes/Play.scene", &scenes::BuildPlayScene);
        game_.AddScene("scenes/Loader.scene", &scenes::BuildLoaderScene);
        game_.LoadScene("Boot");
        scenes::OpenPlayForLevel("big");
        // Through the loader's switch.
        using org::velmora::framework::scene::SceneLoader;
        for (int k = 0;
             k < 600 && (SceneLoader::IsSwitching() || world().scenes().GetSceneByName("Loader"));
             ++k)
            game_.Step();
        game_.Step(3);
        controller_ = GameplayController::Instance;
        // Touch control even on this board, so that the drag paints.
        controller_->SetControlJoystick(false);
        game_.Step();
    }

    GameplayController* controller() const { return controller_; }
    engine::World& world() { return game_.world(); }
    engine::EventSystem& events() { return game_.events(); }

    // Screen position of the centre of cell (i, j).
    engine::Vector2 CellPoint(int i, int j) const {
        const engine::Rect r = controller_->centerPanel->rt->worldRect();
        const float cell = r.width / kSize;
        return {r.x + (j + 0.5f) * cell, r.y + r.height - (i + 0.5f) * cell};
    }

    const int kSize;

private:
    static gmtest::GameHarness::Options Options() {
        gmtest::GameHarness::Options options;
        options.tag = "play-bench";
        return options;
    }

    gmtest::GameHarness game_;
    GameplayController* controller_ = nullptr;
};

// One real change: the record, a light vibration, the changed cell redrawn and the clues of its
// row and column recoloured (budget: 50 microseconds).
void BM_CellChange(benchmark::State& state) {
    PlayFixture fixture(static_cast<int>(state.range(0)));
    const int n = fixture.kSize;
    GameplayController* controller = fixture.controller();
    Samples samples(state);
    int k = 0;
    for (auto _ : state) {
        const int i = (k / n) % n, j = k % n;
        // Alternate values so that every call is a real change.
        samples.Time([&] {
            benchmark::DoNotOptimize(controller->ChangeValue(i, j, (k / (n * n)) % 2 ? 0 : 1));
        });
        ++k;
    }
}
BENCHMARK(BM_CellChange)->Arg(40)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a drag: the pointer moves to the next cell of a sweep along the rows, and the
// whole frame's logic runs (budget: 0.5 ms at 100 x 100). The touch starts on a filled cell, so
// it paints crosses; crosses never solve a puzzle, so every frame makes a real change until the
// sweep has crossed the whole board. Then, untimed, the touch ends, the board is cleared and a
// new sweep starts.
void BM_DragFrame(benchmark::State& state) {
    PlayFixture fixture(static_cast<int>(state.range(0)));
    const int n = fixture.kSize;
    Samples samples(state);
    auto press = [&] {
        LevelInfo* level = fixture.controller()->info;
        level->progress.assign(level->progress.size(), '0');
        level->SetProgressValue(0, 0, 1);
        fixture.controller()->RefreshView();
        fixture.events().PointerDown(0, fixture.CellPoint(0, 0));
        fixture.world().Tick(kFrame);
    };
    press();
    int k = 1;
    for (auto _ : state) {
        if (k == n * n) {
            state.PauseTiming();
            fixture.events().PointerUp(0, fixture.CellPoint(n - 1, n - 1));
            fixture.world().Tick(kFrame);
            press();
            k = 1;
            state.ResumeTiming();
        }
        const int i = k / n;
        const int j = i % 2 ? n - 1 - k % n : k % n;
        samples.Time([&] {
            fixture.events().PointerMove(0, fixture.CellPoint(i, j));
            fixture.world().Tick(kFrame);
        });
        ++k;
    }
    fixture.events().PointerUp(0, fixture.CellPoint(0, 0));
    fixture.world().Tick(kFrame);
}
BENCHMARK(BM_DragFrame)->Arg(40)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
