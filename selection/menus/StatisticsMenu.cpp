// Statistics menu: figures as text tiles and the solved share of each pack as bars of plain
// images, on a sheet that scrolls when the screen is too low for it.
#include "selection/menus/StatisticsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "engine/platform/Platform.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"

namespace org::velmora::gridmark::view::menus {

using framework::services::ServiceLocalization;
using framework::services::ServiceNotice;
using framework::template_::game::controllers::MenusController;

namespace {

// Builds a scrolling sheet of statistics once, then rewrites its texts and bars in place. Prefab
// lays out empty figures, a given number of pack rows and the fastest-solve lines, and leaves
// pointers to them in the menu. Refresh, run by Start and by ShowStart, walks the level catalogue
// for the solved counts and reads times, hints and streaks from GameStatistics. The two halves
// meet by index: the order in which Prefab pushes texts and rows must match the order of size
// classes and packs in Refresh.
constexpr float WIDTH = 840;
constexpr float ROW = 64;

std::string Ratio(int done, int all) {
    return std::to_string(done) + " / " + std::to_string(all);
}

// Pads to two digits, 5 to "05"; larger numbers keep all their digits. The buffer holds the
// longest long long, 20 characters with its sign, and the terminator.
std::string TwoDigits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

}  // namespace

// Works in whole seconds, rounded down, and treats a negative time as 0. 7500 s gives 7500 / 3600
// = 2 hours and 125 % 60 = 5 minutes, padded to "05"; 247.9 s gives 4 minutes and "07" seconds.
// From 3600 s on the seconds are dropped.
std::string StatisticsMenu::FormatDuration(double seconds) {
    auto& texts = ServiceLocalization::Instance();
    const auto t = static_cast<long long>(std::max(0.0, std::floor(seconds)));
    if (t >= 3600)
        return ServiceNotice::Format(texts.GetStrById("stats_time_hm"),
                                     {std::to_string(t / 3600), TwoDigits(t / 60 % 60)});
    return ServiceNotice::Format(texts.GetStrById("stats_time_ms"),
                                 {std::to_string(t / 60), TwoDigits(t % 60)});
}

void StatisticsMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    Refresh();
}

void StatisticsMenu::ShowStart() {
    Refresh();
}

void StatisticsMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<StatisticsMenu>();
}

