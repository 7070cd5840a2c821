// The pictures the board layout depends on: tile sizes and where their lines lie.
#include "play/PlayArt.h"

#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace {

float Alpha(const std::shared_ptr<engine::Sprite>& s, int x, int y) {
    return s->texture()->GetPixel(x, y).a;
}

TEST(PlayArt, GridTilesAreOneHundredUnitsWithLinesOnTheLeftAndBottom) {
    // The board scales each grid image from its size in units: one tile must be GRID_TILE.
    const auto thin = PlayArt::GridThinTile();
    const auto thick = PlayArt::GridThickTile();
    for (const auto& tile : {thin, thick})
        EXPECT_EQ(tile->unitSize(), (engine::Vector2{PlayArt::GRID_TILE, PlayArt::GRID_TILE}));
    // Thin: two pixels wide, centred on the boundary by the board's one-unit shift.
    EXPECT_EQ(Alpha(thin, 1, 50), 1);
    EXPECT_EQ(Alpha(thin, 2, 50), 0);
    EXPECT_EQ(Alpha(thin, 50, 1), 1);
    EXPECT_EQ(Alpha(thin, 50, 2), 0);
    EXPECT_EQ(Alpha(thin, 99, 99), 0);
    // Thick: one pixel wide, centred by the half-unit shift.
    EXPECT_EQ(Alpha(thick, 0, 50), 1);
    EXPECT_EQ(Alpha(thick, 1, 50), 0);
    EXPECT_EQ(Alpha(thick, 50, 0), 1);
    EXPECT_EQ(Alpha(thick, 50, 1), 0);
}

TEST(PlayArt, BandsRepeatEveryTwoLines) {
    const auto rows = PlayArt::BandRows();
    EXPECT_EQ(rows->unitSize(), (engine::Vector2{1, 2}));
    EXPECT_EQ(Alpha(rows, 0, 0), 1);
    EXPECT_EQ(Alpha(rows, 0, 1), 0);
    EXPECT_EQ(rows->texture()->filterMode(), engine::FilterMode::Point);
    const auto columns = PlayArt::BandColumns();
    EXPECT_EQ(columns->unitSize(), (engine::Vector2{2, 1}));
    EXPECT_EQ(Alpha(columns, 0, 0), 1);
    EXPECT_EQ(Alpha(columns, 1, 0), 0);
}

TEST(PlayArt, MarksAreWhiteShapesWithClearCorners) {
    // White, so that the theme's tint decides the colour; the cross at half opacity.
    const auto fill = PlayArt::CellFill();
    const engine::Color centre = fill->texture()->GetPixel(32, 32);
    EXPECT_EQ(centre, engine::Color::White());
    EXPECT_EQ(Alpha(fill, 0, 0), 0);
    const auto cross = PlayArt::CellX();
    EXPECT_NEAR(Alpha(cross, 32, 32), 0.5f, 0.01f);
    EXPECT_EQ(Alpha(cross, 32, 2), 0);
    // The pad's arrows are turned copies: up's tip is near the top, down's near the bottom.
    const auto up = PlayArt::PadArrow(PlayArt::Arrow::Up);
    const auto down = PlayArt::PadArrow(PlayArt::Arrow::Down);
    EXPECT_GT(Alpha(up, 48, 72), 0);
    EXPECT_EQ(Alpha(up, 48, 23), 1);
    EXPECT_GT(Alpha(down, 48, 23), 0);
    EXPECT_EQ(Alpha(down, 48, 72), 1);
}

}  // namespace
