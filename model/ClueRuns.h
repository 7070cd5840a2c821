// The clue rule in one place: run lengths of filled cells along the lines of a grid. Depends on
// the standard library only, so the game and the authoring tools share it and cannot disagree.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One list of numbers per line; a line is never empty ([0] for a line without filled cells).
using ClueLines = std::vector<std::vector<int>>;

namespace clue_runs {

// A solution cell is filled unless it is '0', as LevelInfo::GetResultValue reads it.
constexpr bool IsSolutionFilled(char c) {
    return c != '0';
}

// Builds every line of one direction. Cell k of line l is character l * lineStep + k * cellStep
// of cells, which must hold every such character. filled(c) says whether a cell counts towards a
// run; with breakSpaces every unfilled cell leaves a 0 entry in its place, except a cross ('2'),
// which only ends a run. maxLength, when given, becomes the larger of its value and the longest
// line.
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

}  // namespace clue_runs

// Board clues of a solution of w * h cells ('0' empty, anything else filled, row-major; cells
// past the end of a shorter text read as empty): its rows top to bottom, each read left to
// right, or with `columns` its columns left to right, each read top to bottom. maxLength, when
// given, becomes the larger of its value and the longest line.
inline ClueLines SolutionClues(std::string_view result, int w, int h, bool columns,
                               int* maxLength = nullptr) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::string padded;
    if (result.size() < cells) {
        padded.assign(result);
        padded.resize(cells, '0');
        result = padded;
    }
    return columns ? clue_runs::BuildLines(result, w, h, 1, static_cast<std::size_t>(w), false,
                                           clue_runs::IsSolutionFilled, maxLength)
                   : clue_runs::BuildLines(result, h, w, static_cast<std::size_t>(w), 1, false,
                                           clue_runs::IsSolutionFilled, maxLength);
}
