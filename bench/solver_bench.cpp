// Solver budgets: proving every puzzle of the catalogue fair must take well under a second; an
// explained next step on a 50 x 50 board answers within 5 ms (99th percentile).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSamples.h"
#include "engine/plist/Plist.h"
#include "model/solver/Explain.h"
#include "model/solver/Generator.h"
#include "model/solver/Solver.h"

namespace {

namespace fs = std::filesystem;
using engine::plist::Node;

struct Picture {
    int w = 0;
    int h = 0;
    // One character per cell, row after row, so a 30 x 30 picture holds 900 characters and the
    // cell in row r, column c is at r * w + c.
    std::string result;
};

// The built-in catalogue, read from its committed property lists.
const std::vector<Picture>& Catalogue() {
    // The static is filled on the first call and kept, so the files are read and parsed once
    // however often the benchmark function is run.
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> out;
        const char* env = std::getenv("GRIDMARK_ASSETS");
        // The environment variable, when set, replaces the assets folder of the source tree that
        // is fixed at compile time.
        const fs::path levels = fs::path(env ? env : GRIDMARK_SOURCE_DIR "/assets") / "Levels";
        const auto index = engine::plist::ReadFile(levels / "PacksLevels.plist");
        const Node packs = Node(index, "PacksLevels.plist").Key("packs");
        for (std::size_t p = 0; p < packs.Size(); ++p) {
            const Node list = packs.At(p).Key("levels");
            for (std::size_t i = 0; i < list.Size(); ++i) {
                const std::string name = list.At(i).String();
                const auto file = engine::plist::ReadFile(levels / "levels" / (name + ".plist"));
                const Node level(file, name);
                Picture pic;
                // The size is parsed as a real number and cut to a whole one, so a text such as
                // "15.0" gives 15; text that does not start with a number makes std::stod throw.
                pic.w = static_cast<int>(std::trunc(std::stod(level.Key("crossWidth").Text())));
                pic.h = static_cast<int>(std::trunc(std::stod(level.Key("crossHeight").Text())));
                const Node rows = level.Key("valueString");
                for (std::size_t r = 0; r < rows.Size(); ++r)
                    for (std::size_t k = 0; k < rows.At(r).Size(); ++k)
                        pic.result += rows.At(r).At(k).String();
                out.push_back(std::move(pic));
            }
        }
        return out;
    }();
    return pictures;
}

// 150 fair 30x30 pictures from a fixed seed: the largest catalogue the game plans for.
const std::vector<Picture>& BigCatalogue() {
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> out;
        std::mt19937 rng(150);
        // Draws random pictures with about 62 % of the cells '1' and keeps only those that solving
        // by lines completes. A rejected picture still advances the generator, so changing the
        // seed, the density or the test changes the whole set.
        while (out.size() < 150) {
            Picture pic{30, 30, {}};
            for (int c = 0; c < 900; ++c) pic.result += rng() % 100 < 62 ? '1' : '0';
            if (gridmark::solver::SolveByLines(gridmark::solver::CluesOf(30, 30, pic.result))
                    .complete)
                out.push_back(std::move(pic));
        }
        return out;
    }();
    return pictures;
}

// One iteration judges the whole set, so the reported time is for all the puzzles together. Both
// callers pass a finished list, which keeps loading and generating out of the timed loop.
void Prove(benchmark::State& state, const std::vector<Picture>& pictures) {
    for (auto _ : state) {
        int fair = 0;
        for (const Picture& p : pictures) fair += gridmark::solver::Judge(p.w, p.h, p.result).fair;
        benchmark::DoNotOptimize(fair);
        // A single puzzle not judged fair fails the run, so no time is reported for a set that
        // breaks the premise.
        if (fair != static_cast<int>(pictures.size())) state.SkipWithError("unfair puzzle");
    }
    state.counters["puzzles"] = static_cast<double>(pictures.size());
}

void BM_ProveBuiltInCatalogue(benchmark::State& state) {
    Prove(state, Catalogue());
}
void BM_Prove150Big30x30(benchmark::State& state) {
    Prove(state, BigCatalogue());
}

// Every board a player passes through while solving a 50 x 50 step by step, from blank to done:
// each explained from scratch, as the hint button does.
void BM_Explain50x50(benchmark::State& state) {
    using namespace gridmark::solver;
    SeededRandom random(5050);
    FieldStyle style;
    style.width = style.height = 50;
    const GeneratedPuzzle puzzle = GenerateLineSolvable(random, style, 3, 20);
    const Clues clues = CluesOf(50, 50, puzzle.result);
    std::vector<Grid> boards;
    Grid marks{50, 50, std::vector<Cell>(2500, Cell::Unknown)};
    while (!marks.IsComplete()) {
        // Stored before the step is applied: the first board is the blank one, the finished one is
        // never included, and the list cannot be empty, which the modulo below relies on.
        boards.push_back(marks);
        const Explanation e = ExplainNextStep(clues, marks);
        if (e.verdict != ExplainVerdict::Step) break;
        // The explanation names cells by flat index, 0 to 2499 here, not by row and column.
        for (int k : e.fills) marks.cells[static_cast<std::size_t>(k)] = Cell::Filled;
        for (int k : e.empties) marks.cells[static_cast<std::size_t>(k)] = Cell::Empty;
    }
    gmbench::Samples samples(state);
    std::size_t next = 0;
    for (auto _ : state) {
        samples.Time([&] {
            benchmark::DoNotOptimize(ExplainNextStep(clues, boards[next]));
        });
        // Each iteration times one board and the next takes the following one, wrapping at the
        // end, so the percentiles mix early, nearly blank boards with late, nearly full ones.
        next = (next + 1) % boards.size();
    }
    state.counters["boards"] = static_cast<double>(boards.size());
}

// Manual time goes with the Samples helper used in that loop; the two proving benchmarks have no
// such helper and keep the library's own clock.
BENCHMARK(BM_Explain50x50)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProveBuiltInCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prove150Big30x30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