// Counts everything anew from the catalogue, so nothing has to be kept in step between shows.
// Without a catalogue it returns at once and the texts stay as they were.
void StatisticsMenu::Refresh() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) return;
    auto& texts = ServiceLocalization::Instance();
    const GameStatistics& stats = GameStatistics::Instance();
    // One day number serves both streaks below, so they cannot disagree when midnight passes
    // during the refresh.
    const int today = calendar::LocalDayNumber(engine::Platform::Device().UtcNow());

    int done = 0, all = 0;
    int sizeDone[3] = {0, 0, 0}, sizeAll[3] = {0, 0, 0};
    // This order is shared by sizeDone, sizeAll, _sizeTexts, classKeys and _fastestTexts; change
    // one and the others must follow.
    const CrossSize sizes[3] = {CrossSize::SMALL, CrossSize::MEDIUM, CrossSize::BIG};
    for (std::size_t p = 0; p < catalogue->packs.size(); ++p) {
        const PackInfo& pack = *catalogue->packs[p];
        int packDone = 0;
        for (const auto& level : pack.levels) {
            const bool solved = level->IsDone();
            packDone += solved;
            // Each puzzle in exactly one class, so the classes add up to the total.
            for (int s = 0; s < 3; ++s)
                if (level->SizeClass() == sizes[s]) {
                    ++sizeAll[s];
                    sizeDone[s] += solved;
                }
        }
        const int packAll = static_cast<int>(pack.levels.size());
        done += packDone;
        all += packAll;
        // Comes after the totals are added: a pack with no chart row still counts in the solved
        // figure and the size classes.
        if (p >= _packRows.size()) continue;
        PackRow& row = _packRows[p];
        if (row.name) row.name->SetText(texts.GetStrById("pack_" + pack.name));
        if (row.count) row.count->SetText(Ratio(packDone, packAll));
        if (row.bar) {
            const float share = packAll > 0 ? static_cast<float>(packDone) / packAll : 0;
            // A pack with no solve hides its bar, since the minimum width below would otherwise
            // show progress.
            row.bar->gameObject()->SetActive(share > 0);
            // Never shorter than its rounded ends, so one solve still shows.
            const float width = std::round(std::max(32.0f, BAR_WIDTH * share));
            // The card sprite is made for one exact width, so it is replaced only when the width
            // changes. Prefab creates the bar with width 0, which no result here can equal, so the
            // first refresh always sets a sprite.
            if (row.bar->sizeDelta().x != width) {
                row.bar->SetSizeDelta({width, row.bar->sizeDelta().y});
                if (row.barImage)
                    row.barImage->SetSprite(SelectionArt::RoundedCard({width, 32}, 16));
            }
        }
    }
    // Rows beyond the last pack would stay blank, so they are hidden. Nothing here shows them
    // again if the catalogue grows later.
    for (std::size_t p = catalogue->packs.size(); p < _packRows.size(); ++p)
        if (_packRows[p].row) _packRows[p].row->SetActive(false);

    if (_solvedText) _solvedText->SetText(Ratio(done, all));
    for (std::size_t s = 0; s < _sizeTexts.size() && s < 3; ++s)
        if (_sizeTexts[s]) _sizeTexts[s]->SetText(Ratio(sizeDone[s], sizeAll[s]));
    if (_timeText) _timeText->SetText(FormatDuration(stats.TotalPlayTime()));
    if (_hintsText) _hintsText->SetText(std::to_string(stats.HintsUsed()));
    if (_daysText) _daysText->SetText(std::to_string(stats.DaysInARow(today)));
    if (_dailyText) _dailyText->SetText(std::to_string(stats.DailyStreak(today)));

    // The fastest solve of each size class: a 5 x 5 is not measured against a 25 x 25.
    const auto solves = stats.Fastest(static_cast<std::size_t>(-1));
    const char* classKeys[3] = {"filter_small", "filter_medium", "filter_big"};
    for (std::size_t i = 0; i < _fastestTexts.size() && i < 3; ++i) {
        engine::Text* line = _fastestTexts[i];
        if (!line) continue;
        // With no solves at all, the first line carries the "none" text and the others are
        // emptied, which also clears what an earlier refresh wrote.
        if (solves.empty()) {
            line->SetText(i == 0 ? texts.GetStrById("stats_none") : "");
            continue;
        }
        std::string text = texts.GetStrById(classKeys[i]) + "   ";
        bool found = false;
        // Each class scans the list from its start and stops at its first match, so the line shows
        // the class's best time only as long as the list comes quickest first.
        for (const auto& [name, seconds] : solves) {
            const LevelInfo* level = catalogue->GetLevelInfo(name);
            // A solve whose name the catalogue does not know is passed over, as is one of another
            // size class.
            if (!level || level->SizeClass() != sizes[i]) continue;
            text += texts.GetStrById(level->title) + "   " + GameStatistics::ClockText(seconds);
            found = true;
            break;
        }
        // Other classes have solves but this one has none: its name stays, followed by a dash.
        line->SetText(found ? text : text + "—");
    }
}

