// Clue computation: one pass per line, fresh lists on every call.
#include "model/Clues.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using clue_runs::BuildLines;

// A function object rather than a function, so state lines get their own inlined loop.
// State cells: only '1' is filled; '0' is undecided and '2' a cross.
constexpr auto IsStateFilled = [](char c) { return c == '1'; };

// cells when it holds all w * h characters; otherwise a copy padded with '0', so a malformed
// record reads as undecided cells instead of being read past its end.
std::string_view Complete(std::string_view cells, int w, int h, std::string& padded) {
    const std::int64_t needed = static_cast<std::int64_t>(std::max(w, 0)) * std::max(h, 0);
    if (static_cast<std::int64_t>(cells.size()) >= needed) return cells;
    padded.assign(cells);
    padded.resize(static_cast<std::size_t>(needed), '0');
    return padded;
}

// Both sizes as non-negative counts: a negative size holds no cells.
int Count(int n) {
    return std::max(n, 0);
}

}  // namespace

ClueLines RowClues(const LevelInfo& level, int& maxLeft) {
    return SolutionClues(level.result, level.w, level.h, false, &maxLeft);
}

ClueLines ColumnClues(const LevelInfo& level, int& maxTop) {
    return SolutionClues(level.result, level.w, level.h, true, &maxTop);
}

ClueLines RowStateLines(std::string_view state, int w, int h, bool needBreakSpace) {
    w = Count(w);
    h = Count(h);
    std::string padded;
    return BuildLines(Complete(state, w, h, padded), h, w, static_cast<std::size_t>(w), 1,
                      needBreakSpace, IsStateFilled, nullptr);
}

ClueLines ColumnStateLines(std::string_view state, int w, int h, bool needBreakSpace) {
    w = Count(w);
    h = Count(h);
    std::string padded;
    return BuildLines(Complete(state, w, h, padded), w, h, 1, static_cast<std::size_t>(w),
                      needBreakSpace, IsStateFilled, nullptr);
}
