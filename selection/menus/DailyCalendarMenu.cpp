// Daily calendar: a grid of day buttons placed by weekday, marked from the statistics' solved
// days and the catalogue's marks.
#include "selection/menus/DailyCalendarMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/SoundClick.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionScenes.h"
#include "selection/SelectionUi.h"

namespace org::velmora::gridmark::view::menus {

using framework::services::ServiceAudio;
using framework::services::ServiceLocalization;
using framework::services::ServiceNotice;
using framework::services::VibrationType;
using framework::template_::game::controllers::MenusController;

namespace {

// Seven columns of STEP fill WIDTH exactly (7 × 120 = 840), so changing one means changing the
// other. A face of CELL leaves 12 between neighbours, while a day's root, CELL + 12 wide, takes up
// the whole step.
constexpr float WIDTH = 840;
constexpr float STEP = 120;
constexpr float CELL = 108;
// Monday stands first because Refresh puts a day in the column its weekday number gives, 0 being
// Monday. The texts below must keep the same order, as both arrays are read with one index.
constexpr const char* WEEKDAY_KEYS[7] = {"day_mon", "day_tue", "day_wed", "day_thu",
                                         "day_fri", "day_sat", "day_sun"};
constexpr const char* WEEKDAY_TEXT[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The clock is read at each call and nothing is cached, so OpenDay sees the new day even when the
// calendar was drawn before midnight.
int Today() {
    return calendar::LocalDayNumber(engine::Platform::Device().UtcNow());
}

}  // namespace

// Each day's listener holds a reference to its element of _cells and reads the day at the click,
// so Refresh can renumber the cells without wiring them again. For the same reason _cells must not
// grow or be reassigned after this point.
void DailyCalendarMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    for (DayCell& cell : _cells)
        if (cell.button) cell.button->onClick.Add(this, [this, &cell] { OpenDay(cell.day); });
    Refresh();
}

// A menu shown again may face a new day or newly solved puzzles, so the pass made in Start is not
// enough.
void DailyCalendarMenu::ShowStart() {
    Refresh();
}

void DailyCalendarMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<DailyCalendarMenu>();
}

// Hidden cells carry day numbers too, those just before the range and those after today, so the
// active check is what keeps them from being found. The pointer returned leads into _cells.
const DailyCalendarMenu::DayCell* DailyCalendarMenu::CellOf(int day) const {
    for (const DayCell& cell : _cells)
        if (cell.root && cell.root->activeSelf() && cell.day == day) return &cell;
    return nullptr;
}

void DailyCalendarMenu::Refresh() {
    const int today = Today();
    const int first = today - (DailyPuzzle::CALENDAR_DAYS - 1);
    // Steps back to the Monday on or before the first day. If that day is a Thursday (weekday 3),
    // start lies three days earlier, cells 0 to 2 are hidden and cell 3 shows it. The lead is six
    // cells at most, so 6 + 30 = 36 of the 42 cells are enough.
    const int start = first - calendar::Weekday(first);
    auto* catalogue = LevelsController::Instance();
    const GameStatistics& stats = GameStatistics::Instance();
    for (std::size_t k = 0; k < _cells.size(); ++k) {
        DayCell& cell = _cells[k];
        cell.day = start + static_cast<int>(k);
        const bool shown = cell.day >= first && cell.day <= today;
        if (cell.root) cell.root->SetActive(shown);
        if (!shown) continue;
        if (cell.number)
            cell.number->SetText(std::to_string(calendar::FromDayNumber(cell.day).day));
        // This only looks the puzzle up: a day without one in the catalogue gives null and is
        // still shown, and OpenDay adds the puzzle when it is asked for. Either source alone marks
        // the day solved, so the statistics count even without a catalogue.
        const LevelInfo* level =
            catalogue ? catalogue->GetLevelInfo(DailyPuzzle::NameFor(cell.day)) : nullptr;
        const bool solved = stats.DailySolvedOn(cell.day) || (level && level->IsDone());
        if (cell.solvedMark) cell.solvedMark->SetActive(solved);
        if (cell.todayMark) cell.todayMark->SetActive(cell.day == today);
    }
    if (_streakText)
        _streakText->SetText(
            ServiceNotice::Format(ServiceLocalization::Instance().GetStrById("calendar_streak"),
                                  {std::to_string(stats.DailyStreak(today))}));
}

