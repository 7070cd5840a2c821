// The SDL renderer on an offscreen surface: orientation and order, tint and alpha, texture
// filtering and tiling, clipping, and text alignment and rich-text runs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/DrawList.h"

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Renders draw lists into a small offscreen surface and reads pixels back (y down, as SDL),
// through SDL's software renderer (false) or painting on the surface directly (true).
class SdlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    static constexpr int W = 64, H = 64;
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
        fonts = std::make_unique<FontLibrary>();
        drawer = std::make_unique<SdlRenderer>(renderer, *fonts);
        if (GetParam()) drawer->SetPaintTarget(surface);
    }
    void TearDown() override {
        drawer.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    void Draw(const DrawList& list) {
        drawer->DrawItems(list, W, H);
        SDL_RenderFlush(renderer);
    }
    // Pixel at column x, row y counted from the top.
    Rgba At(int x, int y) const {
        auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static DrawItem Fill(Rect r, Color c) {
        DrawItem item;
        item.image.rect = r;
        item.image.color = c;
        return item;
    }
    static DrawItem Picture(Rect r, std::shared_ptr<Texture> t, Color tint = Color::White()) {
        DrawItem item;
        item.image.rect = r;
        item.image.sprite = Sprite::Create(t);
        item.image.spriteRect = item.image.sprite->rect();
        item.image.color = tint;
        return item;
    }
    static DrawItem Label(Rect r, std::vector<TextRun> runs, int px, TextAnchor a) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text.rect = r;
        item.text.runs = std::move(runs);
        item.text.pixelSize = px;
        item.text.alignment = a;
        return item;
    }
    // Bounding box of pixels that differ from black: {minX, minY, maxX, maxY}, y down.
    std::array<int, 4> Ink() const {
        std::array<int, 4> box{W, H, -1, -1};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (At(x, y) != Rgba{0, 0, 0, 255}) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SdlRenderer> drawer;
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

TEST_P(SdlRendererTest, ColourRectIsFlippedToTopLeftAndLaterItemsDrawOnTop) {
    // World y = 10..30 from the bottom is SDL rows 34..53 from the top.
    Draw({Fill({10, 10, 20, 20}, Color::FromRgba(0xff0000ff)),
          Fill({20, 20, 20, 20}, Color::FromRgba(0x0000ffff))});
    EXPECT_EQ(At(10, 53), kRed);  // lower-left corner of the first
    EXPECT_EQ(At(15, 34), kRed);
    EXPECT_EQ(At(9, 53), kBlack);  // just outside it
    EXPECT_EQ(At(10, 54), kBlack);
    EXPECT_EQ(At(25, 40), kBlue);  // the overlap shows the second
    EXPECT_EQ(At(39, 24), kBlue);
    EXPECT_EQ(At(40, 24), kBlack);
}

TEST_P(SdlRendererTest, TintAndAlphaMultiplyTheSprite) {
    auto tex = Texture::Create(2, 2, Color::White());
    tex->Apply();
    Draw({Fill({0, 0, 64, 64}, Color::FromRgba(0x0000ffff)),
          Picture({0, 0, 32, 32}, tex, Color{1, 0, 0, 0.5f})});
    auto c = At(10, 50);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 127, 2);
    EXPECT_EQ(At(40, 10), kBlue);
}

TEST_P(SdlRendererTest, PointFilteredTextureKeepsHardEdgesAndItsBottomRowAtTheBottom) {
    auto tex = Texture::Create(2, 2);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color::FromRgba(0xff0000ff));  // bottom-left
    tex->SetPixel(1, 0, Color::FromRgba(0x00ff00ff));  // bottom-right
    tex->SetPixel(0, 1, Color::FromRgba(0x0000ffff));  // top-left
    tex->SetPixel(1, 1, Color::FromRgba(0xffffffff));  // top-right
    tex->Apply();
    Draw({Picture({0, 0, 64, 64}, tex)});
    EXPECT_EQ(At(0, 63), kRed);
    EXPECT_EQ(At(31, 32), kRed);  // right up to the middle: no blending across texels
    EXPECT_EQ(At(32, 32), kGreen);
    EXPECT_EQ(At(31, 31), kBlue);
    EXPECT_EQ(At(63, 0), kWhite);
}

