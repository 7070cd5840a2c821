// One puzzle: identity, lock flag, size, solution and the player's marks as cell-code strings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "model/CrossSize.h"
#include "model/CrossState.h"

// Cell (i, j) — row i from the top, column j from the left — is character i * w + j of both
// strings. result: '0' empty, '1' filled. progress: '0' undecided, '1' filled, '2' cross.
class LevelInfo {
public:
    std::string name;
    bool isOpen = false;
    std::string title;
    int w = 0;
    int h = 0;
    std::string result;
    std::string progress;
    // The difficulty grade once worked out (PuzzleGrade::Of), -1 before: derived from the
    // solution, never stored.
    mutable int grade = -1;

    // 0 when the solution cell (i, j) is '0' (or lies outside the string), else 1.
    int GetResultValue(int i, int j) const;
    // 0 for '0' (or outside the string), 2 for '2', 1 for any other character.
    int GetProgressValue(int i, int j) const;
    // Writes value (0, 1 or 2) into cell (i, j); false and nothing changed when the cell
    // already holds it, value is not a cell code, or the cell lies outside the string.
    bool SetProgressValue(int i, int j, int value);
    // Every filled cell of the solution is filled in progress (crosses and extra fills ignored).
    bool IsDone() const;
    // At least one cell is marked (filled or crossed); false when the lengths differ or are 0.
    bool IsProgress() const;
    // Clears every mark: progress becomes one '0' per character of result.
    void Reset();
    // Hint cells: the picture cells not yet filled, in row-major order, thinned at random to
    // at most count - 1 of them. Positions are (x = row, y = column). Changes nothing.
    std::vector<engine::Vector2> UnlockRandomCells(int count) const;
    // Whether the tile is shown under the size and state filters of the level grid.
    bool IsVisibleForFilters(CrossSize sizeFilter, CrossState stateFilter) const;
    // The one size class the puzzle counts in where classes are added up (the statistics): the
    // first of SMALL, MEDIUM and BIG whose filter shows it (the filters overlap), and for a
    // puzzle none shows (tall and narrow) the class of its larger side.
    CrossSize SizeClass() const;

private:
    // Index of cell (i, j) in a string of length size, or -1 when it lies outside.
    std::ptrdiff_t CellIndex(int i, int j, std::size_t size) const;
};
