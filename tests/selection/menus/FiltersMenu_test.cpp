// The filters menu over a grid: opening it selects the catalogue's filters silently, and a
// choice is stored, applied with a scroll to the top and reported, the menu staying open.
#include "selection/menus/FiltersMenu.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/MenusController.h"
#include "selection/grid/LevelCell.h"
#include "selection/grid/LevelCellsView.h"
#include "selection/menus/ToggleGroupView.h"
#include "tests/selection/SelectionFixture.h"

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::game::LevelCell;
using org::velmora::gridmark::view::game::LevelCellsView;
using org::velmora::gridmark::view::menus::FiltersMenu;

namespace {

// Builds a catalogue, a scrollable grid over it and a closed filters menu, which each test opens
// through MenusController. The filters are set to BIG and DONE before the grid and menu exist, so
// a test can tell a toggle that merely follows the catalogue from one that acts as a player's
// choice.
class FiltersMenuTest : public gmtest::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        std::vector<gmtest::TestPuzzle> puzzles;
        // Sizes alternate: even i gives 5 x 5 and odd i gives 15 x 15, so there are 15 puzzles of
        // each. l0 is small and l1 is the first medium one, which the checks on the grid's cells
        // rely on.
        for (int i = 0; i < 30; ++i) {
            gmtest::TestPuzzle puzzle;
            puzzle.name = "l" + std::to_string(i);
            puzzle.w = puzzle.h = i % 2 ? 15 : 5;
            puzzle.result = puzzle.progress = std::string(puzzle.w * puzzle.h, '0');
            puzzles.push_back(puzzle);
        }
        catalogue = MakeCatalogue(puzzles);
        catalogue->SetFilterSize(CrossSize::BIG);
        catalogue->SetFilterState(CrossState::DONE);

        engine::World::Batch batch;
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* view = engine::GameObject::Create("Grid", canvas);
        view->rectTransform().Stretch();
        auto* content = engine::GameObject::Create("Content", view);
        // Anchored to the top edge with a top-left pivot, the content is at the top of the list
        // when its y is 0.
        content->rectTransform().SetAnchors({0, 1}, {1, 1});
        content->rectTransform().SetPivot({0, 1});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = &content->rectTransform();
        scroll->inertia = false;
        scroll->movementType = engine::ScrollMovementType::Unrestricted;
        grid = view->AddComponent<LevelCellsView>();
        grid->_scrollRect = scroll;
        grid->_cellTemplate = &LevelCell::Prefab;
        menu = engine::Instantiate<FiltersMenu>(&FiltersMenu::Prefab, canvas);
        auto* menus = engine::GameObject::Create("Menus")->AddComponent<MenusController>();
        menus->_menus = std::vector<MenusController::BaseMenu*>{menu};
    }

    engine::Toggle* SizeToggle(int i) { return menu->_sizeFilter->_toggles.at(i); }
    engine::Toggle* StateToggle(int i) { return menu->_stateFilter->_toggles.at(i); }

    LevelsController* catalogue = nullptr;
    engine::ScrollRect* scroll = nullptr;
    LevelCellsView* grid = nullptr;
    FiltersMenu* menu = nullptr;
};

TEST_F(FiltersMenuTest, OpeningSelectsTheCatalogueFiltersWithoutAnyEvent) {
    Step(1);
    // Cleared after the first step, so that TEMP lines logged while the grid starts up are not
    // taken for a refresh caused by opening the menu.
    Log::Logs.clear();
    MenusController::Instance()->Show<FiltersMenu>();
    Step(2);
    EXPECT_TRUE(SizeToggle(3)->isOn());  // BIG
    EXPECT_FALSE(SizeToggle(0)->isOn());
    EXPECT_TRUE(StateToggle(1)->isOn());  // DONE
    EXPECT_FALSE(StateToggle(0)->isOn());
    // Neither recorder was cleared in this test, so these two checks cover SetUp and the first
    // step as well as the opening.
    EXPECT_TRUE(haptics->played().empty());
    EXPECT_TRUE(analytics->events().empty());
    EXPECT_EQ(CountLogs(LogType::TEMP), 0);  // no grid refresh
    EXPECT_EQ(catalogue->FilterSize(), CrossSize::BIG);
}

