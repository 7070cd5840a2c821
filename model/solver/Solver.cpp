// Fixed-point line solving with dirty lines and a memo, and a propagating backtracking counter.
#include "model/solver/Solver.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "model/ClueRuns.h"
#include "model/solver/LineSolver.h"

namespace gridmark::solver {
namespace {

// Everything a line result depends on within one clue set. `line` is the row index for rows and
// height + j for column j, so a row and a column with equal masks never share an entry. The runs
// are not part of the key, which ties a memo to a single set of clues.
struct MemoKey {
    std::uint64_t filled;
    std::uint64_t empty;
    int line;
    bool operator==(const MemoKey&) const = default;
};
// Mixes the three fields into one word. A collision costs only time, because MemoKey's equality
// still compares every field.
struct MemoHash {
    std::size_t operator()(const MemoKey& k) const {
        std::uint64_t h = k.filled * 0x9E3779B97F4A7C15ull;
        h ^= (k.empty + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
        h ^= static_cast<std::uint64_t>(k.line) * 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// Solves the lines of one clue set to a fixed point, optionally remembering line results.
class Propagator {
public:
    // `memoise` pays off only when the same line states recur, as they do across branches.
    Propagator(const Clues& clues, bool memoise) : clues_(clues), memoise_(memoise) {}

    // Propagates until a fixed point; `rowDirty`/`colDirty` mark the lines to look at first.
    // Returns false on contradiction. Lines changed by the last deductions are still checked
    // after the grid is complete, so a complete grid that passes satisfies every clue. `sweeps`,
    // when given, receives the sweeps that were needed to complete the grid (all sweeps run when
    // it stays incomplete). `lineSolves`, when given, receives the lines solved on the way to
    // completion (every line solved when it stays incomplete).
    bool Run(Grid& grid, std::vector<char> rowDirty, std::vector<char> colDirty, int* sweeps,
             int* lineSolves = nullptr) {
        const int w = clues_.width;
        const int h = clues_.height;
        int unknown = 0;
        for (Cell c : grid.cells) unknown += c == Cell::Unknown;
        int sweep = 0;
        // Stays -1 until the last unknown cell is learned. A grid that arrives complete counts as
        // finished in sweep 0, yet its dirty lines are still checked below.
        int completedAt = unknown == 0 ? 0 : -1;
        int solves = 0;
        int solvesAtCompletion = 0;
        while (true) {
            // The loop ends because a line is marked again only when one of its unknown cells has
            // been learned, and each cell can be learned once.
            bool any = false;
            for (char d : rowDirty) any |= d != 0;
            for (char d : colDirty) any |= d != 0;
            if (!any) break;
            ++sweep;
            for (int i = 0; i < h; ++i) {
                if (!rowDirty[i]) continue;
                // Cleared before solving. A row's own deductions need not mark it again, since
                // SolveLine already returns all that the line can give; only a column that learns
                // a cell here sets the mark anew.
                rowDirty[i] = 0;
                ++solves;
                LineState known;
                for (int j = 0; j < w; ++j) Mark(known, j, grid.At(i, j));
                auto solved = Solve(i, clues_.rows[i], w, known);
                if (!solved) return false;
                for (int j = 0; j < w; ++j) {
                    Cell& cell = grid.cells[static_cast<std::size_t>(i * w + j)];
                    // Testing for Unknown first keeps `unknown` exact: each cell is subtracted
                    // once, and known cells are never rewritten.
                    if (cell == Cell::Unknown && Learn(*solved, j, cell)) {
                        colDirty[j] = 1;
                        --unknown;
                    }
                }
            }
            // Columns come second, so marks set by the rows above are used up within the same
            // sweep, while rows marked here wait for the next one.
            for (int j = 0; j < w; ++j) {
                if (!colDirty[j]) continue;
                colDirty[j] = 0;
                ++solves;
                LineState known;
                for (int i = 0; i < h; ++i) Mark(known, i, grid.At(i, j));
                auto solved = Solve(h + j, clues_.cols[j], h, known);
                if (!solved) return false;
                for (int i = 0; i < h; ++i) {
                    Cell& cell = grid.cells[static_cast<std::size_t>(i * w + j)];
                    if (cell == Cell::Unknown && Learn(*solved, i, cell)) {
                        rowDirty[i] = 1;
                        --unknown;
                    }
                }
            }
            // Recorded once, without leaving the loop, because lines crossing the last deductions
            // may still be dirty. If a column fills the last cell in sweep 2, sweep 3 still checks
            // that cell's row, but the reported number is 2.
            if (unknown == 0 && completedAt < 0) {
                completedAt = sweep;
                solvesAtCompletion = solves;
            }
        }
        if (sweeps) *sweeps = completedAt >= 0 ? completedAt : sweep;
        if (lineSolves) *lineSolves = completedAt >= 0 ? solvesAtCompletion : solves;
        return true;
    }

private:
    static void Mark(LineState& s, int c, Cell cell) {
        if (cell == Cell::Filled) s.filled |= std::uint64_t{1} << c;
        if (cell == Cell::Empty) s.empty |= std::uint64_t{1} << c;
    }
    static bool Learn(const LineState& s, int c, Cell& cell) {
        if ((s.filled >> c) & 1u) {
            cell = Cell::Filled;
            return true;
        }
        if ((s.empty >> c) & 1u) {
            cell = Cell::Empty;
            return true;
        }
        return false;
    }

    std::optional<LineState> Solve(int line, const std::vector<int>& runs, int length,
                                   LineState known) {
        if (!memoise_) return SolveLine(runs, length, known);
        const MemoKey key{known.filled, known.empty, line};
        // A stored empty result is a hit as well: it says that this line state was already found
        // contradictory.
        if (auto it = memo_.find(key); it != memo_.end()) return it->second;
        auto solved = SolveLine(runs, length, known);
        // Once full, the memo keeps serving its entries, and new states are solved without being
        // stored.
        if (memo_.size() < kMemoLimit) memo_.emplace(key, solved);
        return solved;
    }

    static constexpr std::size_t kMemoLimit = 1u << 20;
    // Held by reference, so the clues must outlive the propagator.
    const Clues& clues_;
    bool memoise_;
    std::unordered_map<MemoKey, std::optional<LineState>, MemoHash> memo_;
};

Grid EmptyGrid(const Clues& clues) {
    Grid g;
    g.width = clues.width;
    g.height = clues.height;
    g.cells.assign(static_cast<std::size_t>(clues.width * clues.height), Cell::Unknown);
    return g;
}

// Depth-first search over guesses. All nodes share one propagator, so line results remembered in
// one branch serve the others, and one outcome that collects solutions and the node count.
struct Search {
    Propagator& prop;
    int limit;
    long maxNodes;
    SearchOutcome out;

    // Takes the grid by value, so deductions made in one branch never leak into its sibling. A
    // negative row marks the root, where no cell has been guessed yet.
    void Visit(Grid grid, int row, int col) {
        if (out.count >= limit || out.gaveUp) return;
        // The node is counted before the test, so a search that gives up reports maxNodes + 1
        // nodes.
        if (++out.nodes > maxNodes) {
            out.gaveUp = true;
            return;
        }
        std::vector<char> rowDirty(static_cast<std::size_t>(grid.height), 0);
        std::vector<char> colDirty(static_cast<std::size_t>(grid.width), 0);
        if (row < 0) {
            rowDirty.assign(rowDirty.size(), 1);
            colDirty.assign(colDirty.size(), 1);
        } else {
            // The parent's grid was already at a fixed point, so only the two lines through the
            // guessed cell can yield anything new at first.
            rowDirty[static_cast<std::size_t>(row)] = 1;
            colDirty[static_cast<std::size_t>(col)] = 1;
        }
        // A contradiction prunes the whole branch: no solution extends this guess.
        if (!prop.Run(grid, std::move(rowDirty), std::move(colDirty), nullptr)) return;
        // The grid size serves as "no unknown cell left". Propagation has then checked every
        // changed line, so the grid counts as a solution.
        std::size_t pick = grid.cells.size();
        for (std::size_t c = 0; c < grid.cells.size(); ++c) {
            if (grid.cells[c] == Cell::Unknown) {
                pick = c;
                break;
            }
        }
        if (pick == grid.cells.size()) {
            ++out.count;
            out.solutions.push_back(std::move(grid));
            return;
        }
        // Row-major index back to coordinates: with width 10, pick 23 is row 2, column 3.
        const int i = static_cast<int>(pick) / grid.width;
        const int j = static_cast<int>(pick) % grid.width;
        // Copied before the guess is written, because the first branch moves `grid` away. The two
        // branches differ in the picked cell, so no solution is counted twice.
        Grid other = grid;
        grid.cells[pick] = Cell::Filled;
        Visit(std::move(grid), i, j);
        other.cells[pick] = Cell::Empty;
        Visit(std::move(other), i, j);
    }
};

}  // namespace

bool Grid::IsComplete() const {
    for (Cell c : cells)
        if (c == Cell::Unknown) return false;
    return true;
}

Clues CluesOf(int width, int height, std::string_view picture) {
    Clues clues;
    clues.width = width;
    clues.height = height;
    // The game's own rule, so that what the tools judge is what the player is shown.
    clues.rows = SolutionClues(picture, width, height, false);
    clues.cols = SolutionClues(picture, width, height, true);
    return clues;
}

Grid GridOf(int width, int height, std::string_view picture) {
    Grid g;
    g.width = width;
    g.height = height;
    for (int c = 0; c < width * height; ++c) {
        const bool filled = static_cast<std::size_t>(c) < picture.size() &&
                            clue_runs::IsSolutionFilled(picture[static_cast<std::size_t>(c)]);
        g.cells.push_back(filled ? Cell::Filled : Cell::Empty);
    }
    return g;
}

std::string Render(const Grid& grid) {
    std::string out;
    for (int i = 0; i < grid.height; ++i) {
        for (int j = 0; j < grid.width; ++j) {
            const Cell c = grid.At(i, j);
            out += c == Cell::Filled ? '#' : c == Cell::Empty ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// Checks each line by itself. Row and column totals are not compared, so clues that pass may still
// have no solution.
bool CluesAreWellFormed(const Clues& clues) {
    if (clues.width < 1 || clues.width > kMaxLineLength || clues.height < 1 ||
        clues.height > kMaxLineLength)
        return false;
    if (clues.rows.size() != static_cast<std::size_t>(clues.height) ||
        clues.cols.size() != static_cast<std::size_t>(clues.width))
        return false;
    auto fits = [](const std::vector<int>& runs, int length) {
        int need = 0;
        int count = 0;
        for (int r : runs) {
            if (r < 0 || r > length) return false;
            if (r == 0) continue;
            // Each run after the first needs one empty cell before it: runs 3 and 4 need 3 + 4 + 1
            // = 8 cells.
            need += r + (count++ > 0 ? 1 : 0);
        }
        return need <= length;
    };
    for (const auto& r : clues.rows)
        if (!fits(r, clues.width)) return false;
    for (const auto& c : clues.cols)
        if (!fits(c, clues.height)) return false;
    return true;
}

LineSolveOutcome SolveByLines(const Clues& clues) {
    LineSolveOutcome out;
    out.grid = EmptyGrid(clues);
    // No memo here: within a single run a line is solved again only after gaining a known cell, so
    // the same state never comes back.
    Propagator prop(clues, false);
    const bool ok =
        prop.Run(out.grid, std::vector<char>(static_cast<std::size_t>(clues.height), 1),
                 std::vector<char>(static_cast<std::size_t>(clues.width), 1), &out.sweeps,
                 &out.lineSolves);
    // On a contradiction Run returns before writing its counters, so sweeps and lineSolves stay 0
    // and the grid keeps what was deduced until then.
    out.contradiction = !ok;
    out.complete = ok && out.grid.IsComplete();
    return out;
}

SearchOutcome CountSolutions(const Clues& clues, int limit, long maxNodes) {
    Propagator prop(clues, true);
    Search search{prop, limit, maxNodes, {}};
    search.Visit(EmptyGrid(clues), -1, -1);
    return std::move(search.out);
}

double DifficultyScore(const LineSolveOutcome& lines, const Clues& clues) {
    const int lineCount = clues.width + clues.height;
    if (lineCount <= 0) return 0;
    // Lines looked at again after the first pass, per line of the board: how often the solver
    // had to come back, which is what a person feels as having to go round the board again.
    const double revisits =
        std::max(0, lines.lineSolves - lineCount) / static_cast<double>(lineCount);
    // For a 10 x 10 board finished in 3 sweeps with 30 line solves, revisits is (30 - 20) / 20 =
    // 0.5 and the score is 3 + 2 * 0.5 = 4.
    return lines.sweeps + 2 * revisits;
}

int DifficultyGrade(const LineSolveOutcome& lines, const Clues& clues) {
    if (!lines.complete) return 0;
    const double score = DifficultyScore(lines, clues);
    int grade = 1;
    // Adds one for each step reached, the step itself included: a score of 4 passes 3.25 and 4,
    // giving grade 3.
    for (double step : kGradeSteps) grade += score >= step;
    return grade;
}

Verdict Judge(int width, int height, std::string_view picture) {
    Verdict v;
    v.clues = CluesOf(width, height, picture);
    v.lines = SolveByLines(v.clues);
    if (v.lines.complete) {
        // Line logic only draws sound conclusions, so a completed grid is the one solution.
        v.fair = true;
        v.grade = DifficultyGrade(v.lines, v.clues);
        v.search.count = 1;
        v.search.solutions.push_back(v.lines.grid);
        return v;
    }
    // Two solutions are enough to tell a unique puzzle from an ambiguous one. `fair` stays false
    // even when the search finds exactly one, because line logic did not get there alone.
    v.search = CountSolutions(v.clues, 2);
    return v;
}

}  // namespace gridmark::solver
