// Opening and closing the play screen on big square boards (25, 50 and 100 cells a side): the
// Play scene built by the game's own scene code, its first frames, then its unload. Budget: a
// 100 x 100 board opens and closes in under 50 ms together, and the cost grows with the cells.
// Each repetition is one open and close; the aggregates give its median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/World.h"
#include "model/LevelsController.h"
#include "play/board/GameplayController.h"
#include "tests/support/BootScene.h"

namespace {

// The catalogue (one random puzzle of the given side) and the Play scene's builder on the tests'
// game harness.
class BoardFixture {
public:
    explicit BoardFixture(int side) : game_("board-bench", side, 7) { game_.Step(); }

    // Loads the play screen on the puzzle (the scene the loader's switch loads, without the
    // loader's fades) and runs frames until the board is built and every cell has started.
    void Open() {
        auto* catalogue = LevelsController::Instance();
        catalogue->currentLevel = catalogue->GetLevelInfo("big");
        game_.world().scenes().LoadSceneAsync("Play");
        game_.Step(3);
    }
    // Unloads the play screen as a scene switch does, in one frame.
    void Close() {
        game_.world().scenes().UnloadSceneAsync("Play");
        game_.Step();
    }
    bool opened() const { return GameplayController::Instance != nullptr; }

private:
    gmtest::BigPuzzleGame game_;
};

double P99(const std::vector<double>& v) {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    const auto rank = static_cast<size_t>(0.99 * static_cast<double>(s.size() - 1) + 0.5);
    return s[std::min(rank, s.size() - 1)];
}

void BM_OpenAndCloseBoard(benchmark::State& state) {
    BoardFixture fixture(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double openMs = 0, closeMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        fixture.Open();
        const auto t1 = Clock::now();
        if (!fixture.opened()) state.SkipWithError("the play screen did not open");
        fixture.Close();
        const auto t2 = Clock::now();
        openMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        closeMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["open_ms"] = openMs;
    state.counters["close_ms"] = closeMs;
    state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
}
BENCHMARK(BM_OpenAndCloseBoard)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
