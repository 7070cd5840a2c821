// Grid lines and band stripes in device pixels: worked examples, and for every shipped puzzle at
// the phone, half-size and landscape window sizes, lines that all show, a frame of one width on
// every side, and nothing beyond the board.
#include "play/GridLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "model/Clues.h"
#include "model/LevelsController.h"
#include "model/import/LevelsConvector.h"
#include "play/GameplayController.h"

namespace {

TEST(GridLines, WidthsFollowTheCellAndNeverVanish) {
    struct Case {
        float cell;
        int thin, thick;
    };
    // Thin 2 % and thick 5 % of a cell, rounded; at least 1 and a pixel more than thin.
    const Case cases[] = {{6, 1, 2}, {13, 1, 2}, {15.5f, 1, 2}, {36, 1, 2},
                          {72, 1, 4}, {120, 2, 6}, {180, 4, 9}};
    for (const Case& c : cases) {
        const GridLineWidths w = GridLineWidthsFor(c.cell);
        EXPECT_EQ(w.thin, c.thin) << c.cell;
        EXPECT_EQ(w.thick, c.thick) << c.cell;
    }
}

TEST(GridLines, ABoardOffThePixelGridSnapsEveryLineToWholePixels) {
    // A 7 x 6 board of 15.5-pixel cells at (10.25, 20.75): the boundaries round to the columns
    // 10 26 41 57 72 88 103 119 and the rows 21 36 52 67 83 98 114. Thin lines are 1 pixel on
    // the boundary's right or upper side, the fifth boundary's thick line 2 pixels centred on
    // it, and the frame 2 pixels inside the board.
    const GridPicture grid = LayGrid({10.25f, 20.75f}, 15.5f, 7, 6);
    EXPECT_EQ(grid.thin, (std::vector<PixelRect>{{26, 21, 1, 93},
                                                 {41, 21, 1, 93},
                                                 {57, 21, 1, 93},
                                                 {72, 21, 1, 93},
                                                 {103, 21, 1, 93},
                                                 {10, 36, 109, 1},
                                                 {10, 52, 109, 1},
                                                 {10, 67, 109, 1},
                                                 {10, 83, 109, 1}}));
    EXPECT_EQ(grid.thick, (std::vector<PixelRect>{{10, 21, 2, 93},
                                                  {87, 21, 2, 93},
                                                  {117, 21, 2, 93},
                                                  {10, 21, 109, 2},
                                                  {10, 97, 109, 2},
                                                  {10, 112, 109, 2}}));
}

TEST(GridLines, HalfwayEdgesRoundAsTheRendererDoes) {
    // The renderer counts rows from the top: y = 20.5 lands on 20, x = 10.5 on 11. A 2 x 1 board
    // of 10-pixel cells at (10.5, 20.5) spans columns 11..31 and rows 20..30.
    EXPECT_EQ(SnapX(10.5f), 11);
    EXPECT_EQ(SnapY(20.5f), 20);
    EXPECT_EQ(SnapY(20.51f), 21);
    const GridPicture grid = LayGrid({10.5f, 20.5f}, 10, 2, 1);
    EXPECT_EQ(grid.thin, (std::vector<PixelRect>{{21, 20, 1, 10}}));
    EXPECT_EQ(grid.thick, (std::vector<PixelRect>{
                              {11, 20, 2, 10}, {29, 20, 2, 10}, {11, 20, 20, 2}, {11, 28, 20, 2}}));
}

TEST(GridLines, BandStripesLieOnEveryOtherLineFromTheBottomOrTheLeft) {
    // Five rows of 15.5 pixels from y = 20.75 (edges 21 36 52 67 83 98), 40.4 pixels across
    // from x = -30.2: stripes on rows 0, 2 and 4 counted from the bottom.
    EXPECT_EQ(LayBandStripes({-30.2f, 20.75f}, 15.5f, 5, BandAxis::Rows, 40.4f),
              (std::vector<PixelRect>{{-30, 21, 40, 15}, {-30, 52, 40, 15}, {-30, 83, 40, 15}}));
    // Four columns from x = 10.25 (edges 10 26 41 57 72): stripes on columns 0 and 2.
    EXPECT_EQ(LayBandStripes({10.25f, 100}, 15.5f, 4, BandAxis::Columns, 30),
              (std::vector<PixelRect>{{10, 100, 16, 30}, {41, 100, 16, 30}}));
    EXPECT_TRUE(LayBandStripes({0, 0}, 15.5f, 0, BandAxis::Rows, 30).empty());
    EXPECT_TRUE(LayGrid({0, 0}, 0, 5, 5).thin.empty());
}

// Checks one board: every boundary has a line of its own with clear pixels on both sides, the
// frame is one width on all four sides, no line leaves the board, thick lines are thicker.
void ExpectSoundGrid(engine::Vector2 origin, float cell, int w, int h) {
    const GridPicture grid = LayGrid(origin, cell, w, h);
    ASSERT_EQ(grid.thin.size() + grid.thick.size(), static_cast<std::size_t>(w + 1 + h + 1));
    const int left = SnapX(origin.x);
    const int bottom = SnapY(origin.y);
    const int right = SnapX(origin.x + cell * w);
    const int top = SnapY(origin.y + cell * h);
    std::vector<PixelRect> vertical, horizontal;
    auto sort = [&](const std::vector<PixelRect>& lines) {
        for (const PixelRect& r : lines) {
            EXPECT_GE(r.w, 1);
            EXPECT_GE(r.h, 1);
            EXPECT_GE(r.x, left);
            EXPECT_GE(r.y, bottom);
            EXPECT_LE(r.x + r.w, right);
            EXPECT_LE(r.y + r.h, top);
            (r.h == top - bottom && r.w < right - left ? vertical : horizontal).push_back(r);
        }
    };
    sort(grid.thin);
    sort(grid.thick);
    ASSERT_EQ(vertical.size(), static_cast<std::size_t>(w + 1));
    ASSERT_EQ(horizontal.size(), static_cast<std::size_t>(h + 1));
    std::sort(vertical.begin(), vertical.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::sort(horizontal.begin(), horizontal.end(), [](auto& a, auto& b) { return a.y < b.y; });
    for (std::size_t k = 1; k < vertical.size(); ++k)
        EXPECT_GT(vertical[k].x, vertical[k - 1].x + vertical[k - 1].w) << "column line " << k;
    for (std::size_t k = 1; k < horizontal.size(); ++k)
        EXPECT_GT(horizontal[k].y, horizontal[k - 1].y + horizontal[k - 1].h) << "row line " << k;
    const int frame = vertical.front().w;
    EXPECT_EQ(vertical.front().x, left);
    EXPECT_EQ(vertical.back().w, frame);
    EXPECT_EQ(vertical.back().x + frame, right);
    EXPECT_EQ(horizontal.front().h, frame);
    EXPECT_EQ(horizontal.front().y, bottom);
    EXPECT_EQ(horizontal.back().h, frame);
    EXPECT_EQ(horizontal.back().y + frame, top);
    const GridLineWidths widths = GridLineWidthsFor(cell);
    EXPECT_EQ(frame, widths.thick);
    for (const PixelRect& r : grid.thin) EXPECT_LT(std::min(r.w, r.h), frame);
}

TEST(GridLines, EveryShippedPuzzleShowsEveryLineAtEveryWindowSize) {
    engine::World world;
    auto* catalogue =
        engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
    LevelsConvector::ImportInto(*catalogue, std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets");
    struct Window {
        int w, h;
    };
    int boards = 0;
    for (Window window : {Window{1080, 1920}, Window{540, 960}, Window{1280, 720}}) {
        // The play canvas's scale: the geometric mean of the two sides' ratios to 1080 x 1920.
        const float scale =
            std::sqrt(static_cast<float>(window.w) * window.h / (1080.0f * 1920.0f));
        const engine::Vector2 canvas{window.w / scale, window.h / scale};
        for (const auto& pack : catalogue->packs)
            for (const auto& level : pack->levels) {
                SCOPED_TRACE(level->name + " at " + std::to_string(window.w) + " x " +
                             std::to_string(window.h));
                engine::GameObject* object = engine::GameObject::Create("Sizing");
                auto* sizing = object->AddComponent<GameplayController>();
                sizing->SetEnabled(false);
                sizing->info = level.get();
                RowClues(*level, sizing->maxLeft);
                ColumnClues(*level, sizing->maxTop);
                sizing->size = {0, 0, canvas.x - 50, canvas.y - 50};
                const float cell = static_cast<float>(sizing->FreshRectSize()) * scale;
                engine::World::Destroy(object);
                // Wherever the layout puts the board, off the pixel grid or on it.
                for (engine::Vector2 origin : {engine::Vector2{0, 0}, engine::Vector2{37.25f, 11.5f},
                                               engine::Vector2{101.5f, 400.75f},
                                               engine::Vector2{263.9f, 187.1f}})
                    ExpectSoundGrid(origin, cell, level->w, level->h);
                ++boards;
            }
    }
    EXPECT_EQ(boards, 3 * 163);
}

}  // namespace
