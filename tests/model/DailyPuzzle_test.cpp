// Daily puzzles: the date alone decides the grid, every one is fair and in bounds, none repeats
// within a year, the grade follows the week, the catalogue keeps today's on top, and the day is
// the local calendar's for every date the clock can be set to.
#include "model/DailyPuzzle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/UtcTime.h"

#include "model/GameStatistics.h"
#include "model/solver/Generator.h"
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

TEST(DailyPuzzleTest, FromTheCutOverEveryDayPassesTheQualityRules) {
    namespace solver = gridmark::solver;
    int blocks = 0;
    for (int day = DailyPuzzle::QUALITY_RULES_FROM; day < DailyPuzzle::QUALITY_RULES_FROM + 400;
         ++day) {
        const LevelInfo l = DailyPuzzle::Generate(day);
        const solver::Quality q = solver::QualityOf(l.w, l.h, l.result);
        EXPECT_TRUE(solver::PassesQuality(q))
            << l.name << ": fill " << q.fillPerMille << " full lines " << q.fullLines;
    }
    // Before it, the rules were not kept: near-solid blocks like eight full rows of eleven.
    for (int day = DailyPuzzle::QUALITY_RULES_FROM - 400; day < DailyPuzzle::QUALITY_RULES_FROM;
         ++day) {
        const LevelInfo l = DailyPuzzle::Generate(day);
        blocks += !solver::PassesQuality(solver::QualityOf(l.w, l.h, l.result));
    }
    EXPECT_GT(blocks, 0);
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

// Sets the process's time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

// The clock as the system reports it, in every era it can be set to: the day the player sees,
// its weekday and the daily puzzle's name follow the calendar (expected values from Python's
// datetime and by hand).
TEST(DailyPuzzleTest, TheCalendarIsRightForEveryDateTheClockCanHold) {
    const TimeZone utc("UTC0");
    struct Row {
        long long seconds;  // (a page's time_t has 32 bits: the rows past it are left out there)
        long nanos;
        const char* instant;  // the time as the log and analytics print it
        int day;              // days since 1970-01-01
        int weekday;          // 0 = Monday
        const char* name;
    };
    const Row rows[] = {
        {-11676096000, 0, "1600-01-01T00:00:00.000Z", -135140, 5, "daily-1600-01-01"},
        {-11670955200, 0, "1600-02-29T12:00:00.000Z", -135081, 1, "daily-1600-02-29"},
        {-1, 0, "1969-12-31T23:59:59.000Z", -1, 2, "daily-1969-12-31"},
        {-1, 500'000'000, "1969-12-31T23:59:59.500Z", -1, 2, "daily-1969-12-31"},
        {0, 0, "1970-01-01T00:00:00.000Z", 0, 3, "daily-1970-01-01"},
        // The last instant a nanosecond clock can count, and the day after it.
        {9223372036, 854'775'807, "2262-04-11T23:47:16.854Z", 106751, 4, "daily-2262-04-11"},
        {9223372800, 0, "2262-04-12T00:00:00.000Z", 106752, 5, "daily-2262-04-12"},
        {253402300799, 999'999'999, "9999-12-31T23:59:59.999Z", 2932896, 4, "daily-9999-12-31"},
        {253402300800, 0, "10000-01-01T00:00:00.000Z", 2932897, 5, "daily-+10000-01-01"},
    };
    for (const Row& r : rows) {
        if (r.seconds != static_cast<long long>(static_cast<std::time_t>(r.seconds))) continue;
        const engine::UtcTimePoint t =
            engine::UtcFromTimespec({static_cast<std::time_t>(r.seconds), r.nanos});
        EXPECT_EQ(engine::FormatIso8601Utc(t), r.instant);
        const int day = calendar::LocalDayNumber(t);
        EXPECT_EQ(day, r.day) << r.instant;
        EXPECT_EQ(calendar::Weekday(day), r.weekday) << r.instant;
        EXPECT_EQ(DailyPuzzle::NameFor(day), r.name) << r.instant;
        EXPECT_EQ(DailyPuzzle::DayOf(r.name), r.day) << r.name;
        EXPECT_EQ(DailyPuzzle::TargetGrade(day), DailyPuzzle::TargetGrade(r.day + 7)) << r.name;
    }
    // A year before 0 keeps its sign too, and reads back.
    EXPECT_EQ(DailyPuzzle::NameFor(DayNumber({-1, 12, 31})), "daily--0001-12-31");
    EXPECT_EQ(DailyPuzzle::DayOf("daily--0001-12-31"), DayNumber({-1, 12, 31}));
    for (const char* bad : {"daily-+2026-12-23", "daily-+010000-01-01", "daily--0000-01-01",
                            "daily-10000-01-01", "daily-+100000000-01-01"})
        EXPECT_FALSE(DailyPuzzle::DayOf(bad)) << bad;
}

// The local calendar decides the day: in Tokyo the last second of 1969 is already 1970, and in
// New York 2262-04-12 begins five hours after it does in London.
TEST(DailyPuzzleTest, TheDayIsTheOneTheLocalClockShows) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly's local time is the browser's or Node's zone, not TZ";
#endif
    const auto at = [](long long seconds) {
        std::timespec t{};
        t.tv_sec = static_cast<std::time_t>(seconds);
        return engine::UtcFromTimespec(t);
    };
    {
        const TimeZone tokyo("JST-9");
        EXPECT_EQ(calendar::LocalDayNumber(at(-1)), 0);
    }
    // Instants a 32-bit time_t (a page's) cannot hold.
    if constexpr (sizeof(std::time_t) >= 8) {
        {
            const TimeZone tokyo("JST-9");
            EXPECT_EQ(calendar::LocalDayNumber(at(-11676096000)), -135140);
        }
        const TimeZone newYork("EST5");
        EXPECT_EQ(calendar::LocalDayNumber(at(9223372800 + 4 * 3600)), 106751);
        EXPECT_EQ(calendar::LocalDayNumber(at(9223372800 + 5 * 3600)), 106752);
        EXPECT_EQ(calendar::LocalDayNumber(at(253402300799)), 2932896);
    }
}

}  // namespace
