// The generic scroll grid: its figures for both ways of sharing the width (a table of contents
// and tiles, positions and heights worked out by hand), the row window, and a BaseScrollView in
// a world binding pooled tiles to the items in view through RefreshData.
#include "framework/ui/BaseScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/ScrollGrid.h"

namespace {

using org::velmora::framework::items::BaseCellData;
using org::velmora::framework::items::BaseCellView;
using org::velmora::framework::items::BaseScrollView;
using org::velmora::framework::items::ScrollGrid;

TEST(ScrollGridFigures, ColumnsGapsPositionsAndHeights) {
    struct Case {
        bool halfGaps;
        float width, cellW, cellH;
        int countX, border;
        engine::Vector2 first, lastOfRow0, firstOfRow1;
        int items;
        float height;
    };
    const Case cases[] = {
        // The level grid's way: one column dropped, the rest shared per column, half a gap
        // around each: 200 x 2 + 2.5 x 50 for five puzzles.
        {true, 1000, 200, 200, 4, 50, {25, -225}, {775, -225}, {25, -475}, 5, 525},
        {true, 1000, 180, 250, 4, 70, {35, -285}, {785, -285}, {35, -605}, 4, 355},
        // The generic way: every column that fits, the rest shared among countX + 1 gaps, a
        // full gap before each column and row.
        {false, 1000, 200, 200, 5, 0, {0, -200}, {800, -200}, {0, -400}, 6, 400},
        {false, 1000, 180, 180, 5, 16, {16, -196}, {800, -196}, {16, -392}, 5, 212},
        {false, 1000, 300, 100, 3, 25, {25, -125}, {675, -125}, {25, -250}, 7, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.halfGaps ? "half " : "full ") << c.width << " / "
                                        << c.cellW << "x" << c.cellH);
        const ScrollGrid g = c.halfGaps ? ScrollGrid::HalfGaps(c.width, {c.cellW, c.cellH})
                                        : ScrollGrid::FullGaps(c.width, {c.cellW, c.cellH});
        EXPECT_EQ(g.countX, c.countX);
        EXPECT_EQ(g.border, c.border);
        EXPECT_EQ(g.Position(0, 0), c.first);
        EXPECT_EQ(g.Position(0, c.countX - 1), c.lastOfRow0);
        EXPECT_EQ(g.Position(1, 0), c.firstOfRow1);
        EXPECT_FLOAT_EQ(g.Height((c.items + c.countX - 1) / c.countX), c.height);
    }
    // No column: a content narrower than the tile (generic) or than two tiles (level grid).
    EXPECT_FALSE(ScrollGrid::FullGaps(150, {200, 200}).HasColumns());
    EXPECT_TRUE(ScrollGrid::FullGaps(200, {200, 200}).HasColumns());
    EXPECT_FALSE(ScrollGrid::HalfGaps(399, {200, 200}).HasColumns());
    EXPECT_FALSE(ScrollGrid::HalfGaps(1000, {0, 200}).HasColumns());
    EXPECT_EQ(ScrollGrid::HalfGaps(1000, {200, 200}).Height(0), 0);
}

TEST(ScrollGridFigures, TheRowsNearAWindowHoldEveryRowItOverlapsAndAtMostOneMoreEachSide) {
    const ScrollGrid g = ScrollGrid::HalfGaps(1000, {200, 200});  // rows every 250, from -25
    struct Case {
        float offset, height;
        int first, last;  // rows strictly overlapping, [first, last)
    };
    const Case cases[] = {{0, 450, 0, 2},    {225, 450, 1, 3}, {226, 450, 1, 3},
                          {224, 450, 0, 3},  {840, 450, 3, 6}, {0, 10000, 0, 40},
                          {9800, 450, 39, 40}, {-500, 450, 0, 0}, {20000, 450, 40, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.height);
        const auto [from, to] = g.RowsNear(c.offset, c.height, 40);
        EXPECT_LE(from, c.first);
        EXPECT_GE(to, c.last);
        EXPECT_GE(from, c.first - 1);
        EXPECT_LE(to, c.last + 1);
        EXPECT_GE(from, 0);
        EXPECT_LE(to, 40);
    }
    // An offset that is not a number leaves every row to the caller.
    EXPECT_EQ(g.RowsNear(std::nanf(""), 450, 40), (std::pair<int, int>{0, 40}));
}

