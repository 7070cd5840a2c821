// Picture-like random puzzles that line logic alone solves: smoothed and sometimes mirrored
// random fields, drawn from a seeded source so that the same seed always gives the same puzzle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/solver/Solver.h"

namespace gridmark::solver {

// A small deterministic random source (splitmix64): the same on every platform and compiler.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A whole number in [low, high].
    int Between(int low, int high);

private:
    std::uint64_t state_;
};

// How a field is drawn: its size, the share of filled cells in thousandths before smoothing,
// the smoothing passes (each sets a cell to the majority of its 3 x 3 neighbourhood) and the
// chance in percent of a left-right mirror.
struct FieldStyle {
    int width = 10;
    int height = 10;
    int fillPerMille = 580;
    int smoothing = 2;
    int mirrorPercent = 50;
};

// One field of `style` from `random`: a solution string, '1' filled and '0' empty.
std::string DrawField(SeededRandom& random, const FieldStyle& style);

struct GeneratedPuzzle {
    int width = 0;
    int height = 0;
    std::string result;
    int grade = 0;     // DifficultyGrade of the accepted field
    int attempts = 0;  // fields drawn before one was accepted
};

// Draws fields of `style` (new ones continue the same random stream, like the next seed) until
// one is line-solvable (so unique) at `targetGrade`; after `maxAttempts` fields it takes the
// line-solvable one whose grade came closest (earliest on a tie). A style that never gives a
// line-solvable field within the attempts falls back to a plain frame, which always is.
GeneratedPuzzle GenerateLineSolvable(SeededRandom& random, const FieldStyle& style, int targetGrade,
                                     int maxAttempts);

// What makes a field look like a picture rather than noise or a block.
struct Quality {
    int fillPerMille = 0;  // filled cells in thousandths of all
    int fullLines = 0;     // rows and columns filled from end to end
    // Side-by-side neighbours (across rows and down columns) that are alike, in thousandths of
    // all such pairs: noise is near 500, a checkerboard 0, a drawing of a few shapes near 1000.
    int smoothPerMille = 0;
};
Quality QualityOf(int width, int height, std::string_view picture);

// The rules every generated puzzle (and every daily one) passes.
inline constexpr int kMinFillPerMille = 350;
inline constexpr int kMaxFillPerMille = 650;
inline constexpr int kMaxFullLines = 2;
inline constexpr int kMinSmoothPerMille = 700;
bool PassesQuality(const Quality& quality);

// Sides of the puzzles GeneratePuzzle makes.
inline constexpr int kMinSide = 5;
inline constexpr int kMaxSide = 50;

// The puzzle of a size, grade and seed: line-solvable, passing the quality rules, and the same
// on every platform for the same four numbers. The grade is the closest to `targetGrade` found
// (a small board may not reach the hardest grades). Sides are clamped to kMinSide..kMaxSide and
// the grade to 1..5.
GeneratedPuzzle GeneratePuzzle(int width, int height, int targetGrade, std::uint64_t seed);

}  // namespace gridmark::solver
