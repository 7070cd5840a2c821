// The level grid: its column and gap figures, filtering into the first places, binding against
// the visible window with the pool (the rows near the window standing for a walk of every item),
// the stored scroll offset written once scrolling settles, and a new width keeping the place.
#include "selection/grid/LevelCellsView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/platform/JsonPreferences.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "model/LevelInfo.h"
#include "model/PuzzleGrade.h"
#include "model/solver/LineSolver.h"
#include "model/solver/Solver.h"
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

    // The file store's clock is this fixture's: what the grid stores as the world goes goes to
    // a store in memory.
    void TearDown() override {
        if (!path.empty())
            engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
        SelectionFixture::TearDown();
    }

    // The desktop preferences store, on a clock the test moves (`now`).
    void UseFileStore() {
        engine::JsonPreferencesOptions options;
        options.steadyClock = [this] { return now; };
        auto store = std::make_unique<engine::JsonPreferences>(dataDir, options);
        path = store->FilePath();
        engine::Platform::SetPreferences(std::move(store));
    }
    // The store's file as it is now.
    std::string read() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::chrono::steady_clock::time_point now =
        std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    std::filesystem::path path;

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

TEST_F(LevelCellsViewTest, EveryPuzzleGetsTheSolversGradeWhetherBoundFirstOrGradedAhead) {
    namespace solver = gridmark::solver;
    PuzzleGrade::ResetForTests();
    // Pictures of 4 to 15 cells a side, filled at different densities so that the grades vary.
    std::vector<gmtest::TestPuzzle> puzzles;
    unsigned seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 80; ++i) {
        gmtest::TestPuzzle puzzle;
        puzzle.name = "g" + std::to_string(i);
        puzzle.w = 4 + static_cast<int>(next() % 12);
        puzzle.h = 4 + static_cast<int>(next() % 12);
        puzzle.result.clear();
        const unsigned density = 30 + next() % 50;
        for (int c = 0; c < puzzle.w * puzzle.h; ++c)
            puzzle.result.push_back(next() % 100 < density ? '1' : '0');
        puzzles.push_back(puzzle);
    }
    catalogue = MakeCatalogue(puzzles);
    MakeGrid(450);
    Step(1);  // the first rows are bound before the worker can have graded them
    grid->WaitForGrades();
    Step(1);
    std::set<int> seen;
    for (const auto& level : catalogue->packs.front()->levels) {
        const auto clues = solver::CluesOf(level->w, level->h, level->result);
        const int expected = solver::DifficultyGrade(solver::SolveByLines(clues), clues);
#ifndef __EMSCRIPTEN__
        // Graded ahead by the worker; the page has no worker, and its tiles grade when bound.
        EXPECT_EQ(level->grade, expected) << level->name;
#endif
        EXPECT_EQ(PuzzleGrade::Of(*level), expected) << level->name;
        seen.insert(expected);
    }
    EXPECT_GE(seen.size(), 3u) << "the pictures should span several grades";
    // Scrolling through the whole grid binds every tile without changing a grade.
    const float bottom = content->rectTransform().rect().height - 450;
    for (float y = 0; y < bottom; y += 200) ScrollTo(y);
    for (const auto& level : catalogue->packs.front()->levels) {
        const auto clues = solver::CluesOf(level->w, level->h, level->result);
        EXPECT_EQ(level->grade, solver::DifficultyGrade(solver::SolveByLines(clues), clues));
    }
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
    UseFileStore();
    MakePuzzles(400);
    MakeGrid();
    Step(1);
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
    // Nothing is lost: the last offset reaches the file when the grid is left.
    engine::Destroy(root);
    Step(1);
    engine::Preferences::Save();
    EXPECT_NE(read().find("1800"), std::string::npos) << read();
}

