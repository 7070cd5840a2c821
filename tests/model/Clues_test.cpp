// Board clues and state lines of rows and columns.
#include "model/Clues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how rows and columns of a board string become clue numbers, where '1' is filled, '2' is
// marked blank and '0' is undecided. RowClues and ColumnClues read a level's solution and raise a
// caller's maximum, while RowStateLines and ColumnStateLines read any state string and can add a 0
// for each undecided cell. Make builds the level, with progress as long as the result and fully
// undecided.
LevelInfo Make(int w, int h, std::string result) {
    LevelInfo level;
    level.w = w;
    level.h = h;
    level.progress = std::string(result.size(), '0');
    level.result = std::move(result);
    return level;
}

// With break spaces, a '0' cell adds a 0 entry while a '2' only ends the run: 11011 gives 2 0 2,
// but 11211 gives 2 2. A line that would end up with no entries becomes a single 0, as 22222 does
// in both modes.
TEST(CluesTest, WorkedRowsWithAndWithoutBreakSpaces) {
    struct Case {
        std::string row;
        std::vector<int> plain, withBreaks;
    };
    const std::vector<Case> cases = {
        {"11011", {2, 2}, {2, 0, 2}},          {"11211", {2, 2}, {2, 2}}, {"11020", {2}, {2, 0, 0}},
        {"00000", {0}, {0, 0, 0, 0, 0}},       {"22222", {0}, {0}},       {"02120", {1}, {0, 1, 0}},
        {"10101", {1, 1, 1}, {1, 0, 1, 0, 1}}, {"11111", {5}, {5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowStateLines(c.row, 5, 1, false), ClueLines{c.plain}) << c.row;
        EXPECT_EQ(RowStateLines(c.row, 5, 1, true), ClueLines{c.withBreaks}) << c.row;
        // The same cells stood on end give the same line as a column.
        EXPECT_EQ(ColumnStateLines(c.row, 1, 5, false), ClueLines{c.plain}) << c.row;
        EXPECT_EQ(ColumnStateLines(c.row, 1, 5, true), ClueLines{c.withBreaks}) << c.row;
    }
}

// Cell (x, y) is character y * width + x, so column 0 of 110011 at width 3 takes characters 0 and
// 3, '1' and '0', giving 1.
TEST(CluesTest, ColumnsReadCharactersWidthApart) {
    // Rows 110 and 011.
    EXPECT_EQ(ColumnStateLines("110011", 3, 2, false), (ClueLines{{1}, {2}, {1}}));
    EXPECT_EQ(RowStateLines("110011", 3, 2, false), (ClueLines{{2}, {2}}));
    // Rows 120 and 011 make the columns 10, 21 and 01. The '2' in the middle one leaves no entry,
    // so that line is just 1.
    EXPECT_EQ(ColumnStateLines("120011", 3, 2, true), (ClueLines{{1, 0}, {1}, {0, 1}}));
}

TEST(CluesTest, UndecidedBoardHasOneZeroPerCellWithBreaks) {
    const std::string state(4 * 3, '0');
    EXPECT_EQ(RowStateLines(state, 4, 3, true), ClueLines(3, std::vector<int>(4, 0)));
    EXPECT_EQ(ColumnStateLines(state, 4, 3, true), ClueLines(4, std::vector<int>(3, 0)));
    // Without breaks the four undecided cells of a row collapse to the single 0 of an empty line.
    EXPECT_EQ(RowStateLines(state, 4, 3, false), ClueLines(3, std::vector<int>{0}));
}

TEST(CluesTest, BoardCluesOfRowsAndColumns) {
    // 4 wide, 3 high:
    //   1101
    //   0000
    //   1111
    const LevelInfo level = Make(4, 3, "110100001111");
    int maxLeft = 0, maxTop = 0;
    EXPECT_EQ(RowClues(level, maxLeft), (ClueLines{{2, 1}, {0}, {4}}));
    EXPECT_EQ(ColumnClues(level, maxTop), (ClueLines{{1, 1}, {1, 1}, {1}, {1, 1}}));
    EXPECT_EQ(maxLeft, 2);
    EXPECT_EQ(maxTop, 2);
    // The board clues of a solution equal its state lines without break spaces.
    EXPECT_EQ(RowClues(level, maxLeft), RowStateLines(level.result, 4, 3, false));
    EXPECT_EQ(ColumnClues(level, maxTop), ColumnStateLines(level.result, 4, 3, false));
}

TEST(CluesTest, OneWidePuzzle) {
    const LevelInfo level = Make(1, 5, "11011");
    int maxLeft = 0, maxTop = 0;
    EXPECT_EQ(RowClues(level, maxLeft), (ClueLines{{1}, {1}, {0}, {1}, {1}}));
    EXPECT_EQ(ColumnClues(level, maxTop), (ClueLines{{2, 2}}));
    EXPECT_EQ(maxLeft, 1);
    EXPECT_EQ(maxTop, 2);
}

// The maximum is passed by reference and is only ever raised, so a caller must start it at 0 to
// get this board's own value.
TEST(CluesTest, MaxCountsOnlyGrowAndRepeatCallsAreStable) {
    std::string result(100, '0');
    for (int j = 0; j < 10; j += 2) result[3 * 10 + j] = '1';  // row 3: five runs of 1
    const LevelInfo level = Make(10, 10, result);
    int maxLeft = 0, maxTop = 0;
    const ClueLines first = RowClues(level, maxLeft);
    EXPECT_EQ(maxLeft, 5);
    EXPECT_EQ(RowClues(level, maxLeft), first);
    EXPECT_EQ(maxLeft, 5);
    ColumnClues(level, maxTop);
    // The five filled cells of row 3 stand in different columns, so no column has more than one
    // run.
    EXPECT_EQ(maxTop, 1);

    int blankMax = 0;
    RowClues(Make(10, 10, std::string(100, '0')), blankMax);
    // The lone 0 of a blank line counts as an entry, which makes the maximum 1 and not 0.
    EXPECT_EQ(blankMax, 1);
    int alreadyLarger = 7;
    RowClues(level, alreadyLarger);
    EXPECT_EQ(alreadyLarger, 7);
}

TEST(CluesTest, ShortStateReadsMissingCellsAsUndecided) {
    // A malformed record must not be read past its end.
    EXPECT_EQ(RowStateLines("11", 3, 2, true), (ClueLines{{2, 0}, {0, 0, 0}}));
    EXPECT_EQ(ColumnStateLines("1", 2, 2, false), (ClueLines{{1}, {0}}));
    int maxLeft = 0;
    // The solution string gets the same treatment: its absent second row yields 0.
    EXPECT_EQ(RowClues(Make(3, 2, "111"), maxLeft), (ClueLines{{3}, {0}}));
    EXPECT_TRUE(RowStateLines("", 0, 0, true).empty());
}

}  // namespace
