// Coverage pictures: hand-counted sample points on tiny shapes, and the scanline fills agreeing
// with the point tests they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/gfx/Raster.h"
#include "engine/gfx/Texture.h"

using namespace engine;

namespace {

int Alpha(const Texture& t, int x, int y) {
    return t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4 + 3];
}

TEST(Raster, RoundedRectCornersCountTheirSamples) {
    // A 4 x 4 square with corners of radius 2: of the corner pixel's 16 samples 6 lie inside
    // the corner's circle, of the pixel beside it 15; 6/16 and 15/16 of 255 round to 96 and 239.
    for (const auto& t : {raster::RoundedRect(4, 4, 2),
                          raster::Coverage(4, 4, [](float x, float y) {
                              return raster::InRoundedRect(x, y, 0, 0, 4, 4, 2);
                          })}) {
        ASSERT_EQ(t->width(), 4);
        for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}}) EXPECT_EQ(Alpha(*t, x, y), 96);
        for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {0, 1}, {3, 2}, {2, 3}})
            EXPECT_EQ(Alpha(*t, x, y), 239);
        EXPECT_EQ(Alpha(*t, 1, 1), 255);
        EXPECT_EQ(t->pixels()[0], 255);  // white under the alpha
    }
}

TEST(Raster, DiscCountsItsSamples) {
    // A disc of radius 1 on 2 x 2 pixels: 13 of each pixel's 16 samples are inside.
    const auto t = raster::Disc(2, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(Alpha(*t, x, y), 207);
}

TEST(Raster, OpacityAndSamplingModes) {
    const auto all = [](float, float) { return true; };
    EXPECT_EQ(Alpha(*raster::Coverage(2, 2, all, raster::Sampling::Every, 0.5f), 1, 1), 128);
    // A line thinner than a pixel: sampling every pixel finds it, the edges-only shortcut
    // misses it, as its description warns.
    const auto thin = [](float x, float) { return std::abs(x - 1.3f) < 0.1f; };
    EXPECT_EQ(Alpha(*raster::Coverage(3, 1, thin), 1, 0), 64);  // one column of four samples
    EXPECT_EQ(Alpha(*raster::Coverage(3, 1, thin, raster::Sampling::EdgesOnly), 1, 0), 0);
}

// The scanline fills give, within one sample point at an edge, what the point tests give.
TEST(Raster, ScanlineFillsMatchPointTests) {
    struct Case {
        int w, h;
        float r;
    };
    for (const Case c : {Case{200, 200, 60}, {31, 17, 8}, {64, 64, 0}, {9, 40, 4.5f}}) {
        const auto fast = raster::RoundedRect(c.w, c.h, c.r);
        const auto slow = raster::Coverage(c.w, c.h, [&](float x, float y) {
            return raster::InRoundedRect(x, y, 0, 0, static_cast<float>(c.w),
                                         static_cast<float>(c.h), c.r);
        });
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_LE(std::abs(Alpha(*fast, x, y) - Alpha(*slow, x, y)), 16)
                    << c.w << "x" << c.h << " r" << c.r << " at " << x << "," << y;
    }
    for (const Case c : {Case{120, 48, 16}, {40, 24, 2}}) {
        const float W = static_cast<float>(c.w), H = static_cast<float>(c.h), s = 3;
        const auto fast = raster::RoundedOutline(c.w, c.h, c.r, s);
        const auto slow = raster::Coverage(
            c.w, c.h,
            [&](float x, float y) {
                return raster::InRoundedRect(x, y, 0, 0, W, H, c.r) &&
                       !raster::InRoundedRect(x, y, s, s, W - s, H - s, std::max(0.f, c.r - s));
            });
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_LE(std::abs(Alpha(*fast, x, y) - Alpha(*slow, x, y)), 16)
                    << "outline " << c.w << "x" << c.h << " at " << x << "," << y;
        EXPECT_EQ(Alpha(*fast, c.w / 2, c.h / 2), 0);  // the hole
        EXPECT_EQ(Alpha(*fast, c.w / 2, 1), 255);      // the frame
    }
    const auto disc = raster::Disc(128, 62.72f);
    const auto disc2 = raster::Coverage(128, 128, [](float x, float y) {
        return raster::InDisc(x, y, {64, 64}, 62.72f);
    });
    int differ = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            ASSERT_LE(std::abs(Alpha(*disc, x, y) - Alpha(*disc2, x, y)), 16);
            differ += Alpha(*disc, x, y) != Alpha(*disc2, x, y);
        }
    EXPECT_LT(differ, 8);
}

TEST(Raster, SpansOutsideThePictureAreClipped) {
    const auto t = raster::Spans(4, 2, [](float) { return raster::Span{-10, 1.5f}; });
    EXPECT_EQ(Alpha(*t, 0, 0), 255);
    EXPECT_EQ(Alpha(*t, 1, 1), 128);  // the samples at 1.125 and 1.375 of each row
    EXPECT_EQ(Alpha(*t, 3, 1), 0);
}

}  // namespace