// The number of pack rows is fixed here; Refresh hides surplus rows but never adds any. Value
// texts start empty and are filled by Refresh.
StatisticsMenu* StatisticsMenu::Prefab(engine::GameObject& parent, int packs) {
    using SelectionUi::Box;
    using SelectionUi::Label;
    auto* root = engine::GameObject::Create("StatisticsMenu", &parent);
    root->rectTransform().Stretch();
    framework::template_::game::menus::AddMenuAnimator(*root);
    auto* sheet = engine::GameObject::Create("Sheet", root);
    sheet->rectTransform().Stretch();
    SelectionUi::Picture(sheet, nullptr, &ThemePalette::bar, true);

    SelectionUi::Header(sheet, "Statistics", "stats_title", 15, WIDTH);
    auto* closeBtn = SelectionUi::CloseButton(sheet, {0.5f, 1}, {WIDTH / 2, -15});

    // The page scrolls under the title when the screen is too low for it.
    auto* scroll = SelectionUi::ScrollView(sheet, "Page", 130, 0.5f);
    scroll->scrollSensitivity = 120;
    auto& contentRt = SelectionUi::TopContent(scroll);
    auto* content = contentRt.gameObject();

    auto* menu = root->AddComponent<StatisticsMenu>();
    // The running top edge of the next item, negative downwards. The lambdas capture it by
    // reference and move it on, so the order of the calls below is the order on the page.
    float y = -10;
    // A figure: its caption at the left, its value at the right, on a card.
    auto figure = [&](const char* name, const char* key, const char* english) {
        auto* card = Box(content, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {WIDTH, ROW + 10});
        SelectionUi::Picture(card, SelectionArt::RoundedCard({WIDTH, ROW + 10}, 18),
                             &ThemePalette::well);
        auto* caption = Box(card, "Caption", {0, 0.5f}, {0, 0.5f}, {28, 0}, {WIDTH - 300, ROW});
        Label(caption, english, 36, engine::TextAnchor::MiddleLeft, &ThemePalette::textSoft,
              key);
        auto* value = Box(card, "Value", {1, 0.5f}, {1, 0.5f}, {-28, 0}, {300, ROW});
        auto* text = Label(value, "", 40, engine::TextAnchor::MiddleRight, &ThemePalette::text);
        text->SetFontStyle(engine::FontStyle::Bold);
        // The card is ROW + 10 = 74 high, so a step of 86 leaves a gap of 12.
        y -= ROW + 22;
        return text;
    };
    auto heading = [&](const char* name, const char* key, const char* english) {
        // Extra space that sets a section apart from the one above; the 64 below covers the 56 of
        // the heading and a gap of 8.
        y -= 14;
        auto* head = Box(content, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {WIDTH, 56});
        Label(head, english, 38, engine::TextAnchor::MiddleLeft, &ThemePalette::accent, key)
            ->SetFontStyle(engine::FontStyle::Bold);
        y -= 64;
    };

    menu->_solvedText = figure("Solved", "stats_solved", "Puzzles solved");
    menu->_timeText = figure("PlayTime", "stats_play_time", "Play time");
    menu->_hintsText = figure("Hints", "stats_hints", "Hints used");
    menu->_daysText = figure("Days", "stats_days", "Days in a row");
    menu->_dailyText = figure("DailyStreak", "stats_daily_streak", "Daily puzzles in a row");

    heading("BySizeTitle", "stats_by_size", "By size");
    // Pushed small, medium, big, the order in which Refresh indexes them.
    menu->_sizeTexts.push_back(figure("Small", "filter_small", "Small"));
    menu->_sizeTexts.push_back(figure("Medium", "filter_medium", "Medium"));
    menu->_sizeTexts.push_back(figure("Big", "filter_big", "Big"));

    heading("ByPackTitle", "stats_by_pack", "Solved per pack");
    for (int i = 0; i < packs; ++i) {
        PackRow row;
        row.row = Box(content, "Pack" + std::to_string(i), {0.5f, 1}, {0.5f, 1}, {0, y},
                      {WIDTH, ROW});
        // Pack names run long in some languages ("Enigmas do dia"): the name takes the room.
        auto* name = Box(row.row, "Name", {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, ROW});
        row.name = Label(name, "", 34, engine::TextAnchor::MiddleLeft, &ThemePalette::text);
        // The row's 840 units are nearly used up: the name ends at 300, the track runs from 310 to
        // 680, and the count starts at 690. A longer BAR_WIDTH needs room taken from one of the
        // others.
        auto* track = Box(row.row, "Track", {0, 0.5f}, {0, 0.5f}, {310, 0}, {BAR_WIDTH, 32});
        SelectionUi::Picture(track, SelectionArt::RoundedCard({BAR_WIDTH, 32}, 16), &ThemePalette::thinLine);
        // Anchored at the track's left end so that it grows to the right. Width and sprite are
        // left for Refresh, which knows the share.
        auto* bar = Box(track, "Bar", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 32});
        row.barImage = SelectionUi::Picture(bar, nullptr, &ThemePalette::accent);
        row.bar = &bar->rectTransform();
        auto* count = Box(row.row, "Count", {1, 0.5f}, {1, 0.5f}, {0, 0}, {150, ROW});
        row.count = Label(count, "", 34, engine::TextAnchor::MiddleRight, &ThemePalette::textSoft);
        menu->_packRows.push_back(row);
        y -= ROW + 8;
    }

    heading("FastestTitle", "stats_fastest", "Fastest solves");
    // One line per size class, so FASTEST has to agree with the three classes that Refresh writes.
    for (int i = 0; i < FASTEST; ++i) {
        auto* line = Box(content, "Fastest" + std::to_string(i), {0.5f, 1}, {0.5f, 1}, {0, y},
                         {WIDTH, ROW});
        menu->_fastestTexts.push_back(
            Label(line, "", 36, engine::TextAnchor::MiddleLeft, &ThemePalette::text));
        y -= ROW + 6;
    }
    // y is now below the last line, so its negative is the height used, plus 30 of margin. With 4
    // packs y ends at -1430 and the content is 1460 high.
    contentRt.SetSizeDelta({0, -y + 30});
    menu->_closeBtn = closeBtn;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
