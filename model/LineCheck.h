// The line solver's first question: can the runs of a clue still be placed on a line with these
// marks? Judged from the clue and the marks alone, never from the solution.
#pragma once

#include <string_view>
#include <vector>

// Whether some placement of the runs of `clue` (in order, at least one cell apart; [0] or an
// empty list for a line without runs) fills every filled cell of `cells` and no crossed one.
// `cells` holds progress codes: '0' undecided, '1' filled, '2' crossed (anything else counts as
// filled, as the puzzle record reads it). Linear in the line's length times its runs.
bool LineFits(const std::vector<int>& clue, std::string_view cells);

// Whether the runs of filled cells of `cells` (progress codes as above) are exactly the clue's
// numbers, in order: the line's fills are finished and every other cell is surely empty. [0] or
// an empty list asks for a line with no filled cell.
bool RunsMatchClue(const std::vector<int>& clue, std::string_view cells);
