// Statistics file: JSON written through the atomic helper, bounded when read, set aside when
// damaged so that a bad file never stops the game or touches the save file.
#include "model/GameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/debug/Log.h"
#include "model/LevelsController.h"

namespace calendar {

// Days from civil and back, after Howard Hinnant's public-domain algorithms.
int DayNumber(Date d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day is the last day of its year. For 1970-01-01 that gives y 1969, era 4, yoe 369, doy 306
    // and doe 135080; 4 * 146097 + 135080 is 719468, and the result is day 0.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    // Integer division rounds towards zero, so a negative year is shifted by 399 first: year -1
    // gives era -1 and yoe 399. This keeps yoe within 0..399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = d.month > 2 ? d.month - 3 : d.month + 9;
    // Days before month mp, counted from March: mp 1 gives 155 / 5 = 31 and mp 2 gives 308 / 5 =
    // 61, the lengths of March and of March with April.
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date FromDayNumber(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes the leap days out before dividing, so the last day of a leap year does not spill into
    // the next: doe 1460 becomes 1459 / 365 = 3, still the fourth year.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula in DayNumber: doy 30 gives 152 / 153 = 0 (31 March) and doy 31
    // gives 157 / 153 = 1 (1 April).
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int Weekday(int dayNumber) {
    // 1970-01-01 was a Thursday (3 counting from Monday = 0).
    return ((dayNumber % 7) + 7 + 3) % 7;
}

std::string Iso(Date d) {
    char buf[32];
    // Years past 9999 and before 0 take a sign, as ISO 8601 writes them ("+10000-01-01").
    const char* form = d.year > 9999 ? "+%d-%02d-%02d"
                       : d.year < 0  ? "-%04d-%02d-%02d"
                                     : "%04d-%02d-%02d";
    // The sign is part of the format text, so a negative year is passed as its magnitude;
    // otherwise the sign would appear twice.
    std::snprintf(buf, sizeof buf, form, d.year < 0 ? -d.year : d.year, d.month, d.day);
    return buf;
}

std::optional<Date> ParseIso(std::string_view t) {
    // Exactly what Iso writes: four digits, or a sign and the digits of a year outside 0-9999
    // (at most seven, more than any clock reaches).
    const char sign = !t.empty() && (t[0] == '+' || t[0] == '-') ? t[0] : 0;
    if (sign) t.remove_prefix(1);
    // The last six characters are "-MM-DD", so what is left is the year: "2026-12-23" has 10
    // characters and 4 year digits.
    const std::size_t yearDigits = t.size() < 6 ? 0 : t.size() - 6;
    // The digit count is tested first, which keeps both dash lookups below inside the text.
    if (yearDigits < 4 || yearDigits > 7 || (!sign && yearDigits != 4) || t[yearDigits] != '-' ||
        t[yearDigits + 3] != '-')
        return std::nullopt;
    // Gives -1 for anything but digits, which the year and month checks below turn into a refusal.
    // With at most seven digits the int cannot overflow.
    auto number = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int year = number(0, yearDigits);
    if (year < 0) return std::nullopt;
    // Each date has one accepted spelling: "+2026-01-01" and "+010000-01-01" are refused, as Iso
    // writes neither.
    if (sign == '+' && (year <= 9999 || t[0] == '0')) return std::nullopt;
    // Year 0 takes no sign, and leading zeros are allowed only to fill four digits: "-0001"
    // passes, "-00001" does not.
    if (sign == '-' && (year == 0 || (yearDigits > 4 && t[0] == '0'))) return std::nullopt;
    const Date d{sign == '-' ? -year : year, number(yearDigits + 1, 2), number(yearDigits + 4, 2)};
    if (d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    // DayNumber accepts a day past the month's end and counts on into the next month, so
    // 2026-02-30 comes back as 2026-03-02 and fails the comparison.
    if (FromDayNumber(DayNumber(d)) != d) return std::nullopt;  // 2026-02-30 and the like
    return d;
}

int LocalDayNumber(engine::UtcTimePoint time) {
    // Whole seconds towards the past: the last second of 1969 is still 1969-12-31.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch();
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    // Without a local time the day falls back to UTC. The floor keeps times before 1970 on their
    // own day here too.
    if (!localtime_r(&t, &local))
        return static_cast<int>(std::chrono::floor<std::chrono::days>(time).time_since_epoch().count());
    return DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

int SecondsUntilNextLocalDay(engine::UtcTimePoint time) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch();
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    // The UTC fallback wraps negative remainders: one second before 1970 gives -1, then 86399
    // seconds into the day.
    const long long intoDay = localtime_r(&t, &local)
                                  ? local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec
                                  : ((seconds.count() % 86400) + 86400) % 86400;
    // A leap second can make localtime_r report 23:59:60, which is 86400 seconds into the day; the
    // cap keeps the result at 1 or more.
    return static_cast<int>(86400 - std::min(intoDay, 86399LL));
}

}  // namespace calendar

namespace {

using json = nlohmann::json;
using org::velmora::framework::debug::Log;

constexpr std::size_t MAX_FILE_BYTES = 16u << 20;
// More puzzles than the largest catalogue (20,000) and a century of daily puzzles hold, and few
// enough that the largest file reads in a few tens of megabytes.
constexpr std::size_t MAX_LEVELS = 40'000;
constexpr std::size_t MAX_DAYS = 40'000;  // more than a century
// Checked when a time or solve is recorded and again in Parse, so a name accepted in play is not
// refused for its length at the next start.
constexpr std::size_t MAX_NAME = 256;
// Parse refuses a higher number than this, so raising it makes builds that know only the lower one
// set the file aside.
constexpr int FORMAT_VERSION = 1;

// One slot shared by Instance and ResetForTests, created on the first call.
std::unique_ptr<GameStatistics>& Slot() {
    static std::unique_ptr<GameStatistics> instance;
    return instance;
}

// A failed check throws, which ends Parse and leads the constructor to set the file aside.
// MAX_SECONDS itself is accepted, as the adding methods cap at exactly that value.
double Seconds(const json& v, const char* what) {
    if (!v.is_number()) throw std::runtime_error(std::string(what) + " is not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0 || d > GameStatistics::MAX_SECONDS)
        throw std::runtime_error(std::string(what) + " is out of range");
    return d;
}

// Only JSON integers pass: 3 is accepted, 3.0 is not. The upper bound fits an int and leaves room
// for further increments.
int Count(const json& v, const char* what) {
    if (!v.is_number_integer()) throw std::runtime_error(std::string(what) + " is not a whole number");
    const auto n = v.get<long long>();
    if (n < 0 || n > 1'000'000'000) throw std::runtime_error(std::string(what) + " is out of range");
    return static_cast<int>(n);
}

// One bad date refuses the whole list. Duplicates and order do not matter, since the set merges
// and sorts them.
std::set<int> Days(const json& v, const char* what) {
    std::set<int> out;
    if (!v.is_array()) throw std::runtime_error(std::string(what) + " is not a list");
    if (v.size() > MAX_DAYS) throw std::runtime_error(std::string(what) + " is too long");
    for (const json& d : v) {
        auto date = d.is_string() ? calendar::ParseIso(d.get<std::string>()) : std::nullopt;
        if (!date) throw std::runtime_error(std::string(what) + " holds a bad date");
        out.insert(calendar::DayNumber(*date));
    }
    return out;
}

// The set is in ascending order, so the dates are written oldest first.
json DayList(const std::set<int>& days) {
    json out = json::array();
    for (int d : days) out.push_back(calendar::Iso(calendar::FromDayNumber(d)));
    return out;
}

}  // namespace

GameStatistics& GameStatistics::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<GameStatistics>(engine::Storage::DataFolder() / std::string(FILENAME));
    return *slot;
}

// Drops the object without saving: changes still pending are lost, and references taken from
// Instance before this no longer hold.
void GameStatistics::ResetForTests() {
    Slot().reset();
}

GameStatistics::GameStatistics(std::filesystem::path path) : _path(std::move(path)) {
    std::error_code ec;
    // Looks at the entry itself and does not follow a symlink, so a link to nowhere counts as
    // present and is not taken for a missing file.
    const auto status = std::filesystem::symlink_status(_path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        CannotOpen("cannot look at " + _path.string() + ": " + ec.message());
        return;
    }
    if (!std::filesystem::exists(status)) return;
    std::string why;
    // Only a regular file is measured. Anything else gets size 0 and goes on to the read, which
    // refuses it and ends in CannotOpen.
    const auto size =
        std::filesystem::is_regular_file(status) ? std::filesystem::file_size(_path, ec) : 0;
    if (!ec && size > MAX_FILE_BYTES) {
        why = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    } else {
        std::string text;
        try {
            // A regular file of its own only: a symlink, pipe or folder in its place is left
            // alone, as a file without permission is.
            text = engine::ReadWholeFile(_path, MAX_FILE_BYTES, engine::FinalSymlink::Refuse);
        } catch (const engine::IoError& e) {
            CannotOpen(e.what());
            return;
        }
        try {
            // Parse changes members only once the whole text has been accepted, so after a throw
            // the statistics are still empty and the run can start from them.
            Parse(text);
            return;
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    const std::string name(FILENAME);
    // Once the damaged file is renamed, the path is free and Save may write there again, which is
    // why _saveBlocked stays false on success.
    auto aside = engine::MoveDamagedFileAside(_path, engine::Platform::Device().UtcNow());
    if (!aside) {
        // Writing now would overwrite the only copy; statistics of this run stay in memory.
        _saveBlocked = true;
        Log::E("GameStatistics.Load", name + " cannot be read (" + why +
                                          ") and cannot be renamed aside; statistics will not be "
                                          "saved in this run");
        StorageProblem problem;
        problem.kind = StorageProblem::Kind::CannotSave;
        problem.reason = name + " is damaged and cannot be renamed aside";
        problem.folder = _path.parent_path().string();
        LevelsController::OnStorageProblem().Invoke(problem);
        return;
    }
    Log::E("GameStatistics.Load",
           name + " cannot be read (" + why + "); kept as " + aside->filename().string() +
               ", statistics start afresh");
    StorageProblem problem;
    problem.kind = StorageProblem::Kind::StatisticsSetAside;
    problem.reason = why;
    problem.folder = _path.parent_path().string();
    problem.keptAs = aside->filename().string();
    // During the first Instance call this runs before the slot is filled, so a listener has to
    // rely on what the problem carries and not call Instance.
    LevelsController::OnStorageProblem().Invoke(problem);
}

void GameStatistics::CannotOpen(const std::string& why) {
    // Not known to be damaged: the file stays as it is, and nothing of this run replaces it.
    _saveBlocked = true;
    const std::string name(FILENAME);
    Log::E("GameStatistics.Load", name + " cannot be opened (" + why +
                                      "); it is left as it is and this run's statistics are not "
                                      "saved");
    StorageProblem problem;
    problem.kind = StorageProblem::Kind::StatisticsCannotOpen;
    problem.reason = engine::IoErrorCause(why);
    problem.folder = _path.parent_path().string();
    // The file was not renamed, so it is reported under its own name.
    problem.keptAs = name;
    LevelsController::OnStorageProblem().Invoke(problem);
}

// Keeps the set within the length Days accepts when reading. The first element is the earliest
// day, so the oldest goes when day 40,001 is added. The callers set _dirty.
void GameStatistics::MarkDay(int today) {
    if (_daysPlayed.insert(today).second && _daysPlayed.size() > MAX_DAYS)
        _daysPlayed.erase(_daysPlayed.begin());
}

void GameStatistics::AddPlayTime(const std::string& level, double seconds, int today) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0) || level.empty() || level.size() > MAX_NAME) return;
    auto& s = _levels[level];
    // Capped at the largest value Seconds accepts; a larger one would make the written file
    // unreadable at the next start. The change stays in memory until a Save.
    s.time = std::min(MAX_SECONDS, s.time + seconds);
    _totalTime = std::min(MAX_SECONDS, _totalTime + seconds);
    MarkDay(today);
    _dirty = true;
}

double GameStatistics::TimeOf(std::string_view level) const {
    auto it = _levels.find(level);
    return it == _levels.end() ? 0 : it->second.time;
}

std::optional<double> GameStatistics::BestOf(std::string_view level) const {
    auto it = _levels.find(level);
    // The solve count decides, not the best time: a puzzle solved with no play time recorded has a
    // true best of 0.
    if (it == _levels.end() || it->second.solves == 0) return std::nullopt;
    return it->second.best;
}

int GameStatistics::SolvesOf(std::string_view level) const {
    auto it = _levels.find(level);
    return it == _levels.end() ? 0 : it->second.solves;
}

// Copies the old values into the result before changing them. With best 90 and time 75 it returns
// time 75, previousBest 90, best 75 and newBest true, and leaves best 75, time 0 and one more
// solve. An unusable name returns the default result and records nothing.
GameStatistics::SolveResult GameStatistics::RecordSolve(const std::string& level, int today) {
    SolveResult r;
    if (level.empty() || level.size() > MAX_NAME) return r;
    auto& s = _levels[level];
    r.time = s.time;
    r.firstSolve = s.solves == 0;
    r.previousBest = r.firstSolve ? 0 : s.best;
    // Equalling the best time is not a new best. On the first solve the stored best of 0 means
    // nothing, so it is passed over.
    r.newBest = s.solves == 0 || s.time < s.best;
    if (r.newBest) s.best = s.time;
    r.best = s.best;
    ++s.solves;
    s.time = 0;
    MarkDay(today);
    _dirty = true;
    // A failed write is handled inside Save, so the caller still gets its result and the change
    // waits for the next Save.
    Save();
    return r;
}

void GameStatistics::ResetTime(std::string_view level) {
    auto it = _levels.find(level);
    // An unknown puzzle gets no entry, and a time already at zero leaves the file alone. The total
    // play time is not reduced.
    if (it == _levels.end() || it->second.time == 0) return;
    it->second.time = 0;
    _dirty = true;
}

void GameStatistics::RestoreTime(const std::string& level, double seconds) {
    // The negated test turns NaN away as well as negative times.
    if (level.empty() || level.size() > MAX_NAME || !(seconds >= 0)) return;
    auto& s = _levels[level];
    const double t = std::min(seconds, MAX_SECONDS);
    // The lookup above may have just created an entry with time 0; restoring 0 then changes
    // nothing worth writing, and Serialize skips such an entry.
    if (s.time == t) return;
    s.time = t;
    _dirty = true;
}

void GameStatistics::ResetAllTimes() {
    for (auto& [name, s] : _levels) {
        if (s.time != 0) _dirty = true;
        s.time = 0;
    }
    // Called even if no time was cleared, so changes pending from earlier are written too.
    Save();
}

void GameStatistics::AddHint() {
    ++_hints;
    _dirty = true;
}

void GameStatistics::AddDailySolved(int day) {
    // Marking the same day again changes nothing and causes no write.
    if (_dailySolved.insert(day).second) {
        if (_dailySolved.size() > MAX_DAYS) _dailySolved.erase(_dailySolved.begin());
        _dirty = true;
    }
}

std::string GameStatistics::ClockText(double seconds) {
    // Drops the fraction instead of rounding, and minutes run on past an hour: 65.9 gives "01:05"
    // and 3725 gives "62:05".
    const auto t = static_cast<long long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", t / 60, t % 60);
    return buf;
}

int GameStatistics::StreakEnding(const std::set<int>& days, int today) {
    // Starting from yesterday keeps a streak alive until today is over: with days 10, 11 and 12,
    // today 13 gives 3, while today 14 gives 0.
    int day = days.count(today) ? today : today - 1;
    int n = 0;
    while (days.count(day)) {
        ++n;
        --day;
    }
    return n;
}

int GameStatistics::DaysInARow(int today) const {
    return StreakEnding(_daysPlayed, today);
}

int GameStatistics::DailyStreak(int today) const {
    return StreakEnding(_dailySolved, today);
}

std::vector<std::pair<std::string, double>> GameStatistics::Fastest(std::size_t count) const {
    std::vector<std::pair<std::string, double>> all;
    for (const auto& [name, s] : _levels)
        if (s.solves > 0) all.emplace_back(name, s.best);
    // Names are unique map keys, so the tie-break gives a fixed order for equal times.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    if (all.size() > count) all.resize(count);
    return all;
}

std::string GameStatistics::Serialize() const {
    json levels = json::object();
    for (const auto& [name, s] : _levels) {
        // An entry without time or solves says nothing that a missing one does not, so it is left
        // out of the file.
        if (s.time == 0 && s.solves == 0) continue;
        levels[name] = {{"time", s.time}, {"best", s.best}, {"solves", s.solves}};
    }
    json doc = {{"version", FORMAT_VERSION},       {"totalTime", _totalTime},
                {"hintsUsed", _hints},             {"levels", std::move(levels)},
                {"daysPlayed", DayList(_daysPlayed)}, {"dailySolved", DayList(_dailySolved)}};
    return doc.dump(1) + "\n";
}

void GameStatistics::Parse(std::string_view text) {
    // Bounded by what the file may hold, so a hostile file never builds a large or deep tree.
    engine::JsonLimits limits;
    limits.maxBytes = MAX_FILE_BYTES;
    limits.maxDepth = 3;  // the object, its levels, one level's numbers
    // 400,064 values in all; the doubled MAX_DAYS covers the two day lists.
    limits.maxValues = MAX_LEVELS * 8 + MAX_DAYS * 2 + 64;
    limits.maxStringBytes = std::max<std::size_t>(MAX_NAME, 64);
    // A real file of MAX_LEVELS puzzles costs about 16 MB as a tree.
    limits.maxTreeBytes = std::size_t{24} << 20;
    std::string why;
    std::optional<json> parsed = engine::ParseBoundedJson(text, limits, why);
    if (!parsed) throw std::runtime_error(why);
    const json& doc = *parsed;
    if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() < 1)
        throw std::runtime_error("no format version");
    if (version->get<int>() > FORMAT_VERSION)
        throw std::runtime_error("written by a newer game (format " +
                                 std::to_string(version->get<int>()) + ")");
    // Everything is read into a separate object, so a throw halfway leaves this one untouched.
    // With an empty path its constructor finds no file and returns without parsing.
    GameStatistics read{std::filesystem::path{}};
    // A missing field keeps its default, here and for the fields below, so only the version is
    // required.
    if (auto it = doc.find("totalTime"); it != doc.end()) read._totalTime = Seconds(*it, "totalTime");
    if (auto it = doc.find("hintsUsed"); it != doc.end()) read._hints = Count(*it, "hintsUsed");
    if (auto it = doc.find("daysPlayed"); it != doc.end()) read._daysPlayed = Days(*it, "daysPlayed");
    if (auto it = doc.find("dailySolved"); it != doc.end())
        read._dailySolved = Days(*it, "dailySolved");
    if (auto it = doc.find("levels"); it != doc.end()) {
        if (!it->is_object()) throw std::runtime_error("levels is not an object");
        if (it->size() > MAX_LEVELS) throw std::runtime_error("levels holds too many puzzles");
        for (const auto& [name, v] : it->items()) {
            if (name.empty() || name.size() > MAX_NAME)
                throw std::runtime_error("a puzzle name is empty or too long");
            if (!v.is_object()) throw std::runtime_error("levels." + name + " is not an object");
            LevelStats s;
            if (auto f = v.find("time"); f != v.end()) s.time = Seconds(*f, "time");
            if (auto f = v.find("best"); f != v.end()) s.best = Seconds(*f, "best");
            if (auto f = v.find("solves"); f != v.end()) s.solves = Count(*f, "solves");
            read._levels.emplace(name, s);
        }
    }
    // All checks have passed, so the contents are taken over together. The path, the save block
    // and the last solve stay as they were.
    _levels = std::move(read._levels);
    _totalTime = read._totalTime;
    _hints = read._hints;
    _daysPlayed = std::move(read._daysPlayed);
    _dailySolved = std::move(read._dailySolved);
    // Memory now matches the text just read, so there is nothing to write.
    _dirty = false;
}

void GameStatistics::Save() {
    // The save block lasts as long as this object does, so a file that could not be opened or
    // renamed is not overwritten by it.
    if (!_dirty || _saveBlocked || _path.empty()) return;
    try {
        engine::WriteFileAtomic(_path, Serialize());
        // Cleared only after the write succeeded; after a failure the flag stays set and the next
        // Save tries again.
        _dirty = false;
    } catch (const std::exception& e) {
        // The log gets every failure; the player hears of each cause once.
        Log::E("GameStatistics.Save", e.what());
        const std::string reason = engine::IoErrorCause(e.what());
        if (std::find(_reportedCauses.begin(), _reportedCauses.end(), reason) !=
            _reportedCauses.end())
            return;
        _reportedCauses.push_back(reason);
        StorageProblem problem;
        problem.kind = StorageProblem::Kind::CannotSave;
        problem.reason = reason;
        problem.folder = _path.parent_path().string();
        LevelsController::OnStorageProblem().Invoke(problem);
    }
}