// An item that counts what it was asked to draw.
class CountingItem : public BaseCellData {
public:
    explicit CountingItem(int* refreshes) : refreshes_(refreshes) {}

protected:
    void RefreshData() override { ++*refreshes_; }

private:
    int* refreshes_;
};

BaseCellView* SquareTile(engine::GameObject& parent) {
    auto* go = engine::GameObject::Create("Tile", &parent);
    go->rectTransform().SetPointAnchor({0, 1});
    go->rectTransform().SetPivot({0, 0});
    go->rectTransform().SetSizeDelta({180, 180});
    return go->AddComponent<BaseCellView>();
}

TEST(BaseScrollView, ItemsInViewGetPooledTilesPlacedAtTheirRectanglesAndDrawnThroughRefreshData) {
    engine::Debug::SetEchoToStderr(false);
    engine::World world;
    BaseScrollView* grid = nullptr;
    engine::RectTransform* content = nullptr;
    {
        engine::World::Batch batch;
        auto* root = engine::GameObject::Create("View");
        root->rectTransform().SetPointAnchor({0, 0});
        root->rectTransform().SetSizeDelta({1000, 400});
        auto* contentObject = engine::GameObject::Create("Content", root);
        content = &contentObject->rectTransform();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 0});
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = engine::ScrollMovementType::Unrestricted;
        scroll->content = content;
        grid = root->AddComponent<BaseScrollView>();
        grid->_cellTemplate = &SquareTile;
        grid->_scrollRect = scroll;
    }
    // Measured when created: five columns of 180 with gaps of 16.
    EXPECT_EQ(grid->CountX(), 5);
    EXPECT_EQ(grid->Border(), 16);
    EXPECT_EQ(grid->CellSize(), engine::Vector2(180, 180));
    EXPECT_EQ(grid->FreeCells().size(), 1u);

    int refreshes = 0;
    for (int i = 0; i < 50; ++i) grid->Cells().push_back(std::make_unique<CountingItem>(&refreshes));
    grid->RefreshCells();
    // Ten rows, one every 196: the bottom of the last plus one gap.
    EXPECT_FLOAT_EQ(content->rect().height, 196 * 10 + 16);
    EXPECT_EQ(grid->Cells()[6]->Rect(), (engine::Rect{212, -392, 180, 180}));

    world.Tick(1.0 / 60);
    // A 400-high window at the top overlaps rows 0 and 1 (row 2 spans -588 .. -408).
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(grid->Cells()[i]->View() != nullptr, i < 10) << i;
    EXPECT_EQ(refreshes, 10);
    BaseCellView* first = grid->Cells()[0]->View();
    EXPECT_EQ(first->rectTransform().localPosition(), engine::Vector2(16, -196));

    // Down by two rows: rows 0 and 1 go back to the pool, rows 2 and 3 take their tiles, first
    // in first out, and no new tile is made.
    content->SetAnchoredPosition({0, 392});
    world.Tick(1.0 / 60);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(grid->Cells()[i]->View() != nullptr, i >= 10 && i < 20) << i;
    EXPECT_EQ(refreshes, 20);
    EXPECT_EQ(grid->Cells()[10]->View(), first);
    EXPECT_EQ(first->rectTransform().localPosition(), engine::Vector2(16, -588));
    EXPECT_TRUE(grid->FreeCells().empty());
    // A row that stays in view keeps its tiles without drawing them again.
    content->SetAnchoredPosition({0, 400});
    world.Tick(1.0 / 60);
    EXPECT_EQ(refreshes, 20);
}

}  // namespace
