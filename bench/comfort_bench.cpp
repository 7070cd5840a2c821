// Costs of play comfort: one frame of logic of a zoomed board being panned (a 50 x 50 board at
// its largest zoom, budget 1 ms at the 99th percentile), and the contradiction check of one line
// of 50 cells (budget 10 microseconds). Each reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSamples.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "model/LineCheck.h"
#include "play/board/GameplayController.h"
#include "play/comfort/ZoomController.h"
#include "tests/support/BootScene.h"

namespace {

using gmbench::Samples;

// One frame of panning a zoomed board: the middle button moves a few pixels and the frame's
// logic runs (the board and both clue strips follow). At an edge the pan turns back.
void BM_ZoomedPanFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    gmtest::BigPuzzleGame game("comfort-bench", n, 11);
    GameplayController* controller = gmtest::OpenPlay(game, "big", 3);
    if (!controller) {
        state.SkipWithError("the play screen did not open");
        return;
    }
    game.Step();
    ZoomController* zoom = ZoomController::Instance;
    zoom->ZoomAt(zoom->MaxZoom(), gmtest::CellPoint(*controller, n / 2, n / 2));
    game.Step();
    const engine::Vector2 start = gmtest::CellPoint(*controller, n / 2, n / 2);
    game.events().PointerDown(-4, start, engine::PointerButton::Middle);
    game.Step();
    Samples samples(state);
    engine::Vector2 p = start;
    engine::Vector2 step{7, 5};
    int k = 0;
    for (auto _ : state) {
        if (++k % 120 == 0) step = step * -1.0f;
        p = p + step;
        samples.Time([&] {
            game.events().PointerMove(-4, p);
            game.Step();
        });
    }
    game.events().PointerUp(-4, p);
}
BENCHMARK(BM_ZoomedPanFrame)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The contradiction check of one line of 50 cells with 12 runs, a third of it marked.
void BM_LineCheck(benchmark::State& state) {
    const std::vector<int> clue = {3, 1, 4, 2, 2, 5, 1, 3, 2, 1, 4, 2};
    std::string line(50, '0');
    engine::Random::Seed(5);
    for (char& c : line) {
        const int r = engine::Random::Range(0, 6);
        c = r == 0 ? '1' : r == 1 ? '2' : '0';
    }
    Samples samples(state);
    for (auto _ : state) samples.Time([&] { benchmark::DoNotOptimize(LineFits(clue, line)); });
}
BENCHMARK(BM_LineCheck)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
