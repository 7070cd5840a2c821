// The geometry of a stroke over the board, as plain functions: every cell a pointer passes
// between two samples (however fast it moved), and the row or column a locked stroke keeps to.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Vector2.h"

namespace stroke_walk {

// A point on the board in cell units: x the column, y the row (from the top), fractions inside
// a cell. Cell (row, column) spans [column, column + 1) x [row, row + 1).
using BoardPoint = engine::Vector2;

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};

// The cell holding p, held inside a w x h grid (a point beyond an edge is the edge's cell).
inline Cell CellOf(BoardPoint p, int w, int h) {
    const float x = std::clamp(p.x, 0.0f, static_cast<float>(w) - 0.0001f);
    const float y = std::clamp(p.y, 0.0f, static_cast<float>(h) - 0.0001f);
    return {static_cast<int>(y), static_cast<int>(x)};
}

// Calls visit(Cell) for every cell of a straight segment inside the grid, first to last, each
// once, each touching the one before by a side (through an exact corner the column step comes
// first). Both ends must lie inside the grid.
template <typename Visit>
void WalkInside(BoardPoint a, BoardPoint b, int w, int h, Visit&& visit) {
    Cell cell = CellOf(a, w, h);
    const Cell last = CellOf(b, w, h);
    visit(cell);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const int stepX = last.column > cell.column ? 1 : -1;
    const int stepY = last.row > cell.row ? 1 : -1;
    // Distance along the segment (0..1) to the next column and row boundary, and between them.
    constexpr float kFar = 1e30f;
    const float deltaX = dx != 0 ? std::abs(1.0f / dx) : kFar;
    const float deltaY = dy != 0 ? std::abs(1.0f / dy) : kFar;
    float nextX = dx > 0   ? (static_cast<float>(cell.column + 1) - a.x) * deltaX
                  : dx < 0 ? (a.x - static_cast<float>(cell.column)) * deltaX
                           : kFar;
    float nextY = dy > 0   ? (static_cast<float>(cell.row + 1) - a.y) * deltaY
                  : dy < 0 ? (a.y - static_cast<float>(cell.row)) * deltaY
                           : kFar;
    // One step per boundary between the two cells, so rounding cannot make it run away.
    while (!(cell == last)) {
        const bool column = cell.row == last.row || (cell.column != last.column && nextX <= nextY);
        if (column) {
            cell.column += stepX;
            nextX += deltaX;
        } else {
            cell.row += stepY;
            nextY += deltaY;
        }
        visit(cell);
    }
}

// Calls visit(Cell) for every cell the pointer passes moving straight from `from` to `to`, in
// order, each once, each touching the one before by a side. Parts of the way beyond an edge
// count as the edge's cells, as a single pointer sample there would (the way is cut where it
// crosses an edge's line, and each piece walked between its ends held inside the grid).
template <typename Visit>
void WalkCells(BoardPoint from, BoardPoint to, int w, int h, Visit&& visit) {
    if (w <= 0 || h <= 0) return;
    const float maxX = static_cast<float>(w) - 0.0001f, maxY = static_cast<float>(h) - 0.0001f;
    auto hold = [&](BoardPoint p) {
        return BoardPoint{std::clamp(p.x, 0.0f, maxX), std::clamp(p.y, 0.0f, maxY)};
    };
    // Where the way crosses the lines x = 0, x = w, y = 0, y = h, in order along it.
    float cuts[6] = {0, 1, 1, 1, 1, 1};
    int count = 1;
    const BoardPoint d = to - from;
    for (const float edge : {0.0f, maxX})
        if (d.x != 0) {
            const float t = (edge - from.x) / d.x;
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    for (const float edge : {0.0f, maxY})
        if (d.y != 0) {
            const float t = (edge - from.y) / d.y;
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    cuts[count++] = 1;
    // A handful of numbers: sorted in place.
    for (int k = 1; k < count; ++k)
        for (int q = k; q > 0 && cuts[q] < cuts[q - 1]; --q) std::swap(cuts[q], cuts[q - 1]);
    bool started = false;
    Cell previous;
    auto once = [&](Cell c) {
        if (started && c == previous) return;
        started = true;
        previous = c;
        visit(c);
    };
    BoardPoint a = hold(from);
    for (int k = 1; k < count; ++k) {
        const BoardPoint b = hold(from + d * cuts[k]);
        WalkInside(a, b, w, h, once);
        a = b;
    }
}

// Which line a stroke keeps to: none yet, the start's row, or the start's column.
enum class Lock { None, Row, Column };

// The lock a stroke takes when the pointer first reaches a cell other than the start's:
// along the row when it moved more across than down, along the column otherwise.
inline Lock LockFor(BoardPoint start, BoardPoint now) {
    return std::abs(now.x - start.x) >= std::abs(now.y - start.y) ? Lock::Row : Lock::Column;
}

// The pointer held on a locked line: on the start cell's row (or column), at the pointer's
// column (row).
inline BoardPoint OnLine(Lock lock, Cell start, BoardPoint p) {
    switch (lock) {
        case Lock::Row:
            return {p.x, static_cast<float>(start.row) + 0.5f};
        case Lock::Column:
            return {static_cast<float>(start.column) + 0.5f, p.y};
        case Lock::None:
            break;
    }
    return p;
}

}  // namespace stroke_walk
