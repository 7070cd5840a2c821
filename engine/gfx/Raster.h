// Pictures drawn in code: white shapes whose alpha is their coverage of each pixel, made once and
// tinted where they are shown. Coordinates are pixels from the picture's lower-left corner.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Vector2.h"

namespace engine {

class Texture;

namespace raster {

// Whether the point (x, y) lies inside a shape.
using Shape = std::function<bool(float x, float y)>;

enum class Sampling {
    // Every pixel is sampled 4 x 4.
    Every,
    // A pixel whose corners and centre agree is taken as wholly in or out; only the others are
    // sampled 4 x 4. Right for shapes with no feature thinner than a pixel.
    EdgesOnly,
};

// A w x h white picture whose alpha is opacity times the share of the pixel's 4 x 4 sample
// points inside `inside`.
std::shared_ptr<Texture> Coverage(int w, int h, const Shape& inside,
                                  Sampling sampling = Sampling::Every, float opacity = 1);

// The same for a shape drawn on the unit square: inside(u, v) with u and v in 0..1 across a
// size x size picture.
std::shared_ptr<Texture> UnitCoverage(int size, const Shape& inside,
                                      Sampling sampling = Sampling::Every, float opacity = 1);

// One sample row of a shape: the points with a <= x <= b; a > b for a row that misses it.
struct Span {
    float a, b;
};
// Coverage of a shape given by its rows: span(y) is the row at height y. Filled a scanline at a
// time, so cheap at any size; right for shapes that meet each row in one span.
std::shared_ptr<Texture> Spans(int w, int h, const std::function<Span(float y)>& span);

// The same as Coverage of InRoundedRect(x, y, 0, 0, w, h, r), filled a scanline at a time: cheap
// at any size.
std::shared_ptr<Texture> RoundedRect(int w, int h, float r);
// The same as Coverage of a w x h rounded rectangle less the one inset by `stroke` within it
// (corner radius r - stroke, at least 0): a frame of that width.
std::shared_ptr<Texture> RoundedOutline(int w, int h, float r, float stroke);
// The same as Coverage of InDisc(x, y, {size / 2, size / 2}, radius), filled a scanline at a time.
std::shared_ptr<Texture> Disc(int size, float radius);

inline bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float dx = std::max({x0 + r - x, 0.f, x - (x1 - r)});
    const float dy = std::max({y0 + r - y, 0.f, y - (y1 - r)});
    return dx * dx + dy * dy <= r * r;
}

inline bool InDisc(float x, float y, Vector2 centre, float r) {
    const float dx = x - centre.x, dy = y - centre.y;
    return dx * dx + dy * dy <= r * r;
}

inline bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Distance from (x, y) to the segment a-b.
inline float SegmentDistance(float x, float y, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const Vector2 ap = Vector2{x, y} - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    return (ap - ab * t).Length();
}

}  // namespace raster
}  // namespace engine