TEST_P(SdlRendererTest, TiledImageRepeatsFromLowerLeftAndCutsTheLastTiles) {
    auto tex = Texture::Create(2, 1);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color::FromRgba(0xff0000ff));
    tex->SetPixel(1, 0, Color::FromRgba(0x00ff00ff));
    tex->Apply();
    auto item = Picture({0, 0, 10, 6}, tex);
    item.image.type = ImageType::Tiled;
    item.image.tileSize = {4, 4};
    Draw({item});
    // Columns: tiles at x 0, 4, 8; each red then green; the last tile is 2 wide: red only.
    for (int x : {0, 1, 4, 5, 8, 9}) EXPECT_EQ(At(x, 63), kRed) << x;
    for (int x : {2, 3, 6, 7}) EXPECT_EQ(At(x, 63), kGreen) << x;
    EXPECT_EQ(At(10, 63), kBlack);
    // Rows: one full tile row (y 0..4 from the bottom) and a cut one of 2 pixels above it.
    EXPECT_EQ(At(0, 58), kRed);
    EXPECT_EQ(At(0, 57), kBlack);

    item.image.fillCenter = false;
    Draw({item});
    EXPECT_EQ(At(0, 63), kBlack);
}

TEST_P(SdlRendererTest, ClipRectCutsAnItem) {
    auto item = Fill({0, 0, 64, 64}, Color::FromRgba(0xff0000ff));
    item.clipped = true;
    item.clip = {16, 16, 16, 16};
    auto hidden = Fill({0, 0, 64, 64}, Color::FromRgba(0x00ff00ff));
    hidden.clipped = true;
    hidden.clip = {0, 0, 0, 0};  // clipped away entirely
    Draw({item, hidden});
    EXPECT_EQ(Ink(), (std::array<int, 4>{16, 32, 31, 47}));
}

TEST_P(SdlRendererTest, TextStaysInsideItsRectAndFollowsAlignment) {
    ASSERT_TRUE(fonts->ok()) << "fonts-dejavu-core is needed";
    const Rect box{4, 4, 56, 40};
    Color white = Color::White();
    Draw({Label(box, {{"Привет", white}}, 12, TextAnchor::UpperLeft)});
    auto ink = Ink();
    ASSERT_GE(ink[2], 0) << "Cyrillic glyphs drew nothing";
    EXPECT_GE(ink[0], 4);
    EXPECT_LE(ink[0], 6);   // starts at the left edge
    EXPECT_GE(ink[1], 20);  // top of the box is row 64 - 44 = 20
    EXPECT_LE(ink[1], 24);
    EXPECT_LE(ink[2], 59);
    EXPECT_LE(ink[3], 59);

    Draw({Label(box, {{"Ab", white}}, 12, TextAnchor::LowerRight)});
    ink = Ink();
    EXPECT_GE(ink[2], 55);  // ends at the right edge
    EXPECT_LE(ink[2], 59);
    EXPECT_GE(ink[3], 52);  // and near the bottom (row 59)
    EXPECT_LE(ink[3], 59);

    Draw({Label(box, {{"Ab", white}}, 12, TextAnchor::MiddleCenter)});
    ink = Ink();
    EXPECT_NEAR((ink[0] + ink[2]) / 2.0, 32, 2);
    EXPECT_NEAR((ink[1] + ink[3]) / 2.0, 40, 3);
}

TEST_P(SdlRendererTest, RichTextRunsKeepTheirColoursInOrderAndWrap) {
    ASSERT_TRUE(fonts->ok());
    Draw({Label({0, 0, 64, 64},
                {{"ab", Color::FromRgba(0xff0000ff)}, {"cd", Color::FromRgba(0x00ff00ff), true}},
                16, TextAnchor::UpperLeft)});
    int lastRed = -1, firstGreen = W;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            auto c = At(x, y);
            if (c.r > 200 && c.g < 50) lastRed = std::max(lastRed, x);
            if (c.g > 200 && c.r < 50) firstGreen = std::min(firstGreen, x);
        }
    ASSERT_GE(lastRed, 0);
    ASSERT_LT(firstGreen, W);
    EXPECT_LT(lastRed, firstGreen);

    // Three words that cannot share a 40 pixel line take three lines.
    Draw({Label({0, 0, 40, 64}, {{"wide wide wide", Color::White()}}, 12, TextAnchor::UpperLeft)});
    auto ink = Ink();
    EXPECT_LE(ink[2], 40);
    EXPECT_GE(ink[3] - ink[1], 2 * 12);
}

}  // namespace

