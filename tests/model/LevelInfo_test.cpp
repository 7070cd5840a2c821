// Puzzle and pack records: cell reads and writes, solving state, filters, hints, shuffle.
#include "model/LevelInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "model/CrossSize.h"
#include "model/CrossState.h"
#include "model/ListExtensions.h"
#include "model/PackInfo.h"

namespace {

// Nothing checks the two strings against w * h, so a test can pass lengths that don't fit the grid
// on purpose.
LevelInfo Make(int w, int h, std::string result, std::string progress) {
    LevelInfo level;
    level.name = "p";
    level.w = w;
    level.h = h;
    level.result = std::move(result);
    level.progress = std::move(progress);
    return level;
}

// Each cell belongs to the picture and none is marked, so only the size can change what the size
// filters answer.
LevelInfo Blank(int w, int h) {
    const auto n = static_cast<std::size_t>(w * h);
    return Make(w, h, std::string(n, '1'), std::string(n, '0'));
}

// Where classes are added up each puzzle counts in exactly one: the first filter that shows it,
// and for a puzzle no filter shows (tall and narrow) the class of its larger side.
TEST(LevelInfoTest, EachPuzzleHasExactlyOneSizeClass) {
    // The expected values agree with small meaning an area under 100, medium a squared width from
    // 100 to 399 and big one from 400. So 10 x 5 is both small (50) and medium (100), and SMALL
    // comes first. 5 x 25 is neither (area 125, width squared 25), and its larger side, 25, makes
    // it BIG.
    const std::tuple<int, int, CrossSize> cases[] = {
        {5, 5, CrossSize::SMALL},   {10, 5, CrossSize::SMALL},  // also in the medium filter
        {15, 15, CrossSize::MEDIUM}, {25, 25, CrossSize::BIG},  {5, 25, CrossSize::BIG},
        {5, 15, CrossSize::SMALL},   {3, 40, CrossSize::BIG}};
    for (const auto& [w, h, size] : cases) {
        const LevelInfo level = Blank(w, h);
        EXPECT_EQ(level.SizeClass(), size) << w << " x " << h;
        int filters = 0;
        for (CrossSize c : {CrossSize::SMALL, CrossSize::MEDIUM, CrossSize::BIG})
            filters += level.IsVisibleForFilters(c, CrossState::ALL);
        // 5 x 25 and 3 x 40 are shown by no filter, so for them only the SizeClass comparison
        // above applies.
        if (filters > 0) {
            EXPECT_TRUE(level.IsVisibleForFilters(size, CrossState::ALL));
        }
    }
}

TEST(LevelInfoTest, CellValuesAreRowMajorAndMapCodes) {
    // 3 wide, 2 high: cell (1, 0) is character 3.
    LevelInfo level = Make(3, 2, "001100", "012x00");
    // The index is row * 3 + column: (0, 2) is character 2 and (1, 1) is character 4. The first
    // argument is the row.
    EXPECT_EQ(level.GetResultValue(0, 2), 1);
    EXPECT_EQ(level.GetResultValue(1, 0), 1);
    EXPECT_EQ(level.GetResultValue(1, 1), 0);
    EXPECT_EQ(level.GetProgressValue(0, 0), 0);
    EXPECT_EQ(level.GetProgressValue(0, 1), 1);
    EXPECT_EQ(level.GetProgressValue(0, 2), 2);
    EXPECT_EQ(level.GetProgressValue(1, 0), 1);  // any other character reads as filled
}

TEST(LevelInfoTest, SetProgressValueChangesOneCellAndReportsChange) {
    LevelInfo level = Make(3, 2, "001100", "000000");
    // Cell (1, 2) is character 1 * 3 + 2 = 5, the last one; the rest of the string must stay as it
    // was.
    EXPECT_TRUE(level.SetProgressValue(1, 2, 2));
    EXPECT_EQ(level.progress, "000002");
    EXPECT_TRUE(level.SetProgressValue(0, 1, 1));
    EXPECT_EQ(level.progress, "010002");
    EXPECT_FALSE(level.SetProgressValue(0, 1, 1));  // same value: no change
    EXPECT_FALSE(level.SetProgressValue(0, 0, 0));
    EXPECT_EQ(level.progress, "010002");
    EXPECT_TRUE(level.SetProgressValue(1, 2, 0));
    EXPECT_EQ(level.progress, "010000");
}

TEST(LevelInfoTest, BadCellOrValueIsRefusedAndChangesNothing) {
    LevelInfo level = Make(3, 2, "001100", "0000");  // progress shorter than the grid
    // (1, 2) lies inside the grid, but its index 5 is past the four characters of progress, so it
    // is refused too. (0, 3) is the opposite case: its index 3 fits the string, and a check of the
    // length alone would write into cell (1, 0). The last two entries name a good cell with a
    // value outside 0 to 2.
    for (auto [i, j, v] : std::vector<std::tuple<int, int, int>>{
             {1, 2, 1}, {-1, 0, 1}, {0, -1, 1}, {0, 3, 1}, {5, 0, 1}, {0, 0, 3}, {0, 0, -1}}) {
        EXPECT_FALSE(level.SetProgressValue(i, j, v)) << i << "," << j << "," << v;
    }
    EXPECT_EQ(level.progress, "0000");
    // Reading a cell the short progress doesn't reach gives 0, the same as an unmarked cell.
    EXPECT_EQ(level.GetProgressValue(1, 2), 0);
    EXPECT_EQ(level.GetResultValue(2, 0), 0);
    // Character 3 of the result is '1', so without a check of the column this would return 1.
    EXPECT_EQ(level.GetResultValue(0, 3), 0);  // column past the width is not the next row
}

TEST(LevelInfoTest, DoneAndProgressStates) {
    // The two flags are independent: a solved puzzle with marks on it still counts as in progress,
    // while an empty picture without marks is done but not in progress.
    struct Case {
        std::string result, progress;
        bool done, inProgress;
    };
    const std::vector<Case> cases = {
        {"0110", "2112", true, true},    // crosses ignored
        {"0110", "0100", false, true},   // one picture cell missing
        {"0110", "1111", true, true},    // extra fills do not block
        {"0110", "0120", false, true},   // a cross on a picture cell is not a fill
        {"0110", "2222", false, true},   // only crosses: started
        {"0110", "0000", false, false},  // untouched
        {"0000", "0000", true, false},   // empty picture is done at once
        {"0110", "011", false, false},   // lengths differ
        {"", "", true, false},
    };
    for (const Case& c : cases) {
        // The grid stays 4 x 1 even for the empty strings, so both answers have to come from
        // comparing the strings and not from w * h.
        LevelInfo level = Make(4, 1, c.result, c.progress);
        EXPECT_EQ(level.IsDone(), c.done) << c.result << " / " << c.progress;
        EXPECT_EQ(level.IsProgress(), c.inProgress) << c.result << " / " << c.progress;
    }
}

TEST(LevelInfoTest, FillingEveryCellSolvesAnyPicture) {
    LevelInfo level = Make(3, 3, "101010101", "000000000");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) level.SetProgressValue(i, j, 1);
    EXPECT_TRUE(level.IsDone());
}

