// Daily puzzles: the date alone decides the grid, every one is fair and in bounds, none repeats
// within a year, the grade follows the week, and the catalogue keeps today's on top.
#include "model/DailyPuzzle.h"

#include <gtest/gtest.h>

#include <set>

#include "model/GameStatistics.h"
#include "model/solver/Solver.h"

namespace {

using calendar::DayNumber;

// The checks go beyond the name: size and solution must match between two separate calls, so the
// generator may not draw on state left by an earlier call.
TEST(DailyPuzzleTest, TheSameDateGivesTheSameGridAndAnotherDateAnother) {
    const int day = DayNumber({2026, 12, 23});
    const LevelInfo a = DailyPuzzle::Generate(day);
    const LevelInfo b = DailyPuzzle::Generate(day);
    EXPECT_EQ(a.name, "daily-2026-12-23");
    EXPECT_EQ(a.title, "daily_title");
    EXPECT_TRUE(a.isOpen);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.result, b.result);
    // The marks start as one '0' per cell, the same length as the solution.
    EXPECT_EQ(a.progress, std::string(a.result.size(), '0'));
    const LevelInfo tomorrow = DailyPuzzle::Generate(day + 1);
    EXPECT_EQ(tomorrow.name, "daily-2026-12-24");
    EXPECT_NE(tomorrow.result, a.result);
}

TEST(DailyPuzzleTest, ThousandDaysAreAllFairInBoundsAndAYearNeverRepeats) {
    const int first = DayNumber({2026, 1, 1});
    std::set<std::string> year;
    // Rows are weekdays with Monday as 0, columns are grades; six columns let grade 5 be used
    // directly as an index.
    int gradeByWeekday[7][6] = {};
    for (int day = first; day < first + 1000; ++day) {
        const LevelInfo l = DailyPuzzle::Generate(day);
        ASSERT_GE(l.w, 10) << l.name;
        ASSERT_LE(l.w, 20) << l.name;
        ASSERT_GE(l.h, 10) << l.name;
        ASSERT_LE(l.h, 20) << l.name;
        ASSERT_EQ(l.result.size(), static_cast<std::size_t>(l.w * l.h));
        const auto v = gridmark::solver::Judge(l.w, l.h, l.result);
        // Line logic completing the grid proves the solution unique.
        ASSERT_TRUE(v.fair && v.lines.complete) << l.name;
        // A second solution would already disprove uniqueness, so the search gets 2 as its limit
        // and must come back with 1.
        const auto count = gridmark::solver::CountSolutions(v.clues, 2);
        ASSERT_EQ(count.count, 1) << l.name;
        ++gradeByWeekday[calendar::Weekday(day)][v.grade];
        // insert reports false for a grid already in the set. 366 days cover a leap year's length;
        // later days may repeat an earlier grid.
        if (day < first + 366) {
            EXPECT_TRUE(year.insert(l.result).second) << l.name << " repeats";
        }
    }
    // Each weekday mostly lands on its own grade, and the week runs from easy to hard.
    for (int wd = 0; wd < 7; ++wd) {
        // 21 December 2026 is a Monday, so adding wd walks the week in the order of the table's
        // rows.
        const int target = DailyPuzzle::TargetGrade(DayNumber({2026, 12, 21}) + wd);
        // A thousand days hold 142 or 143 of each weekday, so 100 hits means about 70 percent on
        // target.
        EXPECT_GE(gradeByWeekday[wd][target], 100) << "weekday " << wd;
    }
    EXPECT_EQ(DailyPuzzle::TargetGrade(DayNumber({2026, 12, 21})), 1);  // a Monday
    EXPECT_EQ(DailyPuzzle::TargetGrade(DayNumber({2026, 12, 27})), 5);  // a Sunday
}

TEST(DailyPuzzleTest, NamesReadBackAsTheirDays) {
    EXPECT_EQ(DailyPuzzle::DayOf("daily-2024-02-29"), DayNumber({2024, 2, 29}));
    // Refused in turn: a 29 February in a common year, no date at all, another pack's puzzle, a
    // month without its leading zero, and an empty name.
    for (const char* other : {"daily-2023-02-29", "daily-", "animals_bat", "daily-2024-2-29", ""})
        EXPECT_FALSE(DailyPuzzle::DayOf(other)) << other;
}

TEST(DailyPuzzleTest, TodayGoesOnTopOfTheDailyPackWhichComesFirst) {
    std::vector<std::unique_ptr<PackInfo>> packs;
    packs.push_back(std::make_unique<PackInfo>());
    packs.back()->name = "animals";
    const int day = DayNumber({2026, 12, 23});
    // The returned reference is compared by address below. It must stay valid when the next day's
    // puzzle is put in front, which works because the pack holds pointers to its records.
    LevelInfo& first = DailyPuzzle::AddToday(packs, day);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0]->name, "daily");
    EXPECT_TRUE(packs[0]->isOpen);
    EXPECT_EQ(&first, packs[0]->levels[0].get());
    EXPECT_EQ(&DailyPuzzle::AddToday(packs, day), &first) << "added once";
    LevelInfo& next = DailyPuzzle::AddToday(packs, day + 1);
    ASSERT_EQ(packs[0]->levels.size(), 2u);
    EXPECT_EQ(packs[0]->levels[0].get(), &next);
    EXPECT_EQ(packs[0]->levels[1].get(), &first);
}

}  // namespace
