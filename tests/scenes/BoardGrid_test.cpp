// The grid of every shipped puzzle at the phone, half-size and landscape window sizes, at the
// cell size the play screen gives it: every line shows with clear pixels beside it, the frame
// has one width on all four sides, and no line leaves the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "model/LevelsController.h"
#include "model/import/LevelsConvector.h"
#include "play/art/GridLines.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

namespace {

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

// On the shared fixture's data folder: the catalogue finds no save file to merge.
class BoardGridTest : public gmtest::GameFixture {
protected:
    BoardGridTest() : GameFixture("grid") {}
};

TEST_F(BoardGridTest, EveryShippedPuzzleShowsEveryLineAtEveryWindowSize) {
    auto* catalogue =
        engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
    LevelsConvector::ImportInto(*catalogue, std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets");
    ASSERT_FALSE(catalogue->packs.empty());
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
                const float cell =
                    static_cast<float>(gmtest::SizeAtStart(*level, canvas).cell) * scale;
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