TEST(LevelInfoTest, ResetClearsToResultLength) {
    // Progress starts with 10 crosses for 225 cells. Reset has to take the length from the result,
    // because clearing the old string in place would leave it too short.
    LevelInfo level = Make(15, 15, std::string(225, '1'), std::string(10, '2'));
    level.Reset();
    EXPECT_EQ(level.progress, std::string(225, '0'));
    EXPECT_FALSE(level.IsProgress());
}

TEST(LevelInfoTest, SizeFilters) {
    struct Case {
        int w, h;
        bool small, medium, big;
    };
    // The sizes sit on both sides of each limit: 9 x 11 has area 99 and 10 x 10 has 100; widths 19
    // and 20 square to 361 and 400. 20 x 3 is small by its area of 60 and big by its width, so one
    // puzzle can appear under two filters.
    const std::vector<Case> cases = {
        {5, 5, true, false, false},   {9, 11, true, false, false},  {10, 10, false, true, false},
        {19, 19, false, true, false}, {20, 20, false, false, true}, {40, 40, false, false, true},
        {15, 5, true, true, false},    // width squared, not the area
        {5, 30, false, false, false},  // falls in no class
        {20, 3, true, false, true},
    };
    for (const Case& c : cases) {
        const LevelInfo level = Blank(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(level.IsVisibleForFilters(CrossSize::SMALL, CrossState::ALL), c.small);
        EXPECT_EQ(level.IsVisibleForFilters(CrossSize::MEDIUM, CrossState::ALL), c.medium);
        EXPECT_EQ(level.IsVisibleForFilters(CrossSize::BIG, CrossState::ALL), c.big);
        EXPECT_TRUE(level.IsVisibleForFilters(CrossSize::ALL, CrossState::ALL));
        // A number outside the four named sizes hides nothing, just like ALL.
        EXPECT_TRUE(level.IsVisibleForFilters(static_cast<CrossSize>(7), CrossState::ALL));
    }
}

TEST(LevelInfoTest, StateFiltersShowEachPuzzleUnderItsStateAndAllOnly) {
    struct Case {
        std::string progress;
        CrossState shownUnder;
    };
    // "2112" is both done and in progress by the record's own tests, yet it may appear under DONE
    // and not under BEGIN: being solved takes precedence.
    const std::vector<Case> cases = {
        {"0000", CrossState::NOT_DONE},
        {"2002", CrossState::BEGIN},  // only crosses
        {"0100", CrossState::BEGIN},
        {"2112", CrossState::DONE},
    };
    for (const Case& c : cases) {
        const LevelInfo level = Make(4, 1, "0110", c.progress);
        for (CrossState s :
             {CrossState::DONE, CrossState::NOT_DONE, CrossState::BEGIN, CrossState::ALL}) {
            const bool expected = s == CrossState::ALL || s == c.shownUnder;
            EXPECT_EQ(level.IsVisibleForFilters(CrossSize::ALL, s), expected)
                << c.progress << " under " << ToString(s);
        }
    }
    // Both tests must pass.
    const LevelInfo solvedSmall = Make(4, 1, "0110", "0110");
    // The state matches here and the size doesn't, so a match on one filter alone must not show
    // the puzzle.
    EXPECT_FALSE(solvedSmall.IsVisibleForFilters(CrossSize::BIG, CrossState::DONE));
    EXPECT_TRUE(solvedSmall.IsVisibleForFilters(CrossSize::SMALL, CrossState::DONE));
}

TEST(LevelInfoTest, UnlockRandomCellsKeepsAllWhenFewerThanCount) {
    // Picture cells (0,1) undecided, (0,2) wrongly crossed, (1,0) filled already, (2,2) undecided.
    LevelInfo level = Make(3, 3, "011100001", "002100000");
    const LevelInfo before = level;
    // Candidates are picture cells that aren't filled, whether empty or wrongly crossed. Three are
    // fewer than the five asked for, so all come back, without the one-less rule of the next test.
    const auto cells = level.UnlockRandomCells(5);
    // In each Vector2, x is the row and y the column.
    const std::vector<engine::Vector2> expected = {{0, 1}, {0, 2}, {2, 2}};
    EXPECT_EQ(cells, expected);
    // The call only picks cells; marking them is left to the caller.
    EXPECT_EQ(level.progress, before.progress);
}

TEST(LevelInfoTest, UnlockRandomCellsThinsToCountMinusOneInRowMajorOrder) {
    // A fixed seed makes the counts below the same on each run.
    engine::Random::Seed(1234);
    LevelInfo level = Make(4, 3, std::string(12, '1'), std::string(12, '0'));
    std::map<std::pair<int, int>, int> seen;
    for (int round = 0; round < 300; ++round) {
        // Progress is never changed, so each round draws from the same 12 candidates.
        const auto cells = level.UnlockRandomCells(5);
        ASSERT_EQ(cells.size(), 4u);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const auto& c = cells[k];
            EXPECT_EQ(level.GetResultValue(int(c.x), int(c.y)), 1);
            if (k > 0) {
                const auto& p = cells[k - 1];
                // Row * 4 + column must rise strictly, which also rules out the same cell twice in
                // one answer.
                EXPECT_LT(p.x * 4 + p.y, c.x * 4 + c.y);
            }
            ++seen[{int(c.x), int(c.y)}];
        }
    }
    // Every candidate is chosen about equally often (1200 picks over 12 cells).
    EXPECT_EQ(seen.size(), 12u);
    // The mean is 300 * 4 / 12 = 100 picks a cell with a standard deviation of about 8, so the
    // limits of 60 and 140 leave wide room for chance but would catch a clear bias.
    for (const auto& [cell, n] : seen) {
        EXPECT_GT(n, 60) << cell.first << "," << cell.second;
        EXPECT_LT(n, 140) << cell.first << "," << cell.second;
    }
    // One less than the count leaves nothing for 1, and zero or negative counts must give an empty
    // list as well.
    EXPECT_TRUE(level.UnlockRandomCells(1).empty());
    EXPECT_TRUE(level.UnlockRandomCells(0).empty());
    EXPECT_TRUE(level.UnlockRandomCells(-3).empty());
    EXPECT_EQ(level.UnlockRandomCells(2).size(), 1u);
}

