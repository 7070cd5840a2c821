// Whether a clue still fits a line's marks: a table of lines worked out by hand.
#include "model/LineCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(LineCheck, TableOfLines) {
    // '.' undecided, '#' filled, 'x' crossed, written as a player sees the line.
    struct Case {
        std::vector<int> clue;
        const char* line;
        bool fits;
    };
    const Case cases[] = {
        {{3, 1}, ".....", true},    {{3, 1}, "###x.", true},
        {{3, 1}, "###x#", true},    {{3, 1}, "####.", false},  // a run longer than any clue number
        {{3, 1}, "#.#.#", true},                               // ###.# joins the first two fills
        {{1, 1}, "#.#.#", false},                              // three runs for two numbers
        {{3, 1}, "xx...", false},  // crosses only: 3 + 1 + 1 cells do not fit in 3
        {{3, 1}, "x....", false},  // crosses only: 4 cells left, 5 needed
        {{2, 1}, "x....", true},   // crosses only, still room
        {{5}, "xxxxx", false},      {{0}, "xxxxx", true},
        {{0}, ".....", true},       {{0}, "..#..", false},
        {{}, "....", true},         {{2, 2}, "##.##", true},
        {{2, 2}, "###..", false},  // over-long run
        {{2, 2}, ".##x.", false},  // the second run has no room after the first
        {{1, 1, 1}, "#x#x#", true}, {{1, 1, 1}, "##...", false},
        {{4}, ".#.#.", true},   // one run can join both fills
        {{4}, "#...#", false},  // too far apart for one run of 4
        {{1}, "", false},           {{0}, "", true},
        {{2}, "x#x", false},        {{2}, "x##", true},
    };
    for (const auto& c : cases) {
        std::string cells;
        for (const char* p = c.line; *p; ++p) cells += *p == '#' ? '1' : *p == 'x' ? '2' : '0';
        EXPECT_EQ(LineFits(c.clue, cells), c.fits) << c.line;
    }
}

TEST(LineCheck, AWrongFillThatStillFitsIsNotFlagged) {
    // The solution of this row is "#.#..", clue [1, 1]. Filling the fourth cell is wrong, yet
    // "#.x#." still admits the placement #..#. of the clue: nothing may reveal that.
    EXPECT_TRUE(LineFits({1, 1}, "10210"));
}

TEST(LineCheck, LongLinesWithManyRuns) {
    // 50 cells: runs of 1 with one cell apart fill it exactly.
    std::vector<int> clue(25, 1);
    std::string line;
    for (int k = 0; k < 25; ++k) line += "10";
    EXPECT_TRUE(LineFits(clue, line));
    line[1] = '1';  // two fills touch: one run of 2
    EXPECT_FALSE(LineFits(clue, line));
}

// Finished lines for auto-cross: the filled runs are the clue, wherever the undecided cells lie.
TEST(LineCheck, RunsMatchClueExactly) {
    struct Case {
        std::vector<int> clue;
        const char* line;
        bool exact;
    };
    const Case cases[] = {
        {{2, 1, 2}, "##.#.##...", true},  // not pinned from either edge, still finished
        {{2, 1, 2}, "##x#x##xxx", true},  {{2, 1, 2}, "##.#.#....", false},
        {{2, 1, 2}, "##.##.##..", false}, {{2, 1, 2}, "##.#.##.#.", false},  // an extra run
        {{1}, "#.#", false},  // the clue colours call its 1 done; the line is not finished
        {{0}, ".....", true},             {{}, "xx..", true},
        {{0}, "..#..", false},            {{3}, "###", true},
        {{3}, ".###", true},              {{3}, "##.#", false},
    };
    for (const auto& c : cases) {
        std::string cells;
        for (const char* p = c.line; *p; ++p) cells += *p == '#' ? '1' : *p == 'x' ? '2' : '0';
        EXPECT_EQ(RunsMatchClue(c.clue, cells), c.exact) << c.line;
    }
}

}  // namespace
