// The figures of a virtualised grid of equal tiles in rows inside a vertical scroll content: how
// many columns, the gap, where each tile stands, how tall the content is, which rows a window
// can see, and the walk that binds and unbinds tiles near the window. Shared by the generic
// BaseScrollView and the level grid, which differ only in how the width is shared out.
//
// Content coordinates have their origin at the content's top-left corner, x to the right and y
// upward, so rows lie at negative y; the scroll offset is the content's anchored y (0 at the top,
// growing as the view scrolls down).
#pragma once

#include <algorithm>
#include <utility>

#include "engine/core/Vector2.h"

namespace org::velmora::framework::items {

struct ScrollGrid {
    engine::Vector2 cellSize;
    int countX = 0;
    int border = 0;
    // The gap before the first column and row, in gaps: 1 (a full gap before each column and
    // row) or 0.5 (half a gap on either side of each).
    float lead = 1;

    // As many columns as fit in `width`, the width left over shared out among the gaps before
    // each column and after the last: countX = trunc(W / cellW), b = trunc((W - cellW countX) /
    // (countX + 1)). No column when the tile is missing or wider than the content.
    static ScrollGrid FullGaps(float width, engine::Vector2 cell);
    // One column fewer than would fit edge to edge, the width left over shared out per column
    // with half a gap either side: countX = trunc(W / cellW - 1), b = trunc((W - cellW countX) /
    // countX). No column when the content is narrower than two tiles.
    static ScrollGrid HalfGaps(float width, engine::Vector2 cell);

    bool HasColumns() const { return countX >= 1; }
    // The lower-left corner of the tile at (row, column): x = cellW column + (column + lead) b,
    // y = -(cellH (row + 1) + (row + lead) b).
    engine::Vector2 Position(int row, int column) const;
    // The content's height holding `rows` rows: the bottom of the last one plus one gap; 0 for
    // no row.
    float Height(int rows) const;
    // Rows [first, last) that a window `height` tall at scroll `offset` can overlap, out of
    // `rows`: every row that does, and at most one more at either end (a caller tests each tile
    // of them). Everything when the figures cannot say (no column, a non-finite offset).
    std::pair<int, int> RowsNear(float offset, float height, int rows) const;
    // The visible window in content coordinates at this offset: x = 0, y = -offset - height.
    static engine::Rect Window(float offset, engine::Vector2 size);
};

// Whether two rectangles overlap; strict on all four sides, so that rectangles that only share
// an edge do not.
bool Overlaps(const engine::Rect& a, const engine::Rect& b);

// The laid-out items a visibility check visits: those in the rows near the window now and those
// it visited last time (the only ones that can hold a tile), each once, in increasing order, so
// that tiles are returned and taken in the order a walk of every item would. The cost follows
// the window, not the number of items.
class ScrollGridWalk {
public:
    // Visits the items of `count` laid out by `grid`, by their place in the layout, near the
    // window at `offset` of `size`, and those visited last time.
    template <typename Visit>
    void Walk(const ScrollGrid& grid, int count, float offset, engine::Vector2 size, Visit visit) {
        const int rows = grid.HasColumns() ? (count + grid.countX - 1) / grid.countX : 0;
        const auto [r0, r1] = grid.RowsNear(offset, size.y, rows);
        const int from = std::min(count, r0 * std::max(grid.countX, 1));
        const int to = std::min(count, r1 * std::max(grid.countX, 1));
        // The two ranges in increasing order: one after the other when apart, as one when they
        // meet.
        auto range = [&visit](int a, int b) {
            for (int k = a; k < b; ++k) visit(k);
        };
        if (_to <= _from) {
            range(from, to);
        } else if (to <= from) {
            range(_from, _to);
        } else if (_to < from) {
            range(_from, _to);
            range(from, to);
        } else if (to < _from) {
            range(from, to);
            range(_from, _to);
        } else {
            range(std::min(from, _from), std::max(to, _to));
        }
        _from = from;
        _to = std::max(from, to);
    }
    // Forgets what was visited: the layout changed and no item holds a tile.
    void Reset() {
        _from = 0;
        _to = 0;
    }

private:
    int _from = 0;
    int _to = 0;
};

}  // namespace org::velmora::framework::items
