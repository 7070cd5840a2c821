// Complete solver for one nonogram line: everything that every placement of its runs agrees on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace gridmark::solver {

// Longest line the bitset representation holds (one bit per cell plus one for the end position).
constexpr int kMaxLineLength = 63;

// What is known about a line: bit c of `filled` (of `empty`) says cell c is known filled (empty).
struct LineState {
    std::uint64_t filled = 0;
    std::uint64_t empty = 0;
    bool operator==(const LineState&) const = default;
};

// Deduces every cell that has the same value in all placements of `runs` consistent with
// `known`; returns nothing when no placement fits. Zero-length runs are ignored, so the clue
// [0] means an empty line. Requires 1 <= length <= kMaxLineLength.
std::optional<LineState> SolveLine(std::span<const int> runs, int length, LineState known);

// Where one run can lie: its earliest and its latest first cell over every consistent placement.
struct RunRange {
    int first = 0;
    int last = 0;
    bool operator==(const RunRange&) const = default;
};

// SolveLine that also tells, for each non-zero run in order, where it can start (as many
// entries of `ranges` as it holds; the rest are left alone).
std::optional<LineState> SolveLine(std::span<const int> runs, int length, LineState known,
                                   std::span<RunRange> ranges);

}  // namespace gridmark::solver
