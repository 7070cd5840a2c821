// The explained next step: every line solved once from the marks, the richest one told why.
#include "model/solver/Explain.h"

#include <array>
#include <bit>
#include <optional>

#include "model/solver/LineSolver.h"

namespace gridmark::solver {
namespace {

// Runs need a gap between them, so a line of n cells holds at most (n + 1) / 2: five cells fit 1 1
// 1.
constexpr int kMaxRuns = (kMaxLineLength + 1) / 2;

// One line as the line solver takes it; bit t of the masks in known stands for cell t, from the
// left or from the top.
struct LineView {
    std::vector<int> runs;  // the clue's non-zero runs
    LineState known;
    int length = 0;
};

LineView Read(const std::vector<int>& clue, int length) {
    LineView v;
    v.length = length;
    // Dropping zeros makes a clue of 0 and an empty clue alike: both end up with no runs.
    for (int r : clue)
        if (r > 0) v.runs.push_back(r);
    return v;
}

LineView Read(const Clues& clues, const Grid& marks, bool row, int line) {
    LineView v = Read(row ? clues.rows[static_cast<std::size_t>(line)]
                          : clues.cols[static_cast<std::size_t>(line)],
                      row ? clues.width : clues.height);
    for (int t = 0; t < v.length; ++t) {
        const Cell cell = row ? marks.At(line, t) : marks.At(t, line);
        if (cell == Cell::Filled) v.known.filled |= std::uint64_t{1} << t;
        if (cell == Cell::Empty) v.known.empty |= std::uint64_t{1} << t;
    }
    return v;
}

bool Bit(std::uint64_t set, int i) {
    return (set >> i) & 1u;
}

// The runs of filled cells of a mask, in order.
std::vector<int> RunsOf(std::uint64_t filled, int n) {
    std::vector<int> runs;
    int run = 0;
    // Goes one step past the end so that a run touching the edge is closed too: 11011 gives 2 2,
    // the second pushed at t = 5. Testing t < n first keeps Bit within the line.
    for (int t = 0; t <= n; ++t) {
        if (t < n && Bit(filled, t)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Picks the reason for what `solved` adds to the line's marks.
void Explain(const LineView& v, const LineState& solved, Explanation& out) {
    // Callers pass a line that has a solution and at least one new cell. The tests run from the
    // simplest reason to the most general, and the first that fits wins.
    const int n = v.length;
    const std::uint64_t fills = solved.filled & ~v.known.filled;
    const std::uint64_t empties = solved.empty & ~v.known.empty;
    const int k = static_cast<int>(v.runs.size());
    out.a = out.b = out.c = 0;
    if (k == 0) {
        out.reason = StepReason::NoRuns;
        return;
    }
    if (fills == 0 && RunsOf(v.known.filled, n) == v.runs) {
        out.reason = StepReason::AllPlaced;
        return;
    }
    // Starts at -1 because the last run needs no gap after it: for 3 1 it ends at -1 + 4 + 2 = 5,
    // the shortest line that holds the clue.
    int needed = -1;
    for (int r : v.runs) needed += r + 1;
    if (v.known.filled == 0 && v.known.empty == 0) {
        if (k == 1) {
            out.reason = StepReason::Overlap;
            out.a = v.runs[0];
            out.b = n;
        } else {
            out.reason = StepReason::Spare;
            // Each run can shift by at most this many cells, so a longer run has its excess
            // filled. For 4 3 in 10 cells the spare is 2, which fills 2 and 1 cells.
            out.a = n - needed;
        }
        return;
    }
    std::array<RunRange, kMaxRuns> ranges{};
    // Called for the ranges alone, the earliest and latest start of each run; the caller has
    // already found that the line can be solved.
    SolveLine(v.runs, n, v.known, ranges);
    // Sorts each new cell: a fill inside the overlap of one run's earliest and latest place, an
    // empty cell no run can reach, or anything else.
    int overlapRun = -2;  // -2 none yet, -1 fills of different runs or not by overlap
    bool unreachable = true;
    for (int t = 0; t < n; ++t) {
        if (Bit(fills, t)) {
            int by = -1;
            // A cell belongs to the run wherever it lies if it is at or after the latest start and
            // before the earliest end. A run of 4 starting between 2 and 4 always covers cells 4
            // and 5.
            for (int j = 0; j < k && by < 0; ++j)
                if (ranges[j].last <= t && t < ranges[j].first + v.runs[j]) by = j;
            // The first fill sets the run, and a fill by another run or by none turns it to -1,
            // where it stays.
            overlapRun = overlapRun == -2 || overlapRun == by ? by : -1;
        } else if (Bit(empties, t)) {
            for (int j = 0; j < k; ++j)
                if (ranges[j].first <= t && t < ranges[j].last + v.runs[j]) unreachable = false;
        }
    }
    if (fills == 0 && unreachable) {
        out.reason = StepReason::Unreachable;
        return;
    }
    if (empties == 0 && overlapRun >= 0) {
        const int j = overlapRun;
        const RunRange range = ranges[j];
        // Where the run could lie with no marks at all.
        int blankFirst = 0;
        for (int q = 0; q < j; ++q) blankFirst += v.runs[q] + 1;
        // Without marks every run can move right by the same spare, n - needed.
        const int blankLast = blankFirst + (n - needed);
        // The run can still start at the edge, but a mark limits how far it can move. For 4 1 in
        // 10 cells with cell 2 filled its latest start drops from 4 to 2, so a = 3.
        if (j == 0 && range.first == 0 && range.last < blankLast) {
            out.reason = StepReason::FirstWithin;
            out.a = range.last + 1;
        } else if (j == k - 1 && range.last == n - v.runs[j] && range.first > blankFirst) {
            out.reason = StepReason::LastWithin;
            // Its last cell is at least range.first + run - 1.
            out.a = n - range.first - v.runs[j] + 1;
        } else {
            out.reason = StepReason::RunRange;
            out.a = v.runs[j];
            out.b = range.first + 1;
            // The latest start plus the run is the last reachable cell counted from 1: a run of 4
            // starting between 2 and 4 lies in cells 3 to 8.
            out.c = range.last + v.runs[j];
        }
        return;
    }
    out.reason = StepReason::Combined;
}

}  // namespace

Explanation ExplainNextStep(const Clues& clues, const Grid& marks) {
    Explanation best;
    int bestCount = 0;
    std::optional<LineView> bestView;
    LineState bestSolved;
    for (int pass = 0; pass < 2; ++pass) {
        const bool row = pass == 0;
        const int lines = row ? clues.height : clues.width;
        for (int line = 0; line < lines; ++line) {
            LineView v = Read(clues, marks, row, line);
            // Each line is solved from the marks alone; what other lines decide is not fed in, so
            // the step can be followed from the board as it stands.
            const std::optional<LineState> solved = SolveLine(v.runs, v.length, v.known);
            // Returned at once, even when an earlier line offered a step, and without any cells.
            if (!solved) {
                Explanation bad;
                bad.verdict = ExplainVerdict::Contradiction;
                bad.row = row;
                bad.line = line;
                return bad;
            }
            const int count = std::popcount(solved->filled & ~v.known.filled) +
                              std::popcount(solved->empty & ~v.known.empty);
            // Strictly more is needed, so the first line wins a tie and a line that decides
            // nothing is never kept.
            if (count <= bestCount) continue;
            bestCount = count;
            best.row = row;
            best.line = line;
            bestSolved = *solved;
            bestView = std::move(v);
        }
    }
    if (!bestView) return best;
    best.verdict = ExplainVerdict::Step;
    const LineView& v = *bestView;
    for (int t = 0; t < v.length; ++t) {
        // With a width of 10, row 2 at t = 3 and column 3 at t = 2 both give 23.
        const int index = best.row ? best.line * clues.width + t : t * clues.width + best.line;
        if (Bit(bestSolved.filled & ~v.known.filled, t)) best.fills.push_back(index);
        if (Bit(bestSolved.empty & ~v.known.empty, t)) best.empties.push_back(index);
    }
    Explain(v, bestSolved, best);
    return best;
}

Explanation ExplainLine(const std::vector<int>& clue, int length, LineState known) {
    LineView v = Read(clue, length);
    v.known = known;
    Explanation out;
    out.line = 0;
    const std::optional<LineState> solved = SolveLine(v.runs, v.length, v.known);
    if (!solved) {
        out.verdict = ExplainVerdict::Contradiction;
        return out;
    }
    for (int t = 0; t < v.length; ++t) {
        if (Bit(solved->filled & ~v.known.filled, t)) out.fills.push_back(t);
        if (Bit(solved->empty & ~v.known.empty, t)) out.empties.push_back(t);
    }
    // Nothing new leaves the verdict at its default, Stuck, which goes with line -1.
    if (out.Count() == 0) {
        out.line = -1;
        return out;
    }
    out.verdict = ExplainVerdict::Step;
    Explain(v, *solved, out);
    return out;
}

}  // namespace gridmark::solver
