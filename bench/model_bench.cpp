// Costs of the puzzle record and clue computation on the largest board, 40 x 40.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Random.h"
#include "model/Clues.h"
#include "model/LevelInfo.h"

namespace {

constexpr int kSize = 40;

// A 40 x 40 puzzle with a random picture and a half-marked board.
LevelInfo BigLevel() {
    engine::Random::Seed(7);
    LevelInfo level;
    level.name = "bench";
    level.w = kSize;
    level.h = kSize;
    for (int k = 0; k < kSize * kSize; ++k) {
        level.result.push_back(engine::Random::Range(0, 2) ? '1' : '0');
        level.progress.push_back(static_cast<char>('0' + engine::Random::Range(0, 3)));
    }
    return level;
}

void BM_SetProgressValue(benchmark::State& state) {
    LevelInfo level = BigLevel();
    int k = 0;
    for (auto _ : state) {
        const int i = (k / kSize) % kSize, j = k % kSize;
        benchmark::DoNotOptimize(level.SetProgressValue(i, j, (k / 7) % 3));
        ++k;
    }
}
BENCHMARK(BM_SetProgressValue);

void BM_IsDoneSolved(benchmark::State& state) {
    LevelInfo level = BigLevel();
    level.progress = level.result;  // worst case: the whole string is walked
    for (auto _ : state) benchmark::DoNotOptimize(level.IsDone());
}
BENCHMARK(BM_IsDoneSolved);

void BM_StateLinesRefresh(benchmark::State& state) {
    // What both clue panels compute on one board change.
    const LevelInfo level = BigLevel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RowStateLines(level.result, kSize, kSize, false));
        benchmark::DoNotOptimize(RowStateLines(level.progress, kSize, kSize, true));
        benchmark::DoNotOptimize(ColumnStateLines(level.result, kSize, kSize, false));
        benchmark::DoNotOptimize(ColumnStateLines(level.progress, kSize, kSize, true));
    }
}
BENCHMARK(BM_StateLinesRefresh)->Unit(benchmark::kMicrosecond);

void BM_BoardClues(benchmark::State& state) {
    const LevelInfo level = BigLevel();
    for (auto _ : state) {
        int maxLeft = 0, maxTop = 0;
        benchmark::DoNotOptimize(RowClues(level, maxLeft));
        benchmark::DoNotOptimize(ColumnClues(level, maxTop));
    }
}
BENCHMARK(BM_BoardClues)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