void DailyCalendarMenu::OpenDay(int day) {
    auto* catalogue = LevelsController::Instance();
    const int today = Today();
    // The same range as in Refresh, checked against the present day. With 30 days and today at
    // 20000, days 19971 to 20000 open and 19970 does not, so the oldest cell of a calendar drawn
    // before midnight does nothing when clicked after it.
    if (!catalogue || day > today || day <= today - DailyPuzzle::CALENDAR_DAYS) return;
    LevelInfo* level = DailyPuzzle::EnsureDay(*catalogue, day);
    if (!level) return;
    // The choice is left in the catalogue before the load, since LoadScene is given nothing but
    // the scene's name.
    catalogue->currentLevel = level;
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    SelectionScenes::LoadScene("Play");
}

// Builds the objects and fills the menu's pointers, but gives the cells no dates and no listeners:
// those come from Refresh and Start.
DailyCalendarMenu* DailyCalendarMenu::Prefab(engine::GameObject& parent) {
    using SelectionUi::Box;
    using SelectionUi::Label;
    auto* root = engine::GameObject::Create("DailyCalendarMenu", &parent);
    root->rectTransform().Stretch();
    framework::template_::game::menus::AddMenuAnimator(*root);
    auto* sheet = engine::GameObject::Create("Sheet", root);
    sheet->rectTransform().Stretch();
    SelectionUi::Picture(sheet, nullptr, &ThemePalette::bar, true);
    SelectionUi::Header(sheet, "Daily puzzles", "pack_daily", 15, WIDTH);
    auto* menu = root->AddComponent<DailyCalendarMenu>();
    menu->_closeBtn = SelectionUi::CloseButton(sheet, {0.5f, 1}, {WIDTH / 2, -15});

    auto* streak = Box(sheet, "Streak", {0.5f, 1}, {0.5f, 1}, {0, -130}, {WIDTH, 70});
    menu->_streakText =
        Label(streak, "", 40, engine::TextAnchor::MiddleCenter, &ThemePalette::accent);
    menu->_streakText->SetFontStyle(engine::FontStyle::Bold);

    // Centre of the first column, measured from the middle of the sheet: -420 + 60 = -360. The
    // seventh then lies at 360, and its step ends at 420, the edge of WIDTH.
    const float left = -WIDTH / 2 + STEP / 2;
    for (int d = 0; d < 7; ++d) {
        auto* head = Box(sheet, std::string("Weekday") + std::to_string(d), {0.5f, 1}, {0.5f, 0.5f},
                         {left + d * STEP, -245}, {CELL, 60});
        Label(head, WEEKDAY_TEXT[d], 32, engine::TextAnchor::MiddleCenter, &ThemePalette::textSoft,
              WEEKDAY_KEYS[d]);
    }
    for (int k = 0; k < CELLS; ++k) {
        // Column from the remainder, row from the quotient: k = 9 is column 2 of row 1, at x =
        // -120 and y = -460. The sixth row is centred at y = -940.
        const float x = left + (k % 7) * STEP, y = -340 - (k / 7) * STEP;
        DayCell cell;
        cell.root = Box(sheet, "Day" + std::to_string(k), {0.5f, 1}, {0.5f, 0.5f}, {x, y},
                        {CELL + 12, CELL + 12});
        // Today: an accent ring behind the day's face.
        cell.todayMark =
            Box(cell.root, "Today", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CELL + 12, CELL + 12});
        // The ring reaches past the face by (120 - 108) / 2 = 6 on each side, and that rim is what
        // shows of it.
        SelectionUi::Picture(cell.todayMark, SelectionArt::RoundedCard({CELL + 12, CELL + 12}, 28),
                             &ThemePalette::accent);
        auto* face = Box(cell.root, "Face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CELL, CELL});
        auto* image = SelectionUi::Picture(face, SelectionArt::RoundedCard({CELL, CELL}, 24),
                                           &ThemePalette::well, true);
        cell.button = face->AddComponent<engine::Button>();
        cell.button->targetGraphic = image;
        face->AddComponent<SoundClick>();
        // A solved day: the face filled in the accent colour, its number on it.
        cell.solvedMark = Box(face, "Solved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CELL, CELL});
        SelectionUi::Picture(cell.solvedMark, SelectionArt::RoundedCard({CELL, CELL}, 24),
                             &ThemePalette::accent);
        auto* number = engine::GameObject::Create("Number", face);
        number->rectTransform().Stretch();
        cell.number = Label(number, "", 44, engine::TextAnchor::MiddleCenter, &ThemePalette::text);
        cell.number->SetFontStyle(engine::FontStyle::Bold);
        // Growing the vector may move the cells already in it, so a reference to a cell must not
        // be taken before this loop is done.
        menu->_cells.push_back(cell);
    }
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