TEST_F(LevelCellsViewTest, EachScrollBindsTheSameTilesAsAWalkOfEveryItemWould) {
    // 1000 puzzles, one in three solved; with the solved ones filtered out the active items are
    // a subsequence of the list, as after a filter change.
    std::vector<int> done;
    for (int i = 0; i < 1000; i += 3) done.push_back(i);
    MakePuzzles(1000, done);
    catalogue->SetFilterState(CrossState::NOT_DONE);
    MakeGrid(450);
    Step(1);

    // The rule walks every item in list order: one not active or not strictly overlapping the
    // window gives its tile back to the end of the pool; one in view without a tile takes the
    // pool's first, or a new one. Played here on the items' own rectangles.
    const auto& cells = grid->Cells();
    std::vector<LevelCell*> view(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) view[i] = cells[i]->View();
    std::vector<LevelCell*> pool = grid->FreeCells();
    std::set<LevelCell*> seen(pool.begin(), pool.end());
    for (LevelCell* v : view)
        if (v) seen.insert(v);
    auto expect = [&](float offset) {
        const engine::Rect window{0, -offset - 450, 1000, 450};
        std::vector<std::size_t> fresh;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const engine::Rect r = cells[i]->Rect();
            const bool in = cells[i]->IsActive && r.x < window.x + window.width &&
                            window.x < r.x + r.width && r.y < window.y + window.height &&
                            window.y < r.y + r.height;
            if (!in) {
                if (view[i]) pool.push_back(view[i]);
                view[i] = nullptr;
            } else if (!view[i]) {
                if (pool.empty()) {
                    fresh.push_back(i);  // a new tile: whichever the grid made
                    view[i] = nullptr;
                } else {
                    view[i] = pool.front();
                    pool.erase(pool.begin());
                }
            }
        }
        return fresh;
    };
    // Rows of four every 250 units: offsets on and beside the rows' edges, small steps, jumps
    // both ways and past either end.
    const float offsets[] = {0,         25,    225,   225.5f, 224.75f, 475,   60,   4000,
                             4001,      4250,  3999,  10,     16000,   41000, -300, 20000,
                             19750.25f, 19800, 0.25f, 1e30f,  0,       5000};
    for (const float offset : offsets) {
        SCOPED_TRACE(offset);
        const std::vector<std::size_t> fresh = expect(offset);
        ScrollTo(offset);
        for (std::size_t i : fresh) {
            ASSERT_NE(cells[i]->View(), nullptr) << i;
            EXPECT_TRUE(seen.insert(cells[i]->View()).second) << i << " took a tile it had before";
            view[i] = cells[i]->View();
        }
        for (std::size_t i = 0; i < cells.size(); ++i) ASSERT_EQ(cells[i]->View(), view[i]) << i;
        ASSERT_EQ(grid->FreeCells(), pool);
    }
}

TEST_F(LevelCellsViewTest,
       ANewWidthKeepsTheFirstVisiblePuzzleWhereItWasAndARestoredOffsetIsClamped) {
    MakePuzzles(40);  // ten rows of four
    MakeGrid(450);
    Step(1);
    // At 900 the window's top is at -900: row 3 (l12 .. l15, top at -775) is the first seen.
    ScrollTo(900);
    auto top = [&](int i) {
        const engine::Rect r = grid->Cells()[i]->Rect();
        return -content->rectTransform().anchoredPosition().y - (r.y + r.height);
    };
    const float before = top(12);
    ASSERT_FLOAT_EQ(before, -125);

    // Narrower: two columns 100 apart, l12 now on row 6, far below where the offset was.
    root->rectTransform().SetSizeDelta({600, 450});
    Step(1);
    ASSERT_EQ(grid->CountX(), 2);
    EXPECT_FLOAT_EQ(top(12), before);
    ASSERT_NE(grid->Cells()[12]->View(), nullptr);
    EXPECT_EQ(grid->Cells()[11]->View(), nullptr);
    // Wider again: the same puzzle leads the view.
    root->rectTransform().SetSizeDelta({1000, 450});
    Step(1);
    EXPECT_FLOAT_EQ(top(12), before);

    // Near the end a new width cannot keep the place past the content: the view shows its end.
    ScrollTo(content->rectTransform().rect().height - 450);
    root->rectTransform().SetSizeDelta({1400, 450});
    Step(1);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y,
                    content->rectTransform().rect().height - 450);

    // A stored offset beyond the content (or below 0) opens at the content's end (or its top).
    for (const float stored : {99999.0f, -50.0f}) {
        SCOPED_TRACE(stored);
        engine::Destroy(root);
        Step(1);
        engine::Preferences::SetFloat("SCROLL_CELLS_Y", stored);
        MakeGrid(450);
        Step(1);
        const float end = content->rectTransform().rect().height - 450;
        EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y, stored > 0 ? end : 0);
        EXPECT_NE(grid->Cells()[stored > 0 ? 39 : 0]->View(), nullptr);
    }
}

TEST_F(LevelCellsViewTest, AGlideStoresItsOffsetOnceItSettlesAndShortScrollsAtMostOnceASecond) {
    UseFileStore();
    MakePuzzles(400);
    MakeGrid();
    scroll->inertia = true;
    Step(1);
    auto frame = [&] {
        now += std::chrono::microseconds(16667);
        Step(1);
    };
    auto stored = [] { return engine::Preferences::GetFloat("SCROLL_CELLS_Y", -1); };

    // A fling: the content glides for seconds; nothing is written while it moves.
    scroll->SetVelocity({0, 3000});
    std::string last = read();
    int writes = 0;
    int frames = 0;
    while (scroll->velocity() != engine::Vector2{0, 0} && frames < 1200) {
        frame();
        ++frames;
        const std::string text = read();
        // The frame in which the glide stops may write; none before it.
        if (scroll->velocity() != engine::Vector2{0, 0}) {
            writes += text != last;
            EXPECT_EQ(stored(), -1) << frames;
        }
        last = text;
    }
    ASSERT_GT(frames, 60);
    EXPECT_EQ(writes, 0);
    // Settled: the place is stored and reaches the file.
    for (int k = 0; k < 30; ++k) frame();
    const float rest = content->rectTransform().anchoredPosition().y;
    EXPECT_GT(rest, 1000);
    EXPECT_FLOAT_EQ(stored(), rest);
    EXPECT_NE(read().find(std::to_string(static_cast<int>(rest))), std::string::npos) << read();

    // Ten short scrolls in a second, each settling at once: at most two stores (the first one
    // and one a second later), the last place stored once the second is up.
    int stores = 0;
    float seen = stored();
    for (int k = 1; k <= 60; ++k) {
        if (k % 6 == 0)
            content->rectTransform().SetAnchoredPosition({0, rest + 10.0f * static_cast<float>(k)});
        frame();
        if (stored() != seen) ++stores;
        seen = stored();
    }
    EXPECT_LE(stores, 2);
    for (int k = 0; k < 70; ++k) frame();
    EXPECT_FLOAT_EQ(stored(), rest + 600);
}

}  // namespace

