// Texture pixel staging and upload versions; sprite sizes.
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

using namespace engine;

namespace {

TEST(Texture, PixelsAreStagedUntilApply) {
    Texture t(2, 2, Color::Black());
    const auto v0 = t.version();
    t.SetPixel(1, 0, {1, 0, 0, 1});
    EXPECT_EQ(t.GetPixel(1, 0), (Color{1, 0, 0, 1}));  // reads see the staged value
    EXPECT_EQ(t.pixels()[4], 0);                       // the published copy is unchanged
    t.Apply();
    EXPECT_GT(t.version(), v0);
    EXPECT_EQ(t.pixels()[4], 255);

    // Outside coordinates: writes ignored, reads clamped to the edge.
    t.SetPixel(5, 5, Color::White());
    EXPECT_EQ(t.GetPixel(9, -3), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(t.SetPixels({Color::White()}));
    EXPECT_TRUE(t.SetPixels({Color::White(), Color::Black(), Color::Black(), Color::Black()}));
    t.Apply();

    // Bottom row first inside; top row first for renderers.
    const auto top = t.TopDownPixels();
    EXPECT_EQ(top[8], 255);  // pixel (0, 0) is the first of the last row
    EXPECT_EQ(top[0], 0);
}

TEST(Texture, APictureThatNoLongerChangesIsHeldOnce) {
    const std::size_t once = 64 * 32 * 4;
    Texture t(64, 32, Color::White());
    EXPECT_EQ(t.heldBytes(), once);
    // A write stages a copy until it is applied; the applied pixels are kept once again.
    t.SetPixel(3, 3, Color::Black());
    EXPECT_EQ(t.heldBytes(), 2 * once);
    EXPECT_EQ(t.pixels()[(3 * 64 + 3) * 4], 255);
    t.Apply();
    EXPECT_EQ(t.heldBytes(), once);
    EXPECT_EQ(t.pixels()[(3 * 64 + 3) * 4], 0);
    EXPECT_EQ(t.GetPixel(3, 3), Color::Black());
    EXPECT_TRUE(t.SetPixelBytes(std::vector<std::uint8_t>(once, 7)));
    t.Apply();
    EXPECT_EQ(t.heldBytes(), once);
    EXPECT_EQ(t.pixels()[0], 7);
    // Applying with nothing staged keeps the pixels and still tells backends to upload.
    const auto v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.pixels()[0], 7);
}

TEST(Sprite, UnitSizeFollowsPixelsPerUnit) {
    auto texture = Texture::Create(64, 32);
    EXPECT_EQ(Sprite::Create(texture)->unitSize(), (Vector2{64, 32}));
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 50)->unitSize(),
              (Vector2{32, 32}));
}

}  // namespace
