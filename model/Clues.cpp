// Clue computation: one pass per line, fresh lists on every call.
#include "model/Clues.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Run lengths of one solution line: cells (i0, j0), (i0 + di, j0 + dj), ... (count cells).
std::vector<int> BoardLine(const LevelInfo& level, int i0, int j0, int di, int dj, int count) {
    std::vector<int> line;
    int run = 0;
    for (int k = 0; k < count; ++k) {
        if (level.GetResultValue(i0 + k * di, j0 + k * dj) == 1) {
            ++run;
        } else if (run > 0) {
            line.push_back(run);
            run = 0;
        }
    }
    if (run > 0) {
        line.push_back(run);
    } else if (line.empty()) {
        line.push_back(0);
    }
    return line;
}

// State line of characters start, start + stride, ... (count cells). A character beyond the
// string counts as undecided, so a short string can never be read past its end.
std::vector<int> StateLine(std::string_view state, std::int64_t start, std::int64_t stride,
                           int count, bool needBreakSpace) {
    std::vector<int> line;
    int run = 0;
    for (int k = 0; k < count; ++k) {
        const std::int64_t index = start + k * stride;
        const char c = index < static_cast<std::int64_t>(state.size())
                           ? state[static_cast<std::size_t>(index)]
                           : '0';
        if (c == '1') {
            ++run;
            continue;
        }
        if (run > 0) {
            line.push_back(run);
            run = 0;
        }
        if (needBreakSpace && c != '2') line.push_back(0);
    }
    if (run > 0) {
        line.push_back(run);
    } else if (line.empty()) {
        line.push_back(0);
    }
    return line;
}

void RaiseMax(int& max, const std::vector<int>& line) {
    max = std::max(max, static_cast<int>(line.size()));
}

}  // namespace

ClueLines RowClues(const LevelInfo& level, int& maxLeft) {
    ClueLines lines;
    lines.reserve(static_cast<std::size_t>(std::max(level.h, 0)));
    for (int i = 0; i < level.h; ++i) {
        lines.push_back(BoardLine(level, i, 0, 0, 1, level.w));
        RaiseMax(maxLeft, lines.back());
    }
    return lines;
}

ClueLines ColumnClues(const LevelInfo& level, int& maxTop) {
    ClueLines lines;
    lines.reserve(static_cast<std::size_t>(std::max(level.w, 0)));
    for (int j = 0; j < level.w; ++j) {
        lines.push_back(BoardLine(level, 0, j, 1, 0, level.h));
        RaiseMax(maxTop, lines.back());
    }
    return lines;
}

ClueLines RowStateLines(std::string_view state, int w, int h, bool needBreakSpace) {
    ClueLines lines;
    lines.reserve(static_cast<std::size_t>(std::max(h, 0)));
    for (int i = 0; i < h; ++i) {
        lines.push_back(StateLine(state, static_cast<std::int64_t>(i) * w, 1, w, needBreakSpace));
    }
    return lines;
}

ClueLines ColumnStateLines(std::string_view state, int w, int h, bool needBreakSpace) {
    ClueLines lines;
    lines.reserve(static_cast<std::size_t>(std::max(w, 0)));
    for (int j = 0; j < w; ++j) {
        lines.push_back(StateLine(state, j, w, h, needBreakSpace));
    }
    return lines;
}