namespace {

TEST_F(LevelCellsViewTest, AWheelNotchScrollsOneRowAndPageKeysAWindowOfRows) {
    MakePuzzles(40);  // ten rows of four, 250 apart
    MakeGrid(450);
    Step(1);
    // The scroll view moves its content by this much a wheel notch.
    EXPECT_EQ(grid->RowPitch(), 250);
    EXPECT_EQ(scroll->scrollSensitivity, 250);
    const auto offset = [&] { return content->rectTransform().anchoredPosition().y; };
    const float end = content->rectTransform().rect().height - 450;
    ASSERT_GT(end, 2000);
    // A page is the whole rows the 450-high window shows: one.
    EXPECT_TRUE(grid->ScrollByKey("PageDown"));
    EXPECT_FLOAT_EQ(offset(), 250);
    EXPECT_TRUE(grid->ScrollByKey("PageDown"));
    EXPECT_FLOAT_EQ(offset(), 500);
    EXPECT_TRUE(grid->ScrollByKey("End"));
    EXPECT_FLOAT_EQ(offset(), end);
    EXPECT_TRUE(grid->ScrollByKey("PageDown"));
    EXPECT_FLOAT_EQ(offset(), end);
    EXPECT_TRUE(grid->ScrollByKey("PageUp"));
    EXPECT_FLOAT_EQ(offset(), end - 250);
    EXPECT_TRUE(grid->ScrollByKey("Home"));
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_FALSE(grid->ScrollByKey("A"));
    // The first row's tiles are bound again at the top.
    EXPECT_NE(grid->Cells()[0]->View(), nullptr);
}

}  // namespace

namespace {

// Two packs of eight, two rows each: the line above the grid names the pack of the top row.
TEST_F(LevelCellsViewTest, TheStickyLineNamesThePackOfTheTopRowWithItsProgress) {
    std::vector<gmtest::TestPuzzle> first, second;
    for (int i = 0; i < 8; ++i) {
        gmtest::TestPuzzle a, b;
        a.name = "a" + std::to_string(i);
        b.name = "b" + std::to_string(i);
        if (i < 3) b.progress = "1001";  // three of the second pack solved
        first.push_back(a);
        second.push_back(b);
    }
    {
        engine::World::Batch batch;
        catalogue = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        catalogue->packs.push_back(gmtest::MakeTestPack("first", first));
        catalogue->packs.push_back(gmtest::MakeTestPack("second", second));
    }
    MakeGrid(450);
    auto* line = engine::GameObject::Create("PackLine");
    grid->_packHeader = line->AddComponent<engine::Text>();
    Step(1);
    ASSERT_NE(grid->PackInView(), nullptr);
    EXPECT_EQ(grid->PackInView()->name, "first");
    // Without the language service a pack's name is its key.
    EXPECT_EQ(grid->_packHeader->text(), "pack_first · 0 / 8");
    ScrollTo(250);  // the second row of the first pack at the top
    EXPECT_EQ(grid->_packHeader->text(), "pack_first · 0 / 8");
    ScrollTo(500);  // the first row of the second pack
    EXPECT_EQ(grid->_packHeader->text(), "pack_second · 3 / 8");
    ScrollTo(0);
    EXPECT_EQ(grid->_packHeader->text(), "pack_first · 0 / 8");

    // A jump to a pack puts its first tile at the top, half a gap below the window's edge.
    EXPECT_TRUE(grid->ScrollToPack(catalogue->packs[1].get()));
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y, 500);
    EXPECT_EQ(grid->_packHeader->text(), "pack_second · 3 / 8");
    EXPECT_NE(grid->Cells()[8]->View(), nullptr);
    EXPECT_TRUE(grid->ScrollToPack(catalogue->packs[0].get()));
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition().y, 0);
    // None of a pack shown: nothing moves.
    grid->RefreshCellsFilters(CrossSize::ALL, CrossState::DONE, false);
    EXPECT_FALSE(grid->ScrollToPack(catalogue->packs[0].get()));
    EXPECT_FALSE(grid->ScrollToPack(nullptr));
}

}  // namespace
