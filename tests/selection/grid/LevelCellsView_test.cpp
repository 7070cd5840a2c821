// The level grid: its column and gap figures, filtering into the first places, binding against
// the visible window with the pool, the stored scroll offset, and the per-frame store grouped
// into a few file writes.
#include "selection/grid/LevelCellsView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/platform/JsonPreferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "model/LevelInfo.h"
#include "selection/grid/LevelCell.h"
#include "tests/selection/SelectionFixture.h"

using org::velmora::gridmark::view::game::LevelCell;
using org::velmora::gridmark::view::game::LevelCellsView;

namespace {

// A bare 200 x 200 tile placed by its lower-left corner at the content's top-left.
LevelCell* SquareTile(engine::GameObject& parent) {
    auto* go = engine::GameObject::Create("Tile", &parent);
    go->rectTransform().SetPointAnchor({0, 1});
    go->rectTransform().SetPivot({0, 0});
    go->rectTransform().SetSizeDelta({200, 200});
    return go->AddComponent<LevelCell>();
}

class LevelCellsViewTest : public gmtest::SelectionFixture {
protected:
    // n open puzzles; those whose index is in `done` are solved.
    void MakePuzzles(int n, std::vector<int> done = {}) {
        std::vector<gmtest::TestPuzzle> puzzles;
        for (int i = 0; i < n; ++i) {
            gmtest::TestPuzzle puzzle;
            puzzle.name = "l" + std::to_string(i);
            if (std::find(done.begin(), done.end(), i) != done.end()) puzzle.progress = "1001";
            puzzles.push_back(puzzle);
        }
        catalogue = MakeCatalogue(puzzles);
    }

    // A 1000-wide scroll view `windowHeight` high holding the grid.
    void MakeGrid(float windowHeight = 450) {
        engine::World::Batch batch;
        root = engine::GameObject::Create("View");
        root->rectTransform().SetPointAnchor({0, 0});
        root->rectTransform().SetSizeDelta({1000, windowHeight});
        content = engine::GameObject::Create("Content", root);
        auto& rt = content->rectTransform();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({0, 0});
        scroll = root->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = engine::ScrollMovementType::Unrestricted;
        scroll->content = &rt;
        grid = root->AddComponent<LevelCellsView>();
        grid->_cellTemplate = &SquareTile;
        grid->_scrollRect = scroll;
    }

    void ScrollTo(float y) {
        content->rectTransform().SetAnchoredPosition({0, y});
        Step(1);
    }

    LevelsController* catalogue = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    LevelCellsView* grid = nullptr;
};

TEST_F(LevelCellsViewTest, AThousandWideContentWithSquareTilesHasFourColumnsAndAGapOfFifty) {
    MakePuzzles(5);
    MakeGrid();
    Step(1);
    EXPECT_EQ(grid->CountX(), 4);
    EXPECT_EQ(grid->Border(), 50);
    EXPECT_EQ(grid->GetPosition(0, 0), engine::Vector2(25, -225));
    EXPECT_EQ(grid->GetPosition(0, 3), engine::Vector2(775, -225));
    EXPECT_EQ(grid->GetPosition(1, 0), engine::Vector2(25, -475));
    // Five puzzles make two rows: 200 x 2 + 2.5 x 50.
    EXPECT_FLOAT_EQ(content->rectTransform().rect().height, 525);
    // The fifth puzzle opens the second row; its tile stands where its item says.
    const auto& fifth = *grid->Cells()[4];
    EXPECT_EQ(fifth.Rect(), (engine::Rect{25, -475, 200, 200}));
    ASSERT_NE(fifth.View(), nullptr);
    EXPECT_EQ(fifth.View()->rectTransform().localPosition(), engine::Vector2(25, -475));
}

TEST_F(LevelCellsViewTest, OnlyThePuzzlesThatPassTheFiltersAreLaidOutInCatalogueOrder) {
    MakePuzzles(10, {2, 5, 9});
    catalogue->SetFilterState(CrossState::DONE);
    MakeGrid();
    Step(1);
    EXPECT_TRUE(Logged(LogType::TEMP, "countActiveCells = 3", ""));
    const int expectedColumn[10] = {-1, -1, 0, -1, -1, 1, -1, -1, -1, 2};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& item = *grid->Cells()[i];
        EXPECT_EQ(item.IsActive, expectedColumn[i] >= 0);
        if (expectedColumn[i] < 0) {
            EXPECT_EQ(item.View(), nullptr);
            continue;
        }
        EXPECT_EQ(item.Rect().x, grid->GetPosition(0, expectedColumn[i]).x);
        EXPECT_EQ(item.Rect().y, -225);
        ASSERT_NE(item.View(), nullptr);
        EXPECT_EQ(item.View()->Info(), item.Info());
    }
    EXPECT_FLOAT_EQ(content->rectTransform().rect().height, 275);
}

