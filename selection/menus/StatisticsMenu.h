// Statistics menu: puzzles solved of all, by size class and by pack (a bar chart), total play
// time, hints used, days played in a row, the daily streak and the fastest solves. Written
// afresh on every show.
#pragma once

#include <string>
#include <vector>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace org::velmora::gridmark::view::menus {

class StatisticsMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Longest bar of the chart, in canvas units.
    static constexpr float BAR_WIDTH = 370;
    static constexpr int FASTEST = 3;

    // Scene-set: the figures, one text each.
    engine::Text* _solvedText = nullptr;
    engine::Text* _timeText = nullptr;
    engine::Text* _hintsText = nullptr;
    engine::Text* _daysText = nullptr;
    engine::Text* _dailyText = nullptr;
    // Small, medium and big: "solved / all".
    std::vector<engine::Text*> _sizeTexts;
    // One chart row per pack of the catalogue, in order: the name, the bar and its count.
    struct PackRow {
        engine::GameObject* row = nullptr;
        engine::Text* name = nullptr;
        engine::RectTransform* bar = nullptr;
        engine::Image* barImage = nullptr;
        engine::Text* count = nullptr;
    };
    std::vector<PackRow> _packRows;
    std::vector<engine::Text*> _fastestTexts;
    engine::Button* _closeBtn = nullptr;

    // Writes every figure from the catalogue and the statistics.
    void Refresh();
    void OnClickClose();
    // Back closes the sheet, as its close button does.
    bool OnBack() override {
        OnClickClose();
        return true;
    }

    // "2 h 05 min" from an hour on, "4 min 07 s" below it (localized units).
    static std::string FormatDuration(double seconds);

    // A sheet over its parent with a scrolling page of figures, `packs` chart rows.
    static StatisticsMenu* Prefab(engine::GameObject& parent, int packs);

protected:
    void Start() override;
    void ShowStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
