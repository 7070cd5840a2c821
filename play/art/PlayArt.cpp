// Play-screen pictures: shapes as point tests on 0..1 squares, sampled 4 x 4 per pixel.
#include "play/art/PlayArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/gfx/Raster.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace PlayArt {

namespace {

// A white picture of inside(u, v), u and v in 0..1 from the bottom-left corner, at `opacity`.
std::shared_ptr<engine::Sprite> Raster(int size, const engine::raster::Shape& inside,
                                       float opacity = 1) {
    return engine::Sprite::Create(
        engine::raster::UnitCoverage(size, inside, engine::raster::Sampling::Every, opacity));
}

using engine::raster::SegmentDistance;

bool RoundedSquare(float u, float v, float inset, float radius) {
    return engine::raster::InRoundedRect(u, v, inset, inset, 1 - inset, 1 - inset, radius);
}

// Joins two diagonal strokes: a point is inside when it lies within half of either segment. The
// strokes are therefore twice half wide and reach half beyond their end points, so half has to
// stay below inset to keep the ends off the border.
bool Cross(float u, float v, float inset, float half) {
    return SegmentDistance(u, v, {inset, inset}, {1 - inset, 1 - inset}) <= half ||
           SegmentDistance(u, v, {inset, 1 - inset}, {1 - inset, inset}) <= half;
}

// Works backwards: for each target pixel it finds the source pixel that lands there, so none is
// left unset. The picture must be square, since the width serves for both sides. Whole pixels are
// moved without resampling, which keeps the soft edges as they were.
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
                    // A top-to-bottom mirror, not a half turn; the two agree for an arrow that is
                    // symmetric left to right.
                    sy = n - 1 - y;
                    break;
                case Arrow::Left:
                    // A quarter turn: target column 0 reads the source's top row, so the tip ends
                    // up at the left.
                    sx = y;
                    sy = n - 1 - x;
                    break;
                case Arrow::Right:
                    // Swapping the coordinates makes the rightmost target column read the top row,
                    // which puts the tip at the right.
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
        // Shrinks from about 0.36 at the base, v = 0.22, to 0 at the tip, v = 0.80, so the base
        // spans u from 0.14 to 0.86.
        const float halfWidth = (0.80f - v) * 0.62f;
        return std::fabs(u - 0.5f) <= halfWidth;
    });
}

}  // namespace

std::shared_ptr<engine::Sprite> CellFill() {
    // Drawn on the first call and shared afterwards, so a change made to the returned sprite shows
    // wherever it is used.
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
        // The distance to the nearest side; keeping only small values leaves a hollow frame, about
        // 5 of the 64 pixels thick.
        const float edge = std::min({u, v, 1 - u, 1 - v});
        return edge <= 0.085f;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Disc() {
    // A radius of 62.72 against a half width of 64 leaves a little over a pixel for the soft rim.
    static auto sprite = engine::Sprite::Create(engine::raster::Disc(128, 0.49f * 128));
    return sprite;
}

std::shared_ptr<engine::Sprite> PadArrow(Arrow arrow) {
    // Has to come first, because the other three are turned from it. The first call makes all
    // four, whichever arrow it asks for.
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
    // Reached only by a value outside the four cases.
    return up;
}

std::shared_ptr<engine::Sprite> IconFill() {
    static auto sprite =
        Raster(64, [](float u, float v) { return RoundedSquare(u, v, 0.12f, 0.10f); });
    return sprite;
}

std::shared_ptr<engine::Sprite> IconCross() {
    // Longer and thicker strokes than the cross in a cell, and at full opacity.
    static auto sprite = Raster(64, [](float u, float v) { return Cross(u, v, 0.16f, 0.08f); });
    return sprite;
}

}  // namespace PlayArt
