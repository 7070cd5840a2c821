// Grades cached by puzzle name and size: a puzzle's solution never changes during a run.
#include "model/PuzzleGrade.h"

#include <string>
#include <unordered_map>

#include "model/LevelInfo.h"
#include "model/solver/LineSolver.h"
#include "model/solver/Solver.h"

namespace PuzzleGrade {

namespace {

// Solves a puzzle by line logic on the first request and answers later ones from a map that Of
// fills and ResetForTests empties.
std::unordered_map<std::string, int>& Cache() {
    static std::unordered_map<std::string, int> cache;
    return cache;
}

}  // namespace

int Of(const LevelInfo& level) {
    namespace solver = gridmark::solver;
    if (level.w < 1 || level.h < 1 || level.w > solver::kMaxLineLength ||
        level.h > solver::kMaxLineLength)
        return 0;
    // The line feed keeps name and size apart: puzzle "a" of 5 by 10 gets "a", a line feed, then
    // "5x10".
    const std::string key =
        level.name + '\n' + std::to_string(level.w) + 'x' + std::to_string(level.h);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const auto clues = solver::CluesOf(level.w, level.h, level.result);
    const int grade = solver::DifficultyGrade(solver::SolveByLines(clues), clues);
    // A grade of 0 is stored too, so a puzzle that line logic cannot complete is not tried again.
    cache.emplace(key, grade);
    return grade;
}

void ResetForTests() {
    Cache().clear();
}

}  // namespace PuzzleGrade
