// Statistics file: best times, streaks, the file across a restart, damaged and unwritable files.
#include "model/GameStatistics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/platform/AtomicFile.h"
#include "model/LevelsController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using calendar::Date;
using calendar::DayNumber;

// Each test works on Statistics.json in the fixture's data folder by building GameStatistics on
// that path, and acts out a restart by building a second one there. Play time goes in first, then
// RecordSolve closes the attempt, and Save writes the file. Storage problems arrive through the
// LevelsController event and gather in a list, so a test can check both how many were told and
// what they say.
class GameStatisticsTest : public gmtest::GameFixture {
protected:
    GameStatisticsTest() : GameFixture("stats") {}
    std::filesystem::path File() const { return dataFolder / "Statistics.json"; }
    void SetUp() override {
        GameFixture::SetUp();
        // Subscribed before a test body runs, because the GameStatistics constructor can already
        // report a problem while it reads the file.
        LevelsController::OnStorageProblem().Add(this, [this](const StorageProblem& p) {
            problems.push_back(p);
        });
    }
    // The handler captures this, so it must be gone before the fixture object is destroyed.
    void TearDown() override { LevelsController::OnStorageProblem().Remove(this); }
    std::vector<StorageProblem> problems;
    // A fixed day, so that streaks and solves don't depend on the real clock.
    const int today = DayNumber({2026, 12, 23});
};

TEST(CalendarTest, DayNumbersAndWeekdaysMatchTheCalendar) {
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    // Thirty years of 365 days are 10950, plus 7 leap days up to 1996, plus 31 and 29 days for
    // January and February: 11017. The 29 holds because 2000 is a leap year.
    EXPECT_EQ(DayNumber({2000, 3, 1}), 11017);
    EXPECT_EQ(DayNumber({2026, 12, 23}), 20810);
    // Weekdays count from Monday = 0 and day 0 was a Thursday, 3. 20810 leaves 6 when divided by
    // 7, and (6 + 3) % 7 = 2.
    EXPECT_EQ(calendar::Weekday(DayNumber({2026, 12, 23})), 2);  // a Wednesday
    EXPECT_EQ(calendar::Weekday(DayNumber({2024, 2, 29})), 3);   // a Thursday
    EXPECT_EQ(calendar::FromDayNumber(DayNumber({2024, 2, 29})), (Date{2024, 2, 29}));
    EXPECT_EQ(calendar::Iso({2027, 1, 5}), "2027-01-05");
    EXPECT_EQ(calendar::ParseIso("2024-02-29"), (Date{2024, 2, 29}));
    // Refused are a 29 February outside a leap year, a month 13, a one-digit month, missing dashes
    // and a letter in the day: the form is strict, and the date must exist.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "20261223", "2026-12-3x", ""})
        EXPECT_FALSE(calendar::ParseIso(bad)) << bad;
}

TEST_F(GameStatisticsTest, ABestTimeFallsOnlyToAFasterSolve) {
    GameStatistics stats(File());
    struct Attempt {
        double seconds;
        bool newBest;
        double best;
    };
    // The first solve is always a best; a tie is not a new one.
    const Attempt attempts[] = {{90, true, 90}, {120, false, 90}, {45.5, true, 45.5}, {45.5, false, 45.5}};
    // Before the first solve there is no best at all, which is not the same as a best of 0.
    EXPECT_FALSE(stats.BestOf("fish"));
    for (const Attempt& a : attempts) {
        stats.AddPlayTime("fish", a.seconds, today);
        // RecordSolve takes no time of its own: it uses what AddPlayTime gathered for this level
        // since the last solve, then sets that back to zero.
        const auto r = stats.RecordSolve("fish", today);
        EXPECT_DOUBLE_EQ(r.time, a.seconds);
        EXPECT_EQ(r.newBest, a.newBest) << a.seconds;
        EXPECT_DOUBLE_EQ(r.best, a.best);
        EXPECT_DOUBLE_EQ(stats.TimeOf("fish"), 0);  // the next attempt starts at zero
    }
    EXPECT_EQ(stats.SolvesOf("fish"), 4);
    // Closing an attempt clears the level's running time but not the total, which keeps slower and
    // tied solves too: 301 seconds.
    EXPECT_DOUBLE_EQ(stats.TotalPlayTime(), 90 + 120 + 45.5 + 45.5);
}

// The win's report: a first solve sets the best without beating one; a faster later solve beats
// the earlier best and names it.
TEST_F(GameStatisticsTest, AFirstSolveBeatsNoBestAndALaterOneNamesTheBestItBeat) {
    GameStatistics stats(File());
    stats.AddPlayTime("fish", 90, today);
    auto r = stats.RecordSolve("fish", today);
    EXPECT_TRUE(r.firstSolve);
    // This is where BeatsEarlierBest parts from newBest: a first solve is a new best, yet there
    // was nothing to beat, and previousBest stays 0.
    EXPECT_FALSE(r.BeatsEarlierBest());
    EXPECT_DOUBLE_EQ(r.previousBest, 0);
    stats.AddPlayTime("fish", 60, today);
    r = stats.RecordSolve("fish", today);
    EXPECT_FALSE(r.firstSolve);
    EXPECT_TRUE(r.BeatsEarlierBest());
    EXPECT_DOUBLE_EQ(r.previousBest, 90);
    stats.AddPlayTime("fish", 75, today);
    r = stats.RecordSolve("fish", today);
    // 75 is faster than the first solve's 90 but slower than the best, 60 by now, and only the
    // best counts.
    EXPECT_FALSE(r.BeatsEarlierBest());
}

