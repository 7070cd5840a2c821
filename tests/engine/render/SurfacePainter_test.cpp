// The surface painter's pixel loops against the blend written out channel by channel: blended
// fills and copies of every width (the four-pixel loops and the single-pixel tails), runs of
// opaque and clear pixels, faded copies, clips, and the premultiplication of pictures, on
// targets with the alpha byte at either end.
#include "engine/render/SurfacePainter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Channels = std::array<int, 4>;  // r, g, b, a

// Divides by 255 and rounds to the nearest integer, for example 200 * 90 = 18000 gives 70.59 and
// so 71. As 255 is odd, an integer input never lands exactly on a half.
int Div255(int x) {
    return static_cast<int>(std::lround(x / 255.0));
}

// Each test runs once per pixel format given as the parameter. Get and Set go through SDL's format
// conversion, so the expected values are written as r, g, b, a whatever the byte order.
class SurfacePainterTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    static constexpr int W = 24, H = 6;
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, GetParam());
        ASSERT_TRUE(target) << SDL_GetError();
        ASSERT_TRUE(SurfacePainter::Supports(target));
        painter = std::make_unique<SurfacePainter>(target);
        Reset();
    }
    // A background that differs from pixel to pixel, so that a pixel blended with its
    // neighbour's value shows.
    void Reset() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                Set(target, x, y,
                    {(x * 37 + y * 11) % 256, (x * 53 + 90) % 256, (y * 71 + x) % 256,
                     (x * 29 + y * 13) % 256});
    }
    void TearDown() override {
        // The painter was made on this surface, so it goes first.
        painter.reset();
        SDL_FreeSurface(target);
    }
    static Channels Get(const SDL_Surface* s, int x, int y) {
        // The pitch is in bytes, so the row is found with a byte pointer before the cast to whole
        // pixels.
        const auto* p = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch) +
                        x;
        Uint8 r, g, b, a;
        // For a format without alpha SDL reports 255. The blend rule still holds there: a source
        // alpha of 90 over 255 gives 90 + 165 = 255.
        SDL_GetRGBA(*p, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    static void Set(SDL_Surface* s, int x, int y, Channels c) {
        auto* p =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch) +
            x;
        *p = SDL_MapRGBA(s->format, static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]),
                         static_cast<Uint8>(c[2]), static_cast<Uint8>(c[3]));
    }
    // `src` (premultiplied) over `dst`: each channel src + dst × (255 − src alpha) / 255.
    static Channels Over(Channels src, Channels dst) {
        // With source 71, alpha 90 and background 100 the result is 71 + 65 = 136. A premultiplied
        // channel never exceeds its alpha, so the sum stays within 255 without clamping.
        Channels out;
        for (int i = 0; i < 4; ++i) out[i] = src[i] + Div255(dst[i] * (255 - src[3]));
        return out;
    }
    // Pixels are stored row by row, so (x, y) is found at y * W + x.
    std::vector<Channels> Snapshot() const {
        std::vector<Channels> v;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) v.push_back(Get(target, x, y));
        return v;
    }

    SDL_Surface* target = nullptr;
    std::unique_ptr<SurfacePainter> painter;
};

TEST_P(SurfacePainterTest, BlendedFillOfEveryWidthMatchesTheChannelRule) {
    const Channels colour{200, 40, 120, 90};
    // Widths 1 to 11 give every remainder after division by four, with zero, one or two full
    // groups before it.
    for (int width = 1; width <= 11; ++width) {
        SCOPED_TRACE(width);
        Reset();
        const auto before = Snapshot();
        const int x0 = width % 3;  // not always on a four-pixel boundary
        painter->Fill({x0, 1, width, 3}, {0, 0, W, H}, colour[0], colour[1], colour[2], colour[3],
                      true);
        Channels src;
        // Fill takes the colour unmultiplied, while Over needs it premultiplied, so the test does
        // that step itself: red 200 at alpha 90 becomes 71.
        for (int i = 0; i < 3; ++i) src[i] = Div255(colour[i] * colour[3]);
        src[3] = colour[3];
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Channels was = before[y * W + x];
                const bool inside = x >= x0 && x < x0 + width && y >= 1 && y < 4;
                // Pixels outside the rectangle must keep their old value, which exposes a loop
                // that writes past the end of a row.
                ASSERT_EQ(Get(target, x, y), inside ? Over(src, was) : was) << x << "," << y;
            }
    }
}

