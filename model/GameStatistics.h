// What the player has done over time: play time and best time per puzzle, hints used, the days
// played and the daily puzzles solved. Kept in a file of its own beside the save file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UtcTime.h"

// Calendar days as whole days since 1970-01-01.
namespace calendar {
struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const Date&) const = default;
};
// Days since 1970-01-01 of a proleptic Gregorian date (negative before it).
int DayNumber(Date date);
Date FromDayNumber(int dayNumber);
// 0 = Monday .. 6 = Sunday.
int Weekday(int dayNumber);
// "2026-12-23"; a year past 9999 or before 0 with its sign: "+10000-01-01", "-0001-12-31".
std::string Iso(Date date);
// Parses what Iso writes for a real date; nothing otherwise.
std::optional<Date> ParseIso(std::string_view text);
// The day the player's clock shows at `time`, in the device's local time zone.
int LocalDayNumber(engine::UtcTimePoint time);
// Whole seconds from `time` until the next local midnight (1 to 86400).
int SecondsUntilNextLocalDay(engine::UtcTimePoint time);
}  // namespace calendar

class GameStatistics {
public:
    static constexpr std::string_view FILENAME = "Statistics.json";
    // Longest time kept for one puzzle (a bound against damaged or hand-edited files).
    static constexpr double MAX_SECONDS = 1e8;

    struct LevelStats {
        double time = 0;  // seconds spent on the current attempt
        double best = 0;  // fastest solve in seconds; 0 before the first
        int solves = 0;
    };
    struct SolveResult {
        double time = 0;
        double best = 0;
        // The best time fell to this solve (also on the first solve, which sets it).
        bool newBest = false;
        // The puzzle had not been solved before.
        bool firstSolve = false;
        // The best time before this solve; 0 on the first.
        double previousBest = 0;
        // What the win reports as a new best: a faster time than an earlier solve's.
        bool BeatsEarlierBest() const { return newBest && !firstSolve; }
    };

    // The run's statistics, read from the data folder on first use.
    static GameStatistics& Instance();
    // Forgets the loaded statistics, so the next Instance() reads the file again.
    static void ResetForTests();

    // Reads `path`: a missing file starts empty; a file that was read but is not statistics is
    // renamed aside (reported through the catalogue's storage problems) and the run starts empty;
    // one that cannot be opened (no permission, something other than a regular file in its
    // place) is reported and left as it is, and this run saves nothing over it.
    explicit GameStatistics(std::filesystem::path path);

    // Adds seconds of play to a puzzle's current attempt and to the total, on `today`.
    void AddPlayTime(const std::string& level, double seconds, int today);
    // Seconds of the current attempt (0 for a puzzle never played).
    double TimeOf(std::string_view level) const;
    // Fastest solve, or nothing before the first.
    std::optional<double> BestOf(std::string_view level) const;
    int SolvesOf(std::string_view level) const;
    // Ends the current attempt as a solve: the best time falls to it when it is faster, and the
    // next attempt starts at zero. Saves.
    SolveResult RecordSolve(const std::string& level, int today);
    // Starts the puzzle's attempt again at zero (a restart); the best time stays.
    void ResetTime(std::string_view level);
    // Puts the attempt's time back to `seconds` (a restart taken back), within 0..MAX_SECONDS.
    void RestoreTime(const std::string& level, double seconds);
    // Every current attempt back to zero (every puzzle cleared); best times stay. Saves.
    void ResetAllTimes();
    void AddHint();
    // The solve the win menu reports: set by the play screen at the win.
    void SetLastSolve(std::string level, SolveResult result) {
        _lastSolveLevel = std::move(level);
        _lastSolve = result;
    }
    // The last solve of `level` in this run, or nothing.
    std::optional<SolveResult> LastSolve(std::string_view level) const {
        if (level.empty() || level != _lastSolveLevel) return std::nullopt;
        return _lastSolve;
    }
    // Marks a daily puzzle solved for its own day.
    void AddDailySolved(int day);

    double TotalPlayTime() const { return _totalTime; }
    int HintsUsed() const { return _hints; }
    // Days in a row that end today (or yesterday, while today is not played yet).
    int DaysInARow(int today) const;
    // Daily puzzles solved on consecutive days, ending today or yesterday.
    int DailyStreak(int today) const;
    // Whether the daily puzzle of `day` was solved.
    bool DailySolvedOn(int day) const { return _dailySolved.count(day) > 0; }
    // The `count` fastest solves, fastest first (ties by name).
    std::vector<std::pair<std::string, double>> Fastest(std::size_t count) const;

    // Writes the file atomically when something changed since the last write. A failed write
    // is reported once per cause and tried again by the next Save.
    void Save();
    // Whether there are changes not written yet.
    bool Dirty() const { return _dirty; }

    // A recorded time as the play clock shows it: whole minutes and seconds, "07:05".
    static std::string ClockText(double seconds);

    // The file's text for the current statistics; Parse reads it back (throws on bad input).
    std::string Serialize() const;
    void Parse(std::string_view text);

private:
    static int StreakEnding(const std::set<int>& days, int today);
    void CannotOpen(const std::string& why);
    void MarkDay(int today);

    std::filesystem::path _path;
    std::map<std::string, LevelStats, std::less<>> _levels;
    double _totalTime = 0;
    int _hints = 0;
    std::set<int> _daysPlayed;
    std::set<int> _dailySolved;
    bool _dirty = false;
    bool _saveBlocked = false;
    std::vector<std::string> _reportedCauses;
    std::string _lastSolveLevel;
    SolveResult _lastSolve;
};
