// Stroke geometry: the cells between two pointer samples and the line a locked stroke keeps to.
#include "play/board/StrokeWalk.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace stroke_walk {
namespace {

std::vector<Cell> Walk(BoardPoint from, BoardPoint to, int w, int h) {
    std::vector<Cell> cells;
    WalkCells(from, to, w, h, [&](Cell c) { cells.push_back(c); });
    return cells;
}

struct WalkCase {
    const char* what;
    BoardPoint from, to;
    std::vector<Cell> cells;
};

TEST(StrokeWalk, VisitsEveryCellOnTheWayInOrder) {
    const std::vector<WalkCase> cases = {
        {"one jump across a row", {0.5f, 0.5f}, {9.5f, 0.5f},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}}},
        {"backwards", {3.5f, 2.5f}, {0.5f, 2.5f}, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        {"down a column", {4.5f, 1.2f}, {4.5f, 3.9f}, {{1, 4}, {2, 4}, {3, 4}}},
        {"through corners, column side first", {0.5f, 0.5f}, {2.5f, 2.5f},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}},
        {"a shallow slope", {0.2f, 0.2f}, {3.8f, 1.2f},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}},
        {"held inside the board", {-3.0f, 1.5f}, {14.0f, 1.5f},
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}}},
        {"no move", {2.5f, 2.5f}, {2.7f, 2.1f}, {{2, 2}}},
        {"from above the top edge", {1.5f, -4.0f}, {1.5f, 1.5f}, {{0, 1}, {1, 1}}},
    };
    for (const WalkCase& c : cases) EXPECT_EQ(Walk(c.from, c.to, 10, 6), c.cells) << c.what;
}

// Any segment: side-touching steps from the first cell to the last, one per boundary inside the
// board, and no cell the pointer passes is missed (checked against dense samples along it).
TEST(StrokeWalk, RandomSegmentsLeaveNoGapAndNoDetour) {
    std::mt19937 rng(28);
    std::uniform_real_distribution<float> coord(-2.0f, 27.0f);
    for (int trial = 0; trial < 2000; ++trial) {
        const BoardPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        const std::vector<Cell> cells = Walk(a, b, 25, 25);
        ASSERT_FALSE(cells.empty());
        const Cell first = CellOf(a, 25, 25), last = CellOf(b, 25, 25);
        EXPECT_EQ(cells.front(), first);
        EXPECT_EQ(cells.back(), last);
        // Straight inside the board: one step per boundary crossed.
        const bool inside = a.x >= 0 && a.x < 25 && a.y >= 0 && a.y < 25 && b.x >= 0 &&
                            b.x < 25 && b.y >= 0 && b.y < 25;
        if (inside) {
            EXPECT_EQ(cells.size(),
                      static_cast<std::size_t>(std::abs(last.row - first.row) +
                                               std::abs(last.column - first.column) + 1));
        }
        std::set<std::pair<int, int>> seen;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            seen.insert({cells[k].row, cells[k].column});
            if (k == 0) continue;
            EXPECT_EQ(std::abs(cells[k].row - cells[k - 1].row) +
                          std::abs(cells[k].column - cells[k - 1].column),
                      1);
        }
        for (int s = 0; s <= 400; ++s) {
            const float t = static_cast<float>(s) / 400.0f;
            const Cell c = CellOf(a + (b - a) * t, 25, 25);
            // Samples within a hair of a corner may fall in the diagonal neighbour.
            const BoardPoint p = a + (b - a) * t;
            const float fx = p.x - std::floor(p.x), fy = p.y - std::floor(p.y);
            const bool nearCorner = (fx < 0.01f || fx > 0.99f) && (fy < 0.01f || fy > 0.99f);
            if (!nearCorner) {
                EXPECT_TRUE(seen.count({c.row, c.column})) << "trial " << trial;
            }
        }
    }
}

TEST(StrokeWalk, ALockedStrokeKeepsToItsFirstLine) {
    EXPECT_EQ(LockFor({2.5f, 2.5f}, {3.6f, 2.9f}), Lock::Row);
    EXPECT_EQ(LockFor({2.5f, 2.5f}, {2.9f, 3.6f}), Lock::Column);
    const Cell start{2, 2};
    // A wobble off the row stays on it; the pointer's column still counts.
    EXPECT_EQ(CellOf(OnLine(Lock::Row, start, {7.3f, 4.8f}), 10, 10), (Cell{2, 7}));
    EXPECT_EQ(CellOf(OnLine(Lock::Column, start, {7.3f, 4.8f}), 10, 10), (Cell{4, 2}));
    EXPECT_EQ(CellOf(OnLine(Lock::None, start, {7.3f, 4.8f}), 10, 10), (Cell{4, 7}));
}

}  // namespace
}  // namespace stroke_walk