TEST_F(GameStatisticsTest, EverythingSurvivesARestart) {
    {
        GameStatistics stats(File());
        stats.AddPlayTime("fish", 30, today - 1);
        stats.RecordSolve("fish", today - 1);
        stats.AddPlayTime("cat", 12.25, today);  // an attempt still going
        stats.AddHint();
        stats.AddHint();
        stats.AddDailySolved(today);
        stats.Save();
    }
    GameStatistics again(File());
    EXPECT_EQ(again.BestOf("fish"), 30);
    EXPECT_DOUBLE_EQ(again.TimeOf("cat"), 12.25);
    EXPECT_EQ(again.HintsUsed(), 2);
    // The total includes the unfinished attempt: 30 + 12.25.
    EXPECT_DOUBLE_EQ(again.TotalPlayTime(), 42.25);
    // Play time marks a day as played, so yesterday and today make 2. The daily streak below
    // counts solved daily puzzles only, and there is one.
    EXPECT_EQ(again.DaysInARow(today), 2);
    EXPECT_EQ(again.DailyStreak(today), 1);
    EXPECT_TRUE(problems.empty());
    // Loading alone is not a change, so there is nothing to write back.
    EXPECT_FALSE(again.Dirty());
}

TEST_F(GameStatisticsTest, StreaksCountConsecutiveDaysEndingTodayOrYesterday) {
    GameStatistics stats(File());
    // The day nine days back stands apart, so it must not lengthen the run of three that ends
    // yesterday.
    for (int d : {today - 9, today - 3, today - 2, today - 1}) stats.AddDailySolved(d);
    EXPECT_EQ(stats.DailyStreak(today), 3);      // today not solved yet: the run stays
    // Seen from tomorrow, yesterday is the unsolved today, so neither day that may end a run is
    // there.
    EXPECT_EQ(stats.DailyStreak(today + 1), 0);  // a day missed ends it
    stats.AddDailySolved(today);
    EXPECT_EQ(stats.DailyStreak(today), 4);
    // Solving a daily puzzle does not by itself count as a day played; no play time was added
    // here.
    EXPECT_EQ(stats.DaysInARow(today), 0);
}

TEST_F(GameStatisticsTest, FastestSolvesAreSortedAndCut) {
    GameStatistics stats(File());
    for (auto [name, s] : {std::pair{"a", 50.0}, {"b", 20.0}, {"c", 70.0}, {"d", 20.0}}) {
        stats.AddPlayTime(name, s, today);
        stats.RecordSolve(name, today);
    }
    // Played but never solved: its single second would put it first if running attempts were
    // counted.
    stats.AddPlayTime("unsolved", 1, today);
    // Four levels have a best time. The two at 20 come out as b, then d, and c with 70 is the one
    // cut.
    const auto fastest = stats.Fastest(3);
    ASSERT_EQ(fastest.size(), 3u);
    EXPECT_EQ(fastest[0].first, "b");
    EXPECT_EQ(fastest[1].first, "d");
    EXPECT_EQ(fastest[2].first, "a");
}

TEST_F(GameStatisticsTest, ADamagedFileIsSetAsideAndTheSaveFileIsNotTouched) {
    const std::string save = "save bytes that must stay";
    gmtest::WriteText(dataFolder / "LevelsData.gd", save);
    // Each text breaks a different rule: not JSON, a negative best, an impossible date, a
    // fractional count, a root that is no object, no version, an unknown version. One bad value
    // condemns the whole file.
    const std::string bad[] = {
        "{not json",
        R"({"version": 1, "levels": {"fish": {"best": -5}}})",
        R"({"version": 1, "daysPlayed": ["2026-02-30"]})",
        R"({"version": 1, "hintsUsed": 1.5})",
        R"([1, 2])",
        R"({"levels": {}})",
        R"({"version": 99})",
    };
    for (const std::string& text : bad) {
        for (const auto& e : std::filesystem::directory_iterator(dataFolder))
            if (e.path().filename().string().starts_with("Statistics.json.damaged"))
                std::filesystem::remove(e.path());
        problems.clear();
        gmtest::WriteText(File(), text);
        GameStatistics stats(File());
        EXPECT_EQ(stats.TotalPlayTime(), 0) << text;
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(problems[0].kind, StorageProblem::Kind::StatisticsSetAside);
        EXPECT_TRUE(problems[0].keptAs.starts_with("Statistics.json.damaged-")) << problems[0].keptAs;
        // The set-aside file keeps its exact bytes, so nothing a player had is lost.
        EXPECT_EQ(gmtest::ReadText(dataFolder / problems[0].keptAs), text);
        EXPECT_FALSE(std::filesystem::exists(File()));
        // The next save starts a fresh file.
        stats.AddPlayTime("fish", 3, today);
        stats.Save();
        EXPECT_DOUBLE_EQ(GameStatistics(File()).TimeOf("fish"), 3);
        std::filesystem::remove(File());
    }
    EXPECT_EQ(gmtest::ReadText(dataFolder / "LevelsData.gd"), save);
}

