// Picture-like random puzzles that line logic alone solves: smoothed and sometimes mirrored
// random fields, drawn from a seeded source so that the same seed always gives the same puzzle.
#pragma once

#include <cstdint>
#include <string>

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
GeneratedPuzzle GenerateLineSolvable(SeededRandom& random, const FieldStyle& style,
                                     int targetGrade, int maxAttempts);

}  // namespace gridmark::solver
