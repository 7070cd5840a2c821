// Nonogram clues: run lengths of a puzzle's rows and columns, and the state lines that tell
// the clue panels which clues the player's marks already satisfy.
#pragma once

#include <string_view>
#include <vector>

#include "model/ClueRuns.h"
#include "model/LevelInfo.h"

// Board clues of every row of level's solution, top to bottom, each read left to right.
// maxLeft becomes the larger of its value and the longest row line.
ClueLines RowClues(const LevelInfo& level, int& maxLeft);

// Board clues of every column, left to right, each read top to bottom; updates maxTop likewise.
ClueLines ColumnClues(const LevelInfo& level, int& maxTop);

// Run lengths of '1' in each row of state (w * h cell codes, row-major). With needBreakSpace
// every '0' also leaves a 0 entry at its place, while '2' only ends a run.
ClueLines RowStateLines(std::string_view state, int w, int h, bool needBreakSpace);

// The same for each column of state, reading characters w apart.
ClueLines ColumnStateLines(std::string_view state, int w, int h, bool needBreakSpace);