// Filters changed while the menu was closed: on the next open the toggles that move rejoin
// their rows without a notification, so nothing vibrates, reports or refilters.
TEST_F(FiltersMenuTest, ReopeningAfterTheFiltersChangedElsewhereIsSilentToo) {
    Step(1);
    auto* menus = MenusController::Instance();
    menus->Show<FiltersMenu>();
    Step(20);
    menus->Hide<FiltersMenu>();
    Step(20);
    catalogue->SetFilterSize(CrossSize::SMALL);
    catalogue->SetFilterState(CrossState::BEGIN);
    // The clearing has to come after the filter changes and before Show: whatever the setters log
    // or report is dropped, and what remains comes from reopening.
    Log::Logs.clear();
    haptics->Clear();
    analytics->Clear();
    menus->Show<FiltersMenu>();
    Step(20);
    EXPECT_TRUE(SizeToggle(1)->isOn());  // SMALL
    EXPECT_FALSE(SizeToggle(3)->isOn());
    EXPECT_TRUE(StateToggle(3)->isOn());  // BEGIN
    EXPECT_FALSE(StateToggle(1)->isOn());
    EXPECT_TRUE(haptics->played().empty());
    EXPECT_TRUE(analytics->events().empty());
    EXPECT_EQ(CountLogs(LogType::TEMP), 0);
    // Reading the filters back catches a toggle that writes its own value to the catalogue while
    // the rows are being synchronised.
    EXPECT_EQ(catalogue->FilterSize(), CrossSize::SMALL);
    EXPECT_EQ(catalogue->FilterState(), CrossState::BEGIN);
}

TEST_F(FiltersMenuTest, ChoosingMediumRefiltersScrollsToTheTopStoresAndReports) {
    // The fixture starts on DONE. With ALL, the number of cells left depends on the size filter
    // alone.
    catalogue->SetFilterState(CrossState::ALL);
    Step(1);
    MenusController::Instance()->Show<FiltersMenu>();
    Step(2);
    // Moves the list away from the top first, otherwise the later check for 0 would pass without
    // any scrolling.
    scroll->content->SetAnchoredPosition({0, 600});
    Step(1);
    Log::Logs.clear();
    haptics->Clear();

    // No Step follows until the grid's cells are checked, so storing, refiltering, scrolling and
    // reporting must all happen inside this call.
    SizeToggle(2)->SetIsOn(true);  // as a press on "Medium" does
    EXPECT_EQ(catalogue->FilterSize(), CrossSize::MEDIUM);
    EXPECT_EQ(engine::Preferences::GetString("SIZE_FILTER_KEY"), "MEDIUM");
    // The 15 are the odd i from 1 to 29.
    EXPECT_TRUE(Logged(LogType::TEMP, "countActiveCells = 15", ""));
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("SCROLL_CELLS_Y", -1), 0);
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "change_filter_size");
    EXPECT_EQ(analytics->events()[0].parameters.at(0),
              (std::pair<std::string, std::string>{"filter", "MEDIUM"}));
    // One vibration for the toggle turned off, one for the toggle turned on.
    EXPECT_EQ(haptics->played().size(), 2u);
    EXPECT_TRUE(menu->IsShow());
    // The grid shows only the 15 x 15 puzzles, from the first place.
    Step(1);
    // Entry 0 is l0, a 5 x 5 puzzle that is filtered out but keeps its entry. Entry 1 is l1, which
    // moves into the place at (0, 0).
    EXPECT_FALSE(grid->Cells()[0]->IsActive);
    ASSERT_NE(grid->Cells()[1]->View(), nullptr);
    EXPECT_EQ(grid->Cells()[1]->Rect().x, grid->GetPosition(0, 0).x);
}

TEST_F(FiltersMenuTest, AFilterNoToggleCarriesLeavesItsRowAsItWas) {
    Step(1);
    // Toggle 2 is switched on beforehand so that a row left alone can be told from one that falls
    // back to its first toggle.
    menu->_stateFilter->SetToggle(2, true);
    menu->_states = {CrossState::ALL, CrossState::NOT_DONE, CrossState::BEGIN};  // no DONE
    MenusController::Instance()->Show<FiltersMenu>();
    Step(1);
    EXPECT_TRUE(StateToggle(2)->isOn());
    EXPECT_FALSE(StateToggle(0)->isOn());
    // The size row still finds BIG, so a miss in one row does not stop the other from being set.
    EXPECT_TRUE(SizeToggle(3)->isOn());
}

}  // namespace
