// Daily puzzle, new puzzle and grade budgets: one day's puzzle is drawn and proven in under
// 50 ms, a new puzzle in under 50 ms at 30 x 30 and under 500 ms at 50 x 50, and the grades of
// the built-in catalogue cost the level screen no noticeable time.
// Each reports the median and the 99th percentile of single iterations in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/solver/Generator.h"
#include "model/solver/Solver.h"

namespace {

class Samples {
public:
    explicit Samples(benchmark::State& state) : state_(state) {}
    ~Samples() {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        auto at = [&](double q) {
            return times_[std::min(times_.size() - 1, static_cast<std::size_t>(q * times_.size()))];
        };
        state_.counters["median_ms"] = at(0.5);
        state_.counters["p99_ms"] = at(0.99);
        state_.counters["max_ms"] = times_.back();
    }
    template <typename F>
    void Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        times_.push_back(ms);
        state_.SetIterationTime(ms / 1e3);
    }

private:
    benchmark::State& state_;
    std::vector<double> times_;
};

// One day after another from 2027-01-01, so every weekday's style is in the sample.
void BM_DailyPuzzleOneDay(benchmark::State& state) {
    Samples samples(state);
    int day = calendar::DayNumber({2027, 1, 1});
    for (auto _ : state) {
        samples.Time([&] { benchmark::DoNotOptimize(DailyPuzzle::Generate(day++)); });
    }
}
BENCHMARK(BM_DailyPuzzleOneDay)->UseManualTime()->Iterations(730)->Unit(benchmark::kMillisecond);

// The grade of a 20 x 20 daily puzzle from its picture, as a tile asks for it.
void BM_GradeOne20x20(benchmark::State& state) {
    LevelInfo level = DailyPuzzle::Generate(calendar::DayNumber({2027, 1, 3}));  // a Sunday
    Samples samples(state);
    for (auto _ : state) {
        samples.Time([&] {
            const auto clues = gridmark::solver::CluesOf(level.w, level.h, level.result);
            benchmark::DoNotOptimize(
                gridmark::solver::DifficultyGrade(gridmark::solver::SolveByLines(clues), clues));
        });
    }
}
BENCHMARK(BM_GradeOne20x20)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

// "New puzzle" at a size: every grade in turn, a fresh seed each time, as players press Play.
void GenerateAtSize(benchmark::State& state, int side) {
    Samples samples(state);
    std::uint64_t k = 0;
    for (auto _ : state) {
        const int grade = 1 + static_cast<int>(k % 5);
        const std::uint64_t seed = k++ * 2654435761u;
        samples.Time([&] {
            benchmark::DoNotOptimize(gridmark::solver::GeneratePuzzle(side, side, grade, seed));
        });
    }
}
void BM_GeneratePuzzle30x30(benchmark::State& state) { GenerateAtSize(state, 30); }
void BM_GeneratePuzzle50x50(benchmark::State& state) { GenerateAtSize(state, 50); }
BENCHMARK(BM_GeneratePuzzle30x30)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratePuzzle50x50)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
