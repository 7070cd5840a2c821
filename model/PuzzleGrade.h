// A puzzle's difficulty grade for the game's screens, worked out by the solver on first asking
// and remembered for the run.
#pragma once

class LevelInfo;

namespace PuzzleGrade {

constexpr int MAX_GRADE = 5;

// 1 (easiest) to MAX_GRADE from the work line logic needs; 0 for a puzzle line logic cannot
// complete, or one too large for the solver.
int Of(const LevelInfo& level);
// Forgets every remembered grade.
void ResetForTests();

}  // namespace PuzzleGrade
