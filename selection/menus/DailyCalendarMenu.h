// The daily puzzles' calendar: today and the 29 days before it, a week to a row, each day a
// button that opens its puzzle; solved days are marked, today outlined, and the streak of daily
// puzzles solved on days in a row is shown above. Written afresh on every show.
#pragma once

#include <vector>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace org::velmora::gridmark::view::menus {

class DailyCalendarMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Cells of the grid: six weeks of seven days, Monday first.
    static constexpr int CELLS = 42;

    struct DayCell {
        engine::GameObject* root = nullptr;
        engine::Button* button = nullptr;
        engine::Text* number = nullptr;
        engine::GameObject* solvedMark = nullptr;
        engine::GameObject* todayMark = nullptr;
        int day = 0;  // days since 1970-01-01 shown by the cell
    };

    // Scene-set.
    std::vector<DayCell> _cells;
    engine::Text* _streakText = nullptr;
    engine::Button* _closeBtn = nullptr;

    // Lays the days out around today and marks them.
    void Refresh();
    // Opens the puzzle of the day (adding it to the daily pack when it is not there yet).
    void OpenDay(int day);
    void OnClickClose();

    // The cell showing `day`, or null when the calendar does not show it.
    const DayCell* CellOf(int day) const;

    static DailyCalendarMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;
    void ShowStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