TEST_F(LevelCellsViewTest, AnEmptyGridSaysThatNoPuzzlePassesTheFilters) {
    MakePuzzles(4);
    catalogue->SetFilterState(CrossState::DONE);  // nothing is solved yet
    MakeGrid();
    Step(1);
    ASSERT_NE(grid->EmptyNotice(), nullptr);
    EXPECT_TRUE(grid->EmptyNotice()->activeInHierarchy());
    const auto* text = grid->EmptyNotice()->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text().empty());
    grid->RefreshCellsFilters(CrossSize::ALL, CrossState::ALL, true);
    EXPECT_FALSE(grid->EmptyNotice()->activeInHierarchy());
    grid->RefreshCellsFilters(CrossSize::BIG, CrossState::ALL, true);  // all four are small
    EXPECT_TRUE(grid->EmptyNotice()->activeInHierarchy());
}

TEST_F(LevelCellsViewTest, TilesLeavingTheWindowGoToThePoolAndComeBackFromItsFront) {
    MakePuzzles(12);  // three rows of four, at y -225, -475 and -725
    MakeGrid(450);
    Step(1);
    const auto& cells = grid->Cells();
    auto bound = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (!cells[i]->View()) return false;
        return true;
    };
    auto unbound = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (cells[i]->View()) return false;
        return true;
    };
    EXPECT_TRUE(bound(0, 8));
    EXPECT_TRUE(unbound(8, 12));
    std::vector<LevelCell*> firstRow;
    for (int i = 0; i < 4; ++i) firstRow.push_back(cells[i]->View());

    // Offset 225: the window spans y -675 to -225, so the first row's bottom edge only touches
    // it and its tiles go back to the pool; the third row takes them, first in first out.
    ScrollTo(225);
    EXPECT_TRUE(unbound(0, 4));
    EXPECT_TRUE(bound(4, 12));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[8 + i]->View(), firstRow[i]);
        EXPECT_EQ(firstRow[i]->Info(), cells[8 + i]->Info());
        EXPECT_TRUE(firstRow[i]->gameObject()->activeSelf());
        EXPECT_EQ(firstRow[i]->rectTransform().localPosition().y, -725);
    }
    EXPECT_EQ(grid->CreatedCells(), 8);

    // Fully out of view: tiles are pooled and inactive.
    ScrollTo(800);
    EXPECT_TRUE(unbound(0, 8));
    for (LevelCell* tile : grid->FreeCells()) EXPECT_FALSE(tile->gameObject()->activeSelf());

    // Back at the top: the first row is drawn again for its own puzzles.
    ScrollTo(0);
    EXPECT_TRUE(bound(0, 8));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cells[i]->View()->Info(), cells[i]->Info());
    EXPECT_LE(grid->CreatedCells(), 12);
}

TEST_F(LevelCellsViewTest, AFlingDownAndBackMakesNoMoreTilesThanTheWindowHoldsPlusOneRow) {
    MakePuzzles(200);  // 50 rows of four, one every 250 units
    MakeGrid(450);
    Step(1);
    // A 450-high window overlaps at most three rows (12 tiles); one row more is 16.
    const float bottom = content->rectTransform().rect().height - 450;
    for (float y = 0; y < bottom; y += 60) ScrollTo(y);
    for (float y = bottom; y > 0; y -= 60) ScrollTo(y);
    EXPECT_GE(grid->CreatedCells(), 12);
    EXPECT_LE(grid->CreatedCells(), 16);
    int live = 0;
    for (const auto& item : grid->Cells()) live += item->View() ? 1 : 0;
    EXPECT_EQ(live + static_cast<int>(grid->FreeCells().size()), grid->CreatedCells());
}

TEST_F(LevelCellsViewTest, TheScrollOffsetIsStoredEveryFrameAndRestoredOnTheNextVisit) {
    MakePuzzles(40);
    MakeGrid();
    Step(1);
    // First visit: no stored key, the grid starts at the top.
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y, 0);
    ScrollTo(840);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("SCROLL_CELLS_Y"), 840);

    engine::Destroy(root);
    Step(1);
    MakeGrid();
    Step(1);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y, 840);
    EXPECT_NE(grid->Cells()[20]->View(), nullptr);  // row 5 is in view at 840
    EXPECT_EQ(grid->Cells()[0]->View(), nullptr);

    // A filter change from the menu scrolls to the top and stores 0 at once.
    grid->RefreshCellsFilters(CrossSize::ALL, CrossState::ALL, true);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("SCROLL_CELLS_Y", -1), 0);
}

TEST_F(LevelCellsViewTest, ASecondOfScrollingWritesThePreferencesFileAFewTimesNotEveryFrame) {
    // The desktop store on a clock this test moves: 60 frames of 1/60 s each.
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    engine::JsonPreferencesOptions options;
    options.steadyClock = [&now] { return now; };
    auto store = std::make_unique<engine::JsonPreferences>(dataDir, options);
    auto path = store->FilePath();
    engine::Platform::SetPreferences(std::move(store));
    MakePuzzles(400);
    MakeGrid();
    Step(1);

    auto read = [&] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    int writes = 0;
    std::string last = read();
    for (int frame = 1; frame <= 60; ++frame) {
        now += std::chrono::microseconds(16667);
        ScrollTo(frame * 30.0f);
        std::string text = read();
        if (text != last) ++writes;
        last = text;
    }
    EXPECT_GE(writes, 1);
    EXPECT_LE(writes, 5);
    // Nothing is lost: the last offset reaches the file when the store saves.
    engine::Preferences::Save();
    EXPECT_NE(read().find("1800"), std::string::npos) << read();
}

}  // namespace