// A file that cannot be opened is not known to be damaged: it is left as it is and reported,
// and this run's statistics are never written over it.
TEST_F(GameStatisticsTest, AFileThatCannotBeOpenedIsLeftAsItIsNotSetAside) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    // Valid statistics with 30 seconds in them, so the total of 0 below shows that they were not
    // read, not even through the symlink.
    const std::string good = R"({"version": 1, "totalTime": 30})";
    const fs::path outside = dataFolder / "outside.json";
    struct Case {
        const char* what;
        std::function<bool()> make;  // false when this system cannot make it
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [&] { return gmtest::MakeThing(gmtest::Thing::Folder, File()); },
         "it is a folder, which is not a regular file"},
        {"a named pipe", [&] { return gmtest::MakeThing(gmtest::Thing::Pipe, File()); },
         "it is a named pipe, which is not a regular file"},
        {"a symlink to a good file",
         [&] { return gmtest::MakeThing(gmtest::Thing::SymlinkToFile, File(), outside); },
         "it is a symlink, which is not a regular file"},
        {"a file without permission",
         [&] {
             gmtest::WriteText(File(), good);
             fs::permissions(File(), fs::perms::none);
             // False makes the loop skip this case, since for root the file would open and no
             // problem would be reported.
             return ::geteuid() != 0;  // root reads it anyway
         },
         "Permission denied"},
    };
    gmtest::WriteText(outside, good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        problems.clear();
        if (!c.make()) {
            fs::remove_all(File());
            continue;
        }
        // symlink_status looks at the entry itself without following it, so a symlink replaced by
        // a regular file would show.
        const auto before = fs::symlink_status(File()).type();
        {
            // The object ends before the folder is checked, so anything its destruction does is
            // covered as well.
            GameStatistics stats(File());
            EXPECT_EQ(stats.TotalPlayTime(), 0);
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].kind, StorageProblem::Kind::StatisticsCannotOpen);
            EXPECT_EQ(problems[0].reason, c.reason);
            EXPECT_EQ(problems[0].keptAs, "Statistics.json");
            stats.AddPlayTime("fish", 3, today);
            stats.RecordSolve("fish", today);
            stats.Save();
        }
        EXPECT_EQ(fs::symlink_status(File()).type(), before) << "replaced";
        // A save that wrote through the symlink would have changed this file.
        EXPECT_EQ(gmtest::ReadText(outside), good);
        for (const auto& e : fs::directory_iterator(dataFolder))
            EXPECT_FALSE(e.path().filename().string().starts_with("Statistics.json.damaged"))
                << e.path();
        std::error_code ec;
        fs::permissions(File(), fs::perms::owner_all, fs::perm_options::add, ec);
        // remove_all deletes a symlink, not its target, so outside.json stays for the cases that
        // follow.
        fs::remove_all(File());
    }
}

TEST_F(GameStatisticsTest, AFailedWriteIsReportedOnceAndRetriedFromMemory) {
    GameStatistics stats(File());
    stats.AddPlayTime("fish", 5, today);
    // The fault stays in force until it is set back, so both saves below fail.
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Rename);
    stats.Save();
    stats.AddPlayTime("fish", 5, today);
    stats.Save();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StorageProblem::Kind::CannotSave);
    // A failed save must leave the statistics dirty, or the retry would have nothing to write.
    EXPECT_TRUE(stats.Dirty());
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    stats.Save();
    // Both additions of 5 were kept in memory through the failures and reach the file with the
    // first save that works.
    EXPECT_DOUBLE_EQ(GameStatistics(File()).TimeOf("fish"), 10);
}

TEST_F(GameStatisticsTest, ACauseIsToldOnceThoughEachTryNamesAnotherTemporaryFile) {
    // A folder that is not there fails at the temporary file's creation, whose name changes.
    GameStatistics stats(dataFolder / "gone" / "Statistics.json");
    for (double seconds : {1.0, 2.0, 3.0}) {
        stats.AddPlayTime("fish", seconds, today);
        stats.Save();
    }
    // Repeats are recognised by the cause. Were the temporary file's name part of the comparison,
    // each of the three saves would be told as a new problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, "No such file or directory");
    EXPECT_EQ(problems[0].folder, (dataFolder / "gone").string());
}

}  // namespace
