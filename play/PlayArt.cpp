// Play-screen pictures rasterised with 4 x 4 supersampling for smooth edges.
#include "play/PlayArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/gfx/Raster.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace PlayArt {

namespace {

// Coverage of a shape over each pixel of a size x size picture, in colour c. inside(u, v) takes
// coordinates in 0..1 from the bottom-left corner.
std::shared_ptr<engine::Sprite> Raster(int size, const std::function<bool(float, float)>& inside,
                                       float opacity = 1) {
    const engine::Color c{1, 1, 1, opacity};
    auto texture = engine::Texture::Create(size, size);
    constexpr int SS = 4;
    std::vector<engine::Color> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx) {
                    const float u = (x + (sx + 0.5f) / SS) / size;
                    const float v = (y + (sy + 0.5f) / SS) / size;
                    hits += inside(u, v) ? 1 : 0;
                }
            engine::Color p = c;
            // Opacity scales the coverage: 8 of 16 hits at opacity 0.5 give an alpha of 0.25. The
            // colour stays white even where alpha is 0.
            p.a = c.a * static_cast<float>(hits) / (SS * SS);
            pixels[static_cast<std::size_t>(y) * size + x] = p;
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture);
}

// Distance from (u, v) to the segment a-b.
float SegmentDistance(float u, float v, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const engine::Vector2 ap = engine::Vector2{u, v} - a;
    // t is where the point projects onto the segment, 0 at a and 1 at b. Clamping it makes points
    // beyond an end measure to that end, which gives strokes round caps. a and b must differ, or
    // this divides by zero.
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    return (ap - ab * t).Length();
}

// Measures the distance to an inner square shrunk by inset + radius. With inset 0.06 and radius
// 0.10 that square runs from 0.16 to 0.84: (0.07, 0.5) is 0.09 away and inside, while (0.07, 0.07)
// is about 0.127 away and falls outside the rounded corner.
bool RoundedSquare(float u, float v, float inset, float radius) {
    const float lo = inset + radius;
    const float hi = 1 - inset - radius;
    const float dx = std::max({lo - u, 0.f, u - hi});
    const float dy = std::max({lo - v, 0.f, v - hi});
    return dx * dx + dy * dy <= radius * radius && u >= inset && u <= 1 - inset && v >= inset &&
           v <= 1 - inset;
}

bool Cross(float u, float v, float inset, float half) {
    return SegmentDistance(u, v, {inset, inset}, {1 - inset, 1 - inset}) <= half ||
           SegmentDistance(u, v, {inset, 1 - inset}, {1 - inset, inset}) <= half;
}

// Works backwards: for each target pixel it picks the source pixel to copy. In a 96-pixel picture
// with the tip near (48, 76), Right reads (48, 76) for target (76, 48), and Left reads it for
// target (19, 48). Down and Right are mirrorings, not true turns, which is enough only because the
// arrow is symmetric left to right. The source must be square, since only its width is read.
std::shared_ptr<engine::Sprite> Rotated(const std::shared_ptr<engine::Sprite>& up, Arrow arrow) {
    const engine::Texture* src = up->texture();
    const int n = src->width();
    auto texture = engine::Texture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int sx = x, sy = y;
            switch (arrow) {
                case Arrow::Up:
                    break;
                case Arrow::Down:
                    sy = n - 1 - y;
                    break;
                case Arrow::Left:
                    sx = y;
                    sy = n - 1 - x;
                    break;
                case Arrow::Right:
                    sx = y;
                    sy = x;
                    break;
            }
            texture->SetPixel(x, y, src->GetPixel(sx, sy));
        }
    texture->Apply();
    return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> MakeArrowUp() {
    // A triangle pointing up.
    return Raster(96, [](float u, float v) {
        if (v < 0.22f || v > 0.80f) return false;
        // The half-width shrinks to 0 at the tip, v = 0.80. At the base, v = 0.22, it is 0.58 *
        // 0.62, about 0.36, so the base spans roughly 0.14 to 0.86.
        const float halfWidth = (0.80f - v) * 0.62f;
        return std::fabs(u - 0.5f) <= halfWidth;
    });
}

}  // namespace

std::shared_ptr<engine::Sprite> CellFill() {
    static auto sprite =
        Raster(64, [](float u, float v) { return RoundedSquare(u, v, 0.06f, 0.10f); });
    return sprite;
}

std::shared_ptr<engine::Sprite> CellX() {
    // Half opacity: under the same tint as a fill the cross reads as a quieter grey.
    static auto sprite = Raster(
        64, [](float u, float v) { return Cross(u, v, 0.24f, 0.05f); }, 0.5f);
    return sprite;
}

std::shared_ptr<engine::Sprite> CursorFrame() {
    static auto sprite = Raster(64, [](float u, float v) {
        // The distance to the nearest side decides, so the outline keeps one thickness all round:
        // 0.085 of 64 pixels, about 5.4.
        const float edge = std::min({u, v, 1 - u, 1 - v});
        return edge <= 0.085f;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Disc() {
    static auto sprite = engine::Sprite::Create(engine::raster::Disc(128, 0.49f * 128));
    return sprite;
}

std::shared_ptr<engine::Sprite> PadArrow(Arrow arrow) {
    // The first call for any direction makes all four. up has to be initialised first because the
    // other three are copied from its pixels.
    static auto up = MakeArrowUp();
    static auto down = Rotated(up, Arrow::Down);
    static auto left = Rotated(up, Arrow::Left);
    static auto right = Rotated(up, Arrow::Right);
    switch (arrow) {
        case Arrow::Up:
            return up;
        case Arrow::Down:
            return down;
        case Arrow::Left:
            return left;
        case Arrow::Right:
            return right;
    }
    // Reached only for a value outside the enum; it keeps every path returning a picture.
    return up;
}

std::shared_ptr<engine::Sprite> IconFill() {
    static auto sprite =
        Raster(64, [](float u, float v) { return RoundedSquare(u, v, 0.12f, 0.10f); });
    return sprite;
}

std::shared_ptr<engine::Sprite> IconCross() {
    // Strokes are 0.16 of the edge wide against 0.10 in CellX, and fully opaque.
    static auto sprite = Raster(64, [](float u, float v) { return Cross(u, v, 0.16f, 0.08f); });
    return sprite;
}

}  // namespace PlayArt