// The damage path against the same list drawn whole on a second surface, after a first frame.
class SdlRendererDamageTest : public SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        refSurface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        refRenderer = SDL_CreateSoftwareRenderer(refSurface);
        ASSERT_TRUE(refRenderer) << SDL_GetError();
        reference = std::make_unique<SdlRenderer>(refRenderer, *fonts);
        if (GetParam()) reference->SetPaintTarget(refSurface);
    }
    void TearDown() override {
        reference.reset();
        SDL_DestroyRenderer(refRenderer);
        SDL_FreeSurface(refSurface);
        SdlRendererTest::TearDown();
    }
    // Draws `first` whole, then `second` by damage (the renderer keeps the lists it is given); the
    // picture must equal `second` drawn whole. Returns the damage the second frame repainted.
    // `between` runs after the first frame.
    std::vector<SDL_Rect> Redraw(DrawList first, DrawList second,
                                 const std::function<void()>& between = {}) {
        drawer->DrawChanged(first, W, H, true);
        if (between) between();
        reference->DrawItems(second, W, H);
        drawer->DrawChanged(second, W, H, false);
        SDL_RenderFlush(renderer);
        SDL_RenderFlush(refRenderer);
        for (int y = 0; y < H; ++y)
            EXPECT_EQ(
                std::memcmp(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                            static_cast<Uint8*>(refSurface->pixels) + y * refSurface->pitch, W * 4),
                0)
                << "row " << y;
        EXPECT_FALSE(drawer->lastFrame().full);
        return drawer->lastFrame().damage;
    }
    // An item of the object numbered `id` (never dereferenced: only its identity counts).
    static DrawItem Of(int id, DrawItem item) {
        item.object = reinterpret_cast<const GameObject*>(static_cast<std::uintptr_t>(id) * 64);
        return item;
    }

    SDL_Surface* refSurface = nullptr;
    SDL_Renderer* refRenderer = nullptr;
    std::unique_ptr<SdlRenderer> reference;
};

