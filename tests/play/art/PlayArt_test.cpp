// The play screen's pictures: white shapes for the theme to tint, arrows turned the right way.
#include "play/art/PlayArt.h"

#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace {

float Alpha(const std::shared_ptr<engine::Sprite>& s, int x, int y) {
    return s->texture()->GetPixel(x, y).a;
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
