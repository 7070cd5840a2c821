// Opening and closing the play screen on big square boards (25, 50 and 100 cells a side): the
// Play scene built by the game's own scene code, its first frames, then its unload, each frame
// drawn at 1080 x 1920 on the offscreen software renderer as the window draws it. Budget: a
// 100 x 100 board opens and closes in under 50 ms together, and the cost grows with the cells.
// Each iteration is one open and close; it reports their median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchSamples.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "model/LevelsController.h"
#include "play/board/GameplayController.h"
#include "tests/support/BootScene.h"

namespace {

// The catalogue (one random puzzle of the given side) and the Play scene's builder on the tests'
// game harness, its frames drawn offscreen.
class BoardFixture {
public:
    explicit BoardFixture(int side) : game_("board-bench", side, 7) {
        engine::LaunchOptions o;
        o.headless = true;
        o.windowWidth = 1080;
        o.windowHeight = 1920;
        app_ = std::make_unique<engine::HeadlessApp>(game_.world(), o);
        Frames(1);
    }
    ~BoardFixture() { app_.reset(); }

    // Loads the play screen on the puzzle (the scene the loader's switch loads, without the
    // loader's fades) and runs frames until the board is built and every cell has started.
    void Open() {
        auto* catalogue = LevelsController::Instance();
        catalogue->currentLevel = catalogue->GetLevelInfo("big");
        game_.world().scenes().LoadSceneAsync("Play");
        Frames(3);
    }
    // Unloads the play screen as a scene switch does, in one frame.
    void Close() {
        game_.world().scenes().UnloadSceneAsync("Play");
        Frames(1);
    }
    bool opened() const { return GameplayController::Instance != nullptr; }

private:
    // Frames with their drawing, as the window shows them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app_->Step(1);
            benchmark::DoNotOptimize(app_->Capture());
        }
    }

    gmtest::BigPuzzleGame game_;
    std::unique_ptr<engine::HeadlessApp> app_;
};

// Each iteration is one open and close; median_us and p99_us (and their processor-time
// counterparts) are of the whole, open_median_ms and close_median_ms of its two halves.
void BM_OpenAndCloseBoard(benchmark::State& state) {
    BoardFixture fixture(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    std::vector<double> openMs, closeMs;
    {
        gmbench::Samples samples(state);
        for (auto _ : state) {
            samples.Time([&] {
                const auto t0 = Clock::now();
                fixture.Open();
                const auto t1 = Clock::now();
                if (!fixture.opened()) state.SkipWithError("the play screen did not open");
                fixture.Close();
                const auto t2 = Clock::now();
                openMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                closeMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            });
        }
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["open_median_ms"] = median(openMs);
    state.counters["close_median_ms"] = median(closeMs);
    state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
}
BENCHMARK(BM_OpenAndCloseBoard)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
