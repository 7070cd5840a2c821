// Clue computation: one pass per line, fresh lists on every call.
#include "model/Clues.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Builds every line of one direction. Cell k of line l is character l * lineStep + k * cellStep
// of cells, which must hold every such character. filled(c) says whether a cell counts towards a
// run; with breakSpaces every unfilled cell leaves a 0 entry in its place, except a cross ('2'),
// which only ends a run.
template <typename Filled>
ClueLines BuildLines(std::string_view cells, int lineCount, int cellCount, std::size_t lineStep,
                     std::size_t cellStep, bool breakSpaces, Filled filled, int* maxLength) {
    ClueLines lines;
    if (lineCount <= 0) return lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    // One scratch buffer for the whole call, so each line costs a single exact allocation:
    // the clue panels rebuild these lists on every board change. The cell loop writes
    // unconditionally and advances the end only when an entry is kept, which keeps it free
    // of branches that pictures make unpredictable. A line never holds more than cellCount
    // entries, plus one slot for the write that is not kept.
    std::vector<int> scratch(static_cast<std::size_t>(std::max(cellCount, 0)) + 2);
    int* const out = scratch.data();
    const char* const data = cells.data();
    for (int l = 0; l < lineCount; ++l) {
        std::size_t n = 0;
        int run = 0;
        const char* cell = data + static_cast<std::size_t>(l) * lineStep;
        for (int k = 0; k < cellCount; ++k, cell += cellStep) {
            const char c = *cell;
            const bool isFilled = filled(c);
            out[n] = run;
            n += static_cast<std::size_t>(!isFilled & (run > 0));
            out[n] = 0;
            n += static_cast<std::size_t>(!isFilled & breakSpaces & (c != '2'));
            run = isFilled ? run + 1 : 0;
        }
        if (run > 0 || n == 0) out[n++] = run;
        if (maxLength) *maxLength = std::max(*maxLength, static_cast<int>(n));
        lines.emplace_back(out, out + n);
    }
    return lines;
}

// Function objects rather than functions, so each kind of line gets its own inlined loop.
// Solution cells: anything but '0' is filled, as LevelInfo::GetResultValue reads them.
constexpr auto IsResultFilled = [](char c) { return c != '0'; };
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
    const int w = Count(level.w), h = Count(level.h);
    std::string padded;
    return BuildLines(Complete(level.result, w, h, padded), h, w, static_cast<std::size_t>(w), 1,
                      false, IsResultFilled, &maxLeft);
}

ClueLines ColumnClues(const LevelInfo& level, int& maxTop) {
    const int w = Count(level.w), h = Count(level.h);
    std::string padded;
    return BuildLines(Complete(level.result, w, h, padded), w, h, 1, static_cast<std::size_t>(w),
                      false, IsResultFilled, &maxTop);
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