TEST(PackInfoTest, CountsDoneLevelsAndKeepsRecordsInPlace) {
    PackInfo pack;
    EXPECT_TRUE(pack.levels.empty());
    EXPECT_EQ(pack.CountDoneLevels(), 0);
    LevelInfo* first = &pack.AddLevel(Make(2, 1, "11", "11"));
    pack.AddLevel(Make(2, 1, "11", "10"));
    // "21" against "01" is solved, as the cross lies outside the picture. These 100 and the first
    // record make 101; the second, "10" against "11", isn't done. Adding this many also forces the
    // list to grow.
    for (int k = 0; k < 100; ++k) pack.AddLevel(Make(2, 1, "01", "21"));
    // The pack holds its records through pointers, so growth moves the pointers and not the
    // records, and an address returned by AddLevel stays good.
    EXPECT_EQ(first, pack.levels.front().get());  // pointers survive growth
    EXPECT_EQ(first->progress, "11");
    EXPECT_EQ(pack.CountDoneLevels(), 101);
}

TEST(CrossEnumTest, NamesRoundTripExactly) {
    for (CrossSize v : {CrossSize::ALL, CrossSize::SMALL, CrossSize::MEDIUM, CrossSize::BIG}) {
        CrossSize parsed = CrossSize::BIG;
        EXPECT_TRUE(TryParse(ToString(v), parsed));
        EXPECT_EQ(parsed, v);
    }
    for (CrossState v :
         {CrossState::ALL, CrossState::DONE, CrossState::NOT_DONE, CrossState::BEGIN}) {
        CrossState parsed = CrossState::BEGIN;
        EXPECT_TRUE(TryParse(ToString(v), parsed));
        EXPECT_EQ(parsed, v);
    }
    EXPECT_EQ(ToString(CrossSize::MEDIUM), "MEDIUM");
    EXPECT_EQ(ToString(CrossState::NOT_DONE), "NOT_DONE");
    // Inserting or reordering values ahead of these two would change their numbers and fail here.
    EXPECT_EQ(static_cast<int>(CrossSize::BIG), 3);
    EXPECT_EQ(static_cast<int>(CrossState::BEGIN), 3);

    CrossSize size = CrossSize::SMALL;
    // Parsing is exact: no other case, no blanks, no digits and no trailing letters.
    for (const char* bad : {"medium", "Medium", " MEDIUM", "2", "", "MEDIUMX"}) {
        EXPECT_FALSE(TryParse(bad, size)) << bad;
    }
    // A failed parse leaves the caller's variable as it was, so a default set beforehand survives.
    EXPECT_EQ(size, CrossSize::SMALL);
    CrossState state = CrossState::DONE;
    EXPECT_FALSE(TryParse("NOT DONE", state));
    EXPECT_FALSE(TryParse("done", state));
    EXPECT_EQ(state, CrossState::DONE);
}

TEST(ListExtensionsTest, ShuffleIsAPermutationAndUniform) {
    using org::velmora::framework::extensions::ListExtensions;
    engine::Random::Seed(99);
    std::vector<int> empty;
    // Lists of no or one element have nothing to swap and must come back unchanged.
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one = {"a"};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"a"});

    // All 6 orders of three elements appear about equally often.
    std::map<std::vector<int>, int> orders;
    const int rounds = 6000;
    for (int r = 0; r < rounds; ++r) {
        // Each round starts from the same order, so the counts measure a single shuffle and not a
        // chain of them.
        std::vector<int> v = {0, 1, 2};
        ListExtensions::Shuffle(v);
        ++orders[v];
    }
    ASSERT_EQ(orders.size(), 6u);
    // Each order is expected 6000 / 6 = 1000 times with a standard deviation of about 29, so 150
    // either way is roughly five deviations.
    for (const auto& [order, n] : orders) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }

    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    ListExtensions::Shuffle(many);
    // Sorting a copy shows that no element was lost or doubled, while the unsorted list is kept to
    // check that the order did change.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(many, expected);
}

}  // namespace