TEST_P(SdlRendererDamageTest, ChangesRepaintTheOldAndNewPlacesOnly) {
    const Color red = Color::FromRgba(0xff0000ff), blue = Color::FromRgba(0x0000ff80);
    auto tex = Texture::Create(3, 3, Color::White());
    tex->Apply();
    const DrawList base{Of(1, Fill({0, 0, 64, 64}, Color::FromRgba(0x202020ff))),
                        Of(2, Fill({4, 4, 8, 8}, red)), Of(3, Fill({40, 40, 10, 10}, blue)),
                        Of(4, Picture({20, 20, 10, 10}, tex))};
    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
        std::vector<SDL_Rect> damage;  // SDL pixels, y down
        std::function<void()> between = {};
    };
    const std::vector<Case> cases{
        {"nothing", [](DrawList&) {}, {}},
        {"moved", [](DrawList& l) { l[1].image.rect.x = 6; }, {{4, 52, 10, 8}}},
        {"colour", [&](DrawList& l) { l[2].image.color = red; }, {{40, 14, 10, 10}}},
        {"alpha", [](DrawList& l) { l[2].image.color.a = 0.2f; }, {{40, 14, 10, 10}}},
        {"clip",
         [](DrawList& l) {
             l[3].clipped = true;
             l[3].clip = {20, 20, 5, 10};
         },
         {{20, 34, 10, 10}}},
        {"picture's pixels",
         [](DrawList&) {},
         {{20, 34, 10, 10}},
         [&] {
             tex->SetPixel(1, 1, red);
             tex->Apply();
         }},
        {"gone", [](DrawList& l) { l.erase(l.begin() + 2); }, {{40, 14, 10, 10}}},
        {"new",
         [&](DrawList& l) {
             l.push_back(Of(5, Fill({0, 0, 3, 3}, red)));
         },
         {{0, 61, 3, 3}}},
        // Two changes far apart stay two rects rather than one box over the screen.
        {"far apart",
         [&](DrawList& l) {
             l[1].image.color = blue;
             l[2].image.color = red;
         },
         {{4, 52, 8, 8}, {40, 14, 10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList next = base;
        c.change(next);
        auto damage = Redraw(base, next, c.between);
        ASSERT_EQ(damage.size(), c.damage.size());
        for (std::size_t i = 0; i < damage.size(); ++i) {
            EXPECT_EQ(damage[i].x, c.damage[i].x);
            EXPECT_EQ(damage[i].y, c.damage[i].y);
            EXPECT_EQ(damage[i].w, c.damage[i].w);
            EXPECT_EQ(damage[i].h, c.damage[i].h);
        }
    }
}

TEST_P(SdlRendererDamageTest, SwappedOrderRepaintsWhereTheTwoOverlap) {
    const DrawList first{Of(1, Fill({0, 0, 64, 64}, Color::Black())),
                         Of(2, Fill({10, 10, 20, 20}, Color::FromRgba(0xff0000ff))),
                         Of(3, Fill({20, 20, 20, 20}, Color::FromRgba(0x00ff0080)))};
    DrawList swapped = first;
    std::swap(swapped[1], swapped[2]);
    auto damage = Redraw(first, swapped);
    ASSERT_FALSE(damage.empty());
    EXPECT_EQ(At(25, 40), kRed);  // the red square is on top now
}

TEST_P(SdlRendererDamageTest, TextChangeRepaintsItsGlyphsEvenOutsideItsRect) {
    // An unwrapped text runs past its rect to the right; a new string must clear the old ink.
    auto label = [](const char* s) {
        DrawItem item = Label({2, 20, 10, 20}, {{s, Color::White()}}, 14, TextAnchor::MiddleLeft);
        item.text.wrap = false;
        return Of(2, item);
    };
    const DrawList first{Of(1, Fill({0, 0, 64, 64}, Color::Black())), label("WWWWW")};
    auto damage = Redraw(first, {first[0], label("i")});
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_GT(damage[0].x + damage[0].w, 30);  // reaches the old glyphs beyond the rect
}

TEST_P(SdlRendererDamageTest, TextFadingOrChangingColourIsRepaintedInItsNewColour) {
    // The layout is kept while only the colours change (a menu fading in); the pixels are not.
    auto label = [](Color first, Color second) {
        return Of(2, Label({4, 20, 56, 24}, {{"Ab ", first}, {"cd", second}}, 14,
                           TextAnchor::MiddleCenter));
    };
    const Color white = Color::White(), green = Color::FromRgba(0x00ff00ff);
    const DrawList first{Of(1, Fill({0, 0, 64, 64}, Color::Black())), label(white, white)};
    for (const auto& second : {label(white, green), label(Color{1, 1, 1, 0.4f}, white)}) {
        auto damage = Redraw(first, {first[0], second});
        EXPECT_EQ(damage.size(), 1u);
    }
}

TEST_P(SdlRendererDamageTest, ScaledPicturesUnderAClipMatchTheWholeFrame) {
    // A linear-filtered picture scaled up and repainted in a strip across its middle.
    auto tex = Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color{x / 3.0f, y / 3.0f, 0.5f, 1});
    tex->Apply();
    const DrawList first{Of(1, Fill({0, 0, 64, 64}, Color::Black())),
                         Of(2, Picture({3, 3, 57, 57}, tex, Color{1, 1, 1, 0.7f})),
                         Of(3, Fill({30, 0, 3, 64}, Color::FromRgba(0xff0000ff)))};
    DrawList moved = first;
    moved[2].image.rect.x = 31;
    auto damage = Redraw(first, moved);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_LT(damage[0].w, 8);
}

TEST_P(SdlRendererDamageTest, BandsAndFillsCoveringPartOfTheDamageMatchTheWholeFrame) {
    // A translucent bar over the edge of a board that covers only part of the screen, over a
    // background that leaves the top rows to the clear colour, with a picture and a text under
    // it: the damage is repainted a few rows at a time, each band from the board where the
    // board hides the rest and from below it elsewhere.
    drawer->bandPixels = 40;
    auto tex = Texture::Create(2, 2, Color{1, 0.5f, 0, 0.6f});
    tex->SetPixel(0, 0, Color{0, 1, 1, 1});
    tex->Apply();
    auto bar = [](float x) { return Of(5, Fill({x, 0, 10, 64}, Color::FromRgba(0xffffff50))); };
    const DrawList first{Of(1, Fill({0, 0, 64, 60}, Color::FromRgba(0x303030ff))),
                         Of(2, Fill({8, 0, 48, 64}, Color::FromRgba(0x406080ff))),
                         Of(3, Picture({10, 10, 13, 13}, tex)),
                         Of(4, Label({2, 30, 40, 20}, {{"Wig", Color::FromRgba(0xffd000c0)}}, 14,
                                     TextAnchor::MiddleLeft)),
                         bar(3)};
    DrawList moved = first;
    moved[4] = bar(9);
    auto damage = Redraw(first, moved);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].x, 3);
    EXPECT_EQ(damage[0].w, 16);
    EXPECT_EQ(damage[0].h, 64);
    // Left of the board the background shows again; on the board, the bar over it.
    EXPECT_EQ(At(5, 30), (Rgba{0x30, 0x30, 0x30, 255}));
    const Rgba over = At(15, 2);
    EXPECT_NEAR(over.r, 80 + 64 * 175 / 255.0, 2);
    EXPECT_NEAR(over.b, 80 + 128 * 175 / 255.0, 2);
}

INSTANTIATE_TEST_SUITE_P(Painters, SdlRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Direct" : "Sdl"; });
INSTANTIATE_TEST_SUITE_P(Painters, SdlRendererDamageTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Direct" : "Sdl"; });
