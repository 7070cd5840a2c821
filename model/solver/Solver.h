// Whole-grid nonogram solving: clues of a picture, line solving to a fixed point, solution count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark::solver {

// Run lengths of every row (top to bottom) and column (left to right); [0] for a line without
// filled cells.
struct Clues {
    int width = 0;
    int height = 0;
    std::vector<std::vector<int>> rows;
    std::vector<std::vector<int>> cols;
    bool operator==(const Clues&) const = default;
};

enum class Cell : std::uint8_t { Unknown = 0, Filled = 1, Empty = 2 };

// A grid of cells in row-major order: cell (i, j) is cells[i * width + j].
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;
    Cell At(int i, int j) const { return cells[static_cast<std::size_t>(i * width + j)]; }
    bool IsComplete() const;
    bool operator==(const Grid&) const = default;
};

// The clues of a solution of width * height characters, by the game's own rule (model/ClueRuns):
// '0' empty, anything else filled; cells past the end of a shorter text are empty.
Clues CluesOf(int width, int height, std::string_view picture);

// Builds a fully known grid from a solution string, read as CluesOf reads it.
Grid GridOf(int width, int height, std::string_view picture);

// Renders a grid with '#' filled, '.' empty and '?' unknown, one line per row.
std::string Render(const Grid& grid);

// Whether the clues can describe a grid at all: sizes in 1..63, one clue per line, runs that fit.
bool CluesAreWellFormed(const Clues& clues);

struct LineSolveOutcome {
    Grid grid;                   // what line logic alone determines
    int sweeps = 0;              // sweeps run; each solves every row, then every column, once
    int lineSolves = 0;          // lines solved, counting each time a line was looked at again
    bool contradiction = false;  // some line had no placement left: the clues have no solution
    bool complete = false;       // every cell determined
};

// Runs the complete line solver over rows and columns until nothing changes. Requires
// well-formed clues.
LineSolveOutcome SolveByLines(const Clues& clues);

struct SearchOutcome {
    int count = 0;                // solutions found, at most `limit`
    std::vector<Grid> solutions;  // the solutions found, in search order
    bool gaveUp = false;          // the node budget ran out before the count was settled
    long nodes = 0;               // search nodes visited
};

// Counts solutions up to `limit` by search with line-solving propagation at every node.
// Requires well-formed clues.
SearchOutcome CountSolutions(const Clues& clues, int limit = 2, long maxNodes = 2'000'000);

// Fairness of a drawn puzzle: unique solution reached by line logic alone.
struct Verdict {
    Clues clues;
    LineSolveOutcome lines;
    SearchOutcome search;  // run only when line logic does not finish
    bool fair = false;
    int grade = 0;  // DifficultyGrade when fair, 0 otherwise
};

// The work line logic needed: its sweeps, plus twice the lines it had to look at again per line
// of the board. Grows with the rounds a person must make over the board.
double DifficultyScore(const LineSolveOutcome& lines, const Clues& clues);
// Scores at which grades 2, 3, 4 and 5 begin, set so that the built-in catalogue spreads over
// all five grades.
inline constexpr double kGradeSteps[] = {3.25, 4, 5.5, 8};
// 1 (easiest) to 5 for a puzzle that line logic completes; 0 when it does not.
int DifficultyGrade(const LineSolveOutcome& lines, const Clues& clues);

// Judges the picture (width * height characters, '1' or '#' filled). Requires sizes in 1..63.
Verdict Judge(int width, int height, std::string_view picture);

}  // namespace gridmark::solver
