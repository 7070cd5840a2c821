// The statistics sheet's size classes and fastest solves, and the reset dialog's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameStatistics.h"
#include "selection/menus/ResetAllPuzzlesMenu.h"
#include "selection/menus/StatisticsMenu.h"
#include "selection/themes/ThemesController.h"
#include "tests/selection/SelectionFixture.h"

using org::velmora::gridmark::view::menus::ResetAllPuzzlesMenu;
using org::velmora::gridmark::view::menus::StatisticsMenu;

namespace {

class StatisticsAndResetTest : public gmtest::SelectionFixture {};

int Done(const std::string& ratio) { return std::stoi(ratio.substr(0, ratio.find(" / "))); }
int All(const std::string& ratio) { return std::stoi(ratio.substr(ratio.find(" / ") + 3)); }

// A 10 x 5 puzzle is in the small and the medium filter, a 5 x 25 in none: counted once each,
// the classes add up to the total. The fastest solve is named per class.
TEST_F(StatisticsAndResetTest, SizeClassesAddUpToTheTotalAndFastestIsPerClass) {
    std::vector<gmtest::TestPuzzle> puzzles = {
        {"small", 5, 5, std::string(25, '1'), std::string(25, '1')},
        {"flat", 10, 5, std::string(50, '1'), std::string(50, '1')},
        {"tall", 5, 25, std::string(125, '1')},
        {"big", 25, 25, std::string(625, '1'), std::string(625, '1')},
    };
    MakeCatalogue(puzzles);
    auto& stats = GameStatistics::Instance();
    stats.AddPlayTime("small", 90, 0);
    stats.RecordSolve("small", 0);
    stats.AddPlayTime("big", 30, 0);  // faster than the small one, but another class
    stats.RecordSolve("big", 0);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    StatisticsMenu* menu = nullptr;
    {
        engine::World::Batch batch;
        menu = StatisticsMenu::Prefab(*canvas, 1);
    }
    Step(2);
    menu->Refresh();
    ASSERT_EQ(menu->_sizeTexts.size(), 3u);
    int done = 0, all = 0;
    for (engine::Text* t : menu->_sizeTexts) {
        done += Done(t->text());
        all += All(t->text());
    }
    EXPECT_EQ(all, 4);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(menu->_sizeTexts[0]->text(), "2 / 2");  // the small and the flat one
    EXPECT_EQ(menu->_sizeTexts[2]->text(), "1 / 2");  // the big and the tall one
    ASSERT_GE(menu->_fastestTexts.size(), 3u);
    EXPECT_NE(menu->_fastestTexts[0]->text().find("01:30"), std::string::npos);
    EXPECT_EQ(menu->_fastestTexts[1]->text().find("00:30"), std::string::npos);
    EXPECT_NE(menu->_fastestTexts[2]->text().find("00:30"), std::string::npos);
}

// Resetting every puzzle cannot be undone: its "Reset" is not the highlighted default, the way
// out is.
TEST_F(StatisticsAndResetTest, TheResetDialogHighlightsCancelNotReset) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    ResetAllPuzzlesMenu* menu = nullptr;
    {
        engine::World::Batch batch;
        menu = ResetAllPuzzlesMenu::Prefab(*canvas);
    }
    Step(2);
    const ThemePalette palette = ThemesController::PaletteOf(ThemeType::LIGHT);
    auto face = [&](const char* name) {
        return menu->gameObject()->Find(std::string("Card/") + name)->GetComponent<engine::Image>();
    };
    EXPECT_NE(face("OkButton")->color(), palette.accent);
    EXPECT_EQ(face("CancelButton")->color(), palette.accent);
}

}  // namespace
