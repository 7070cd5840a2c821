// The daily puzzle: one for each calendar day, the same for every player on that date, drawn
// from the date by a seeded generator and kept in the catalogue's "daily" pack like any puzzle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/LevelInfo.h"
#include "model/PackInfo.h"

class LevelsController;

namespace DailyPuzzle {

constexpr std::string_view PACK_NAME = "daily";
// Puzzle names are this prefix and the ISO date: "daily-2026-12-23".
constexpr std::string_view NAME_PREFIX = "daily-";
constexpr std::string_view TITLE_KEY = "daily_title";
// Smallest and largest side of a daily puzzle.
constexpr int MIN_SIDE = 10;
constexpr int MAX_SIDE = 20;
// The first day (2027-01-05, days since 1970-01-01) whose puzzle passes the generator's quality
// rules (fill 35-65 %, at most two full lines, a smooth picture); earlier days keep theirs.
constexpr int QUALITY_RULES_FROM = 20823;

// The grade a day aims at: easy on Monday, hardest on Sunday.
int TargetGrade(int dayNumber);
// The puzzle of a day (days since 1970-01-01): open, unmarked, titled TITLE_KEY.
LevelInfo Generate(int dayNumber);
// The grade of the puzzle Generate gives for that day.
int GradeOf(int dayNumber);
// The day a daily puzzle's name stands for, or nothing for any other name.
std::optional<int> DayOf(std::string_view name);
std::string NameFor(int dayNumber);

// Makes sure `packs` holds the "daily" pack first, with the puzzle of `today` at its top;
// puzzles of other days already in it stay. Returns today's record.
LevelInfo& AddToday(std::vector<std::unique_ptr<PackInfo>>& packs, int today);

// After a day change while the game runs: puts today's puzzle at the top of the catalogue's
// daily pack (keeping what the save file holds for it) unless it is there. Returns whether it
// was added.
bool EnsureToday(LevelsController& catalogue, int today);

// The catalogue's record of the puzzle of `day`, added to the daily pack in date order (newest
// first, keeping what the save file holds for it) when it is not there; null without a daily
// pack. For the calendar of earlier days.
LevelInfo* EnsureDay(LevelsController& catalogue, int day);

// Days the calendar offers: today and the 29 before it.
constexpr int CALENDAR_DAYS = 30;

}  // namespace DailyPuzzle
