// The explained next step: the reason told for each kind of line, and steps that only ever
// decide what the solution confirms.
#include "model/solver/Explain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/solver/Generator.h"

namespace gridmark::solver {
namespace {

// "#" filled, "." crossed, "?" undecided.
LineState Parse(const std::string& s) {
    // Bit c of each mask stands for cell c, so "#.?" gives filled = 1 and empty = 2, and a "?"
    // sets neither bit.
    LineState st;
    for (std::size_t c = 0; c < s.size(); ++c) {
        if (s[c] == '#') st.filled |= std::uint64_t{1} << c;
        if (s[c] == '.') st.empty |= std::uint64_t{1} << c;
    }
    return st;
}

// The line with the step's cells written in.
std::string After(const std::string& known, const Explanation& e) {
    std::string s = known;
    for (int t : e.fills) s[static_cast<std::size_t>(t)] = '#';
    for (int t : e.empties) s[static_cast<std::size_t>(t)] = '.';
    return s;
}

// One line and what ExplainLine must say of it. What a, b and c hold depends on the reason; for a
// contradiction or a dead end the reason and the numbers are placeholders that are not compared.
struct LineCase {
    std::vector<int> clue;
    std::string known;
    ExplainVerdict verdict;
    StepReason reason;
    int a, b, c;
    std::string after;
};

TEST(ExplainLine, NamesTheReasonForEachKindOfLine) {
    using V = ExplainVerdict;
    using R = StepReason;
    // Overlap: a run of 7 in 10 cells starts at 0 to 3, so cells 3 to 6 are filled wherever it
    // goes. Spare: 3, a gap and 3 take 7 of 8 cells, leaving a = 1. RunRange: with cell 0 crossed,
    // the 3 starts at cell 3 or 4 and so lies within cells 3 to 6, told as 4 and 7 because b and c
    // count cells from one.
    const std::vector<LineCase> cases = {
        {{7}, "??????????", V::Step, R::Overlap, 7, 10, 0, "???####???"},
        {{0}, "?????", V::Step, R::NoRuns, 0, 0, 0, "....."},
        {{2, 1, 2}, "##?#?##???", V::Step, R::AllPlaced, 0, 0, 0, "##.#.##..."},
        {{3, 3}, "????????", V::Step, R::Spare, 1, 0, 0, "?##??##?"},
        {{2, 2}, "?????", V::Step, R::Spare, 0, 0, 0, "##.##"},
        {{4, 2}, "??#?????????", V::Step, R::FirstWithin, 3, 0, 0, "??##????????"},
        {{2, 4}, "?????????#??", V::Step, R::LastWithin, 3, 0, 0, "????????##??"},
        {{1, 3, 1}, ".????????", V::Step, R::RunRange, 3, 4, 7, ".???##???"},
        {{3}, "??#???????", V::Step, R::Unreachable, 0, 0, 0, "??#??....."},
        {{3}, "?#???", V::Step, R::Combined, 0, 0, 0, "?##?."},
        {{2}, "#.#??", V::Contradiction, R::Combined, 0, 0, 0, "#.#??"},
        {{1}, "?????", V::Stuck, R::Combined, 0, 0, 0, "?????"},
    };
    for (const LineCase& c : cases) {
        const Explanation e =
            ExplainLine(c.clue, static_cast<int>(c.known.size()), Parse(c.known));
        SCOPED_TRACE(c.known);
        EXPECT_EQ(e.verdict, c.verdict);
        // Checked for every verdict: a contradictory or stuck line must come back unchanged.
        EXPECT_EQ(After(c.known, e), c.after);
        if (c.verdict != V::Step) continue;
        EXPECT_EQ(e.reason, c.reason);
        EXPECT_EQ(e.a, c.a);
        EXPECT_EQ(e.b, c.b);
        EXPECT_EQ(e.c, c.c);
    }
}

// Cells are stored row by row: column c of row r is index r * w + c.
Grid Blank(int w, int h) {
    return Grid{w, h, std::vector<Cell>(static_cast<std::size_t>(w * h), Cell::Unknown)};
}

TEST(ExplainNextStep, TakesTheLineThatDecidesMostAndTellsContradictionsAndDeadEnds) {
    // 5 x 3: row 1 is full (5 sure cells), column 0 only 3.
    const std::string picture = "10000"
                                "11111"
                                "10001";
    const Clues clues = CluesOf(5, 3, picture);
    const Explanation first = ExplainNextStep(clues, Blank(5, 3));
    EXPECT_EQ(first.verdict, ExplainVerdict::Step);
    EXPECT_TRUE(first.row);
    EXPECT_EQ(first.line, 1);
    // These are board indices, not offsets within the line as ExplainLine gives: row 1 of a board
    // 5 wide starts at 5.
    EXPECT_EQ(first.fills, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(first.reason, StepReason::Overlap);

    // A cross in row 1, whose clue 5 needs every cell.
    Grid marks = Blank(5, 3);
    // Index 9 is row 1, column 4. Column 4 has clue 2 and loses its middle cell, so it cannot fit
    // either; the row is the one expected to be told.
    marks.cells[9] = Cell::Empty;
    const Explanation bad = ExplainNextStep(clues, marks);
    EXPECT_EQ(bad.verdict, ExplainVerdict::Contradiction);
    EXPECT_TRUE(bad.row);
    EXPECT_EQ(bad.line, 1);

    marks = Blank(5, 3);
    // Row 2 can still place its 1 1 in the four cells left, so only the column fails. Row 1 still
    // offers five sure cells, yet the contradiction must be told before any step.
    marks.cells[10] = Cell::Empty;  // row 2, column 0 crossed: column 0 "3" cannot fit
    const Explanation column = ExplainNextStep(clues, marks);
    EXPECT_EQ(column.verdict, ExplainVerdict::Contradiction);
    EXPECT_FALSE(column.row);
    EXPECT_EQ(column.line, 0);

    // Two diagonal cells: every line holds a single 1 that could sit in either place.
    const Explanation stuck = ExplainNextStep(CluesOf(2, 2, "1001"), Blank(2, 2));
    EXPECT_EQ(stuck.verdict, ExplainVerdict::Stuck);
    EXPECT_EQ(stuck.line, -1);
    EXPECT_EQ(stuck.Count(), 0);
}

// Following the steps one at a time from a blank board solves a line-solvable puzzle, and every
// cell a step decides is the solution's.
TEST(ExplainNextStep, StepsSolveFairPuzzlesAndAgreeWithTheirSolutions) {
    SeededRandom random(2027);
    for (int round = 0; round < 12; ++round) {
        FieldStyle style;
        // Widths run from 8 to 19 while heights cycle through 6, 8, 10, 12 and 14, so round 7 asks
        // for 15 x 10.
        style.width = 8 + round;
        style.height = 6 + 2 * (round % 5);
        const GeneratedPuzzle puzzle = GenerateLineSolvable(random, style, 3, 40);
        const Clues clues = CluesOf(puzzle.width, puzzle.height, puzzle.result);
        const Grid solution = GridOf(puzzle.width, puzzle.height, puzzle.result);
        Grid marks = Blank(puzzle.width, puzzle.height);
        int steps = 0;
        while (!marks.IsComplete()) {
            const Explanation e = ExplainNextStep(clues, marks);
            ASSERT_EQ(e.verdict, ExplainVerdict::Step) << "round " << round << "\n"
                                                       << Render(marks);
            for (int index : e.fills) {
                // Compared before it is written, so a wrong cell ends the test instead of becoming
                // a premise of the next step.
                ASSERT_EQ(solution.cells[static_cast<std::size_t>(index)], Cell::Filled);
                marks.cells[static_cast<std::size_t>(index)] = Cell::Filled;
            }
            for (int index : e.empties) {
                ASSERT_EQ(solution.cells[static_cast<std::size_t>(index)], Cell::Empty);
                marks.cells[static_cast<std::size_t>(index)] = Cell::Empty;
            }
            // Each step must decide at least one new cell, so an 8 x 6 board takes at most 48; the
            // bound ends a loop whose steps decide nothing new.
            ASSERT_LT(++steps, puzzle.width * puzzle.height + 1);
        }
        EXPECT_EQ(marks, solution);
    }
}

}  // namespace
}  // namespace gridmark::solver
