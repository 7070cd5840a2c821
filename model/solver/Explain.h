// A hint that teaches: the line on which line logic decides the most cells from the player's
// own marks, what it decides there and a short reason a person can follow. Judged from the
// clues and the marks only, never from the solution.
#pragma once

#include <vector>

#include "model/solver/LineSolver.h"
#include "model/solver/Solver.h"

namespace gridmark::solver {

enum class ExplainVerdict {
    Step,           // `line` decides `fills` and `empties`
    Contradiction,  // no placement of the clues of `line` fits its marks
    Stuck,          // every line is consistent and none decides a further cell
};

// Why the line decides what it does; the numbers a and b fill the sentence.
enum class StepReason {
    NoRuns,       // the clue is 0: every cell is empty
    AllPlaced,    // the filled runs already are the clue: the rest are empty
    Overlap,      // blank line, one run: a = the run, b = the line's length
    Spare,        // blank line, several runs: a = spare cells (0: the clues fill the line)
    FirstWithin,  // the first run must start within the first a cells
    LastWithin,   // the last run must end within the last a cells
    RunRange,     // the run a can only lie in cells b .. c (counted from 1)
    Unreachable,  // no run can reach the cells decided empty
    Combined,     // every placement agrees, for reasons of several kinds
};

struct Explanation {
    ExplainVerdict verdict = ExplainVerdict::Stuck;
    bool row = true;  // a row (counted from the top) or a column (from the left)
    int line = -1;    // -1 with Stuck
    StepReason reason = StepReason::Combined;
    int a = 0;
    int b = 0;
    int c = 0;
    // Cells of the grid (row-major indices, i * width + j) that line logic decides.
    std::vector<int> fills;
    std::vector<int> empties;
    int Count() const { return static_cast<int>(fills.size() + empties.size()); }
};

// The next step line logic can take on `marks` (the player's board: Filled, Empty for a cross,
// Unknown for an undecided cell) under `clues`: the first line that cannot be completed when
// there is one, otherwise the line that decides the most cells (rows before columns, the first
// on a tie). Requires well-formed clues of the marks' size.
Explanation ExplainNextStep(const Clues& clues, const Grid& marks);

// The same for one line alone (`known` as the line solver reads it): Step with the reason and
// the decided cells as positions along the line, Contradiction, or Stuck when it decides
// nothing. Requires 1 <= length <= kMaxLineLength.
Explanation ExplainLine(const std::vector<int>& clue, int length, LineState known);

}  // namespace gridmark::solver