TEST_P(SurfacePainterTest, CopiesMatchTheChannelRuleAtAnyWidthFadeAndClip) {
    // One row of each kind four pixels at a time (opaque, clear, mixed) and a row of them mixed
    // within each group of four, premultiplied as the painter expects them.
    const int pw = 15, ph = 3;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, painter->pictureFormat());
    ASSERT_TRUE(picture);
    auto premultiplied = [](int r, int g, int b, int a) {
        return Channels{Div255(r * a), Div255(g * a), Div255(b * a), a};
    };
    // Row 0 is opaque throughout, and row 1 has eight clear pixels followed by seven opaque ones.
    for (int x = 0; x < pw; ++x) {
        Set(picture, x, 0, premultiplied(250, 10 * x, 90, 255));
        Set(picture, x, 1, x < 8 ? Channels{0, 0, 0, 0} : premultiplied(30, 200, 7 * x, 255));
        // A cycle of six does not line up with groups of four, so the groups differ: 255, 0, 128,
        // 1, then 254, 60, 255, 0. The values 1 and 254 must not be treated as clear or opaque.
        const int alpha[] = {255, 0, 128, 1, 254, 60};
        Set(picture, x, 2, premultiplied(17 * x, 255 - 9 * x, 140, alpha[x % 6]));
    }
    struct Case {
        int x;
        SDL_Rect clip;
        int alpha;
    };
    // The third case starts its clip two columns into the picture. The fifth leaves only the
    // picture's first row, as its clip ends after target row 2. The last begins at column 18, so
    // the target's edge cuts the 15 columns to 6.
    const Case cases[] = {{0, {0, 0, W, H}, 255}, {1, {0, 0, W, H}, 255},
                          {3, {5, 0, 9, H}, 255}, {2, {0, 0, W, H}, 100},
                          {5, {6, 1, 7, 2}, 100}, {W - 6, {0, 0, W, H}, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << " alpha " << c.alpha);
        Reset();
        const auto before = Snapshot();
        painter->Copy(picture, {c.x, 2, pw, ph}, c.clip, static_cast<std::uint8_t>(c.alpha));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Channels was = before[y * W + x];
                const bool inside = x >= c.x && x < c.x + pw && y >= 2 && y < 2 + ph &&
                                    x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y &&
                                    y < c.clip.y + c.clip.h;
                Channels want = was;
                if (inside) {
                    Channels src = Get(picture, x - c.x, y - 2);
                    // The fade scales all four channels, alpha included, and is rounded before the
                    // blend. A fade of 255 leaves them unchanged.
                    for (int& v : src) v = Div255(v * c.alpha);
                    want = Over(src, was);
                }
                ASSERT_EQ(Get(target, x, y), want) << x << "," << y;
            }
    }
    SDL_FreeSurface(picture);
}

TEST_P(SurfacePainterTest, PremultiplyTintsAndWeighsEachChannelByTheAlpha) {
    const int pw = 9;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, pw, 1, 32, painter->pictureFormat());
    ASSERT_TRUE(picture);
    std::vector<Channels> plain;
    for (int x = 0; x < pw; ++x) {
        // The first pixel has alpha 0 and must end up with every colour channel at zero. Nine
        // pixels make two groups of four and one left over.
        plain.push_back({255 - 20 * x, 30 * x, 128, (x * 97) % 256});
        Set(picture, x, 0, plain.back());
    }
    const Channels tint{200, 255, 17, 255};
    SurfacePainter::Premultiply(picture, 200, 255, 17);
    for (int x = 0; x < pw; ++x) {
        Channels want;
        // The tint is applied and rounded first, then the alpha. For red at x = 1, 235 tinted by
        // 200 gives 184, and alpha 97 brings that to 70.
        for (int i = 0; i < 3; ++i) want[i] = Div255(Div255(plain[x][i] * tint[i]) * plain[x][3]);
        want[3] = plain[x][3];
        EXPECT_EQ(Get(picture, x, 0), want) << x;
    }
    SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SurfacePainterTest,
                         ::testing::Values(SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_XRGB8888),
                         [](const auto& info) {
                             // Adding the prefix length to the C string skips the prefix, leaving
                             // a short test suffix such as ABGR8888.
                             return std::string(SDL_GetPixelFormatName(info.param) +
                                                std::string("SDL_PIXELFORMAT_").size());
                         });

}  // namespace
