// Costs of play on a 40 x 40 and on the largest board, 100 x 100: one cell change with its redraw
// and clue recolouring, and one whole frame of logic of a finger dragging across the board; and on
// a 50 x 50, a mouse drag held to its row whose pointer jumps cells between frames.
// Besides the mean, each reports the median and the 99th percentile of single iterations.
#include <benchmark/benchmark.h>

#include "bench/BenchSamples.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "model/LevelInfo.h"
#include "play/board/GameplayController.h"
#include "tests/support/BootScene.h"

namespace {

using gmbench::Samples;

// A running play screen on a random n x n puzzle in touch control (so that a drag paints even on
// a board this size), on the tests' game harness (temporary data folder, platform doubles, world
// and event system).
class PlayFixture {
public:
    explicit PlayFixture(int n) : game("play-bench", n, 11) {
        controller = gmtest::OpenPlay(game, "big", 3);
        if (!controller) return;
        controller->SetControlJoystick(false);
        game.Step();
    }
    engine::Vector2 CellPoint(int i, int j) const { return gmtest::CellPoint(*controller, i, j); }

    gmtest::BigPuzzleGame game;
    GameplayController* controller = nullptr;
};

// One real change: the record, a light vibration, the changed cell redrawn and the clues of its
// row and column recoloured (budget: 50 microseconds).
void BM_CellChange(benchmark::State& state) {
    PlayFixture fixture(static_cast<int>(state.range(0)));
    if (!fixture.controller) return state.SkipWithError("the play screen did not open");
    const int n = fixture.game.side;
    GameplayController* controller = fixture.controller;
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
    if (!fixture.controller) return state.SkipWithError("the play screen did not open");
    const int n = fixture.game.side;
    Samples samples(state);
    auto press = [&] {
        LevelInfo* level = fixture.controller->info;
        level->progress.assign(level->progress.size(), '0');
        level->SetProgressValue(0, 0, 1);
        fixture.controller->RefreshView();
        fixture.game.events().PointerDown(0, fixture.CellPoint(0, 0));
        fixture.game.Step();
    };
    press();
    int k = 1;
    for (auto _ : state) {
        if (k == n * n) {
            state.PauseTiming();
            fixture.game.events().PointerUp(0, fixture.CellPoint(n - 1, n - 1));
            fixture.game.Step();
            press();
            k = 1;
            state.ResumeTiming();
        }
        const int i = k / n;
        const int j = i % 2 ? n - 1 - k % n : k % n;
        samples.Time([&] {
            fixture.game.events().PointerMove(0, fixture.CellPoint(i, j));
            fixture.game.Step();
        });
        ++k;
    }
    fixture.game.events().PointerUp(0, fixture.CellPoint(0, 0));
    fixture.game.Step();
}
BENCHMARK(BM_DragFrame)->Arg(40)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a mouse drag with the right button along the rows of an n x n board: the stroke
// locks to its row while the pointer wobbles up and down by 0.4 of a cell, and each frame the
// pointer jumps `step` cells, so the line walk crosses every cell between the samples (budget:
// the walk and the lock add at most 20 microseconds to BM_DragFrame's 99th percentile at 50 x
// 50 for one cell a frame). Crosses never solve a puzzle; each row starts a new stroke, untimed.
void BM_MouseDragFrame(benchmark::State& state) {
    PlayFixture fixture(static_cast<int>(state.range(0)));
    if (!fixture.controller) return state.SkipWithError("the play screen did not open");
    const int n = fixture.game.side;
    const int step = static_cast<int>(state.range(1));
    auto& events = fixture.game.events();
    const float cell = fixture.CellPoint(0, 1).x - fixture.CellPoint(0, 0).x;
    Samples samples(state);
    int row = 0, j = 0;
    auto press = [&] {
        if (row == 0) {
            LevelInfo* level = fixture.controller->info;
            level->progress.assign(level->progress.size(), '0');
            fixture.controller->RefreshView();
        }
        events.PointerDown(-3, fixture.CellPoint(row, 0), engine::PointerButton::Right);
        fixture.game.Step();
        j = 0;
    };
    press();
    int frame = 0;
    for (auto _ : state) {
        if (j + step >= n) {
            state.PauseTiming();
            events.PointerUp(-3, fixture.CellPoint(row, n - 1));
            fixture.game.Step();
            row = (row + 1) % n;
            press();
            state.ResumeTiming();
        }
        j += step;
        engine::Vector2 at = fixture.CellPoint(row, j);
        at.y += (frame++ % 2 ? 0.4f : -0.4f) * cell;
        samples.Time([&] {
            events.PointerMove(-3, at);
            fixture.game.Step();
        });
    }
    events.PointerUp(-3, fixture.CellPoint(row, 0));
    fixture.game.Step();
}
BENCHMARK(BM_MouseDragFrame)
    ->Args({50, 1})
    ->Args({50, 5})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
