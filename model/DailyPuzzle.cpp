// Daily puzzle: the day picks a style and a target grade, the seeded generator does the rest.
#include "model/DailyPuzzle.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "model/solver/Generator.h"
#include "model/solver/Solver.h"

namespace DailyPuzzle {

namespace {

namespace solver = gridmark::solver;

struct DayStyle {
    int grade;
    // Width and height are drawn separately from this one range, so fields need not be square; the
    // table has to stay within MIN_SIDE and MAX_SIDE.
    int minSide, maxSide;
    int fillPerMille;
    int minSmoothing, maxSmoothing;
    int mirrorPercent;
};

// Monday first. Larger, more broken fields need more rounds over the board.
constexpr std::array<DayStyle, 7> WEEK = {{
    {1, 10, 12, 600, 2, 2, 50},
    {2, 10, 14, 570, 2, 2, 40},
    {2, 12, 15, 570, 2, 2, 40},
    {3, 13, 16, 560, 1, 2, 30},
    {3, 14, 17, 560, 1, 2, 30},
    {4, 15, 18, 520, 2, 2, 20},
    {5, 17, 20, 500, 1, 1, 10},
}};
// Fields drawn before the closest one is taken; about 1 ms each at 20 x 20.
constexpr int MAX_ATTEMPTS = 40;

solver::GeneratedPuzzle Make(int dayNumber) {
    const DayStyle& day = WEEK[static_cast<std::size_t>(calendar::Weekday(dayNumber))];
    // The date alone seeds everything, so every player gets the same puzzle on it.
    solver::SeededRandom random(0x47524944'4D41524Bull ^
                                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dayNumber)) *
                                 0xD1B54A32D192ED03ull));
    solver::FieldStyle style;
    style.width = random.Between(day.minSide, day.maxSide);
    style.height = random.Between(day.minSide, day.maxSide);
    style.fillPerMille = day.fillPerMille + random.Between(-30, 30);
    style.smoothing = random.Between(day.minSmoothing, day.maxSmoothing);
    style.mirrorPercent = day.mirrorPercent;
    if (dayNumber >= QUALITY_RULES_FROM) {
        // The generator's quality rules: no near-solid blocks, no noise. Days before keep the
        // puzzles players already have marks on.
        return solver::GeneratePuzzle(style.width, style.height, day.grade, random.Next());
    }
    return solver::GenerateLineSolvable(random, style, day.grade, MAX_ATTEMPTS);
}

}  // namespace

int TargetGrade(int dayNumber) {
    // Reads the table only; GradeOf runs the generator and gives the grade the puzzle really got.
    return WEEK[static_cast<std::size_t>(calendar::Weekday(dayNumber))].grade;
}

std::string NameFor(int dayNumber) {
    return std::string(NAME_PREFIX) + calendar::Iso(calendar::FromDayNumber(dayNumber));
}

std::optional<int> DayOf(std::string_view name) {
    if (!name.starts_with(NAME_PREFIX)) return std::nullopt;
    // The rest must be a real date in full, so "daily-2026-02-30" or a name with extra text after
    // the date gives nothing.
    auto date = calendar::ParseIso(name.substr(NAME_PREFIX.size()));
    if (!date) return std::nullopt;
    return calendar::DayNumber(*date);
}

LevelInfo Generate(int dayNumber) {
    const auto made = Make(dayNumber);
    LevelInfo level;
    level.name = NameFor(dayNumber);
    level.isOpen = true;
    level.title = std::string(TITLE_KEY);
    level.w = made.width;
    level.h = made.height;
    level.result = made.result;
    // One '0', an undecided cell, for each character of the solution, so both texts stay the same
    // length.
    level.progress = std::string(level.result.size(), '0');
    return level;
}

int GradeOf(int dayNumber) {
    // Repeats the whole generation just for the grade, so avoid calling it in a loop or every
    // frame.
    return Make(dayNumber).grade;
}

LevelInfo& AddToday(std::vector<std::unique_ptr<PackInfo>>& packs, int today) {
    // Null entries are skipped here and in the level loop below.
    auto it = std::find_if(packs.begin(), packs.end(),
                           [](const auto& p) { return p && p->name == PACK_NAME; });
    if (it == packs.end()) {
        auto pack = std::make_unique<PackInfo>();
        pack->name = std::string(PACK_NAME);
        pack->isOpen = true;
        it = packs.insert(packs.begin(), std::move(pack));
    } else if (it != packs.begin()) {
        // Moves the pack to the front and keeps the others in order: a, b, daily, c becomes daily,
        // a, b, c.
        std::rotate(packs.begin(), it, it + 1);
        // After the rotation the old position holds a different pack.
        it = packs.begin();
    }
    PackInfo& pack = **it;
    const std::string name = NameFor(today);
    // An existing record is returned as it is, so a repeated call on one day keeps its progress
    // and adds no duplicate.
    for (auto& l : pack.levels)
        if (l && l->name == name) return *l;
    pack.levels.insert(pack.levels.begin(), std::make_unique<LevelInfo>(Generate(today)));
    return *pack.levels.front();
}

bool EnsureToday(LevelsController& catalogue, int today) {
    PackInfo* pack = catalogue.GetPackInfo(PACK_NAME);
    // False covers two cases: the catalogue has no daily pack, or today's puzzle is already known.
    if (!pack || catalogue.GetLevelInfo(NameFor(today))) return false;
    catalogue.AddLevelAtTop(*pack, Generate(today));
    return true;
}

LevelInfo* EnsureDay(LevelsController& catalogue, int day) {
    PackInfo* pack = catalogue.GetPackInfo(PACK_NAME);
    if (!pack) return nullptr;
    const std::string name = NameFor(day);
    if (LevelInfo* known = catalogue.GetLevelInfo(name)) return known;
    // Names hold ISO dates, so newer days sort after older ones as text.
    std::size_t index = 0;
    while (index < pack->levels.size() && pack->levels[index] &&
           DayOf(pack->levels[index]->name).value_or(day + 1) > day)
        ++index;
    return &catalogue.AddLevelAt(*pack, index, Generate(day));
}

}  // namespace DailyPuzzle
