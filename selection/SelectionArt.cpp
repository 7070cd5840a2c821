// Level-screen pictures: shapes as point tests on 0..1 squares, sampled 4 x 4 per pixel.
#include "selection/SelectionArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/gfx/Raster.h"
#include "engine/gfx/Sprite.h"

namespace SelectionArt {

namespace {

// Shapes are tested with v growing upward: the calendar's rings, at the top of its page, lie
// between v = 0.78 and 0.94.
std::shared_ptr<engine::Sprite> Raster(int size, const engine::raster::Shape& inside) {
    return engine::Sprite::Create(engine::raster::UnitCoverage(size, inside));
}

using engine::raster::SegmentDistance;

bool InRoundedBox(float u, float v, float x0, float y0, float x1, float y1, float r) {
    return engine::raster::InRoundedRect(u, v, x0, y0, x1, y1, r);
}

// Distance from the centre of the square: 0.5 just touches the middle of an edge, so a disc must
// stay below that to keep a margin.
float Radius(float u, float v) {
    return std::hypot(u - 0.5f, v - 0.5f);
}

// `slot` is the caller's own static variable, so each picture has one holder that keeps it for the
// rest of the run. `make` runs only while the slot is empty; later calls return the same sprite.
std::shared_ptr<engine::Sprite> Shared(
    std::shared_ptr<engine::Sprite>& slot,
    const std::function<std::shared_ptr<engine::Sprite>()>& make) {
    if (!slot) slot = make();
    return slot;
}

}  // namespace

std::shared_ptr<engine::Sprite> Lock() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(96, [](float u, float v) {
            const bool body = InRoundedBox(u, v, 0.18f, 0.08f, 0.82f, 0.55f, 0.08f);
            // A round hole with a slot running down from its centre. Its top, at 0.43, stays below
            // the shackle's lower limit of 0.5, so the shackle never fills it in.
            const bool keyhole = std::hypot(u - 0.5f, v - 0.36f) < 0.07f ||
                                 (std::abs(u - 0.5f) < 0.03f && v > 0.18f && v < 0.36f);
            // The shackle is the part of a ring above v = 0.5. It starts below the body's top edge
            // at 0.55, so the two overlap and no gap shows between them.
            const float r = std::hypot(u - 0.5f, v - 0.58f);
            const bool shackle = v >= 0.5f && r > 0.17f && r < 0.27f && v < 0.9f;
            return (body && !keyhole) || shackle;
        });
    });
}

std::shared_ptr<engine::Sprite> Check() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(64, [](float u, float v) {
            if (Radius(u, v) > 0.48f) return false;
            // Two strokes that meet at (0.44, 0.33), each 0.14 thick with the distance limit of
            // 0.07. The tick is cut out of the disc, so whatever lies behind the badge shows
            // through it.
            const bool tick = SegmentDistance(u, v, {0.27f, 0.52f}, {0.44f, 0.33f}) < 0.07f ||
                              SegmentDistance(u, v, {0.44f, 0.33f}, {0.74f, 0.68f}) < 0.07f;
            return !tick;
        });
    });
}

std::shared_ptr<engine::Sprite> EmptyGrid() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(100, [](float u, float v) {
            // Lines on the cell borders, the outer ones a little heavier.
            auto near = [](float t) {
                // Signed distance to the nearest border, in cells: t = 0.39 gives 1.95 - 2 =
                // -0.05. An inner line reaches 0.05 of a cell to both sides, 2 pixels in all at
                // size 100. An outer line has only its inner half within the picture, hence the
                // larger limit of 0.1.
                const float k = t * 5 - std::round(t * 5);
                const bool outer = t < 0.02f || t > 0.98f;
                return std::abs(k) < (outer ? 0.1f : 0.05f);
            };
            return near(u) || near(v);
        });
    });
}

std::shared_ptr<engine::Sprite> RoundedCard() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(64, [](float u, float v) { return InRoundedBox(u, v, 0, 0, 1, 1, 0.12f); });
    });
}

std::shared_ptr<engine::Sprite> RoundedCard(engine::Vector2 size, float radius) {
    // Half a pixel per unit is sharp enough on a phone and keeps wide cards cheap to draw.
    const int w = std::max(4, static_cast<int>(std::lround(size.x / 2)));
    const int h = std::max(4, static_cast<int>(std::lround(size.y / 2)));
    // The radius is halved like the sides, then capped at half the shorter side so that opposite
    // corners cannot overlap. A 300 x 120 card with radius 18 becomes 150 x 60 pixels with radius
    // 9.
    const float r = std::min({radius / 2, w / 2.0f, h / 2.0f});
    // Keyed by the rounded pixel size, so cards 299 and 300 units wide share one picture. Entries
    // are never removed: each distinct size or radius stays in memory for the run, which matters
    // if sizes are ever animated.
    static std::map<std::tuple<int, int, float>, std::shared_ptr<engine::Sprite>> cache;
    // A new key gets an empty slot here, and the reference lets the code below fill it without a
    // second lookup.
    auto& slot = cache[{w, h, r}];
    if (slot) return slot;
    auto texture = engine::raster::RoundedRect(w, h, r);
    slot = engine::Sprite::Create(texture);
    return slot;
}

std::shared_ptr<engine::Sprite> IconLevels() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Cells of 0.22 start at 0.1, 0.38 and 0.66, which leaves gaps of 0.06 and
                    // ends the last one at 0.88.
                    const float x0 = 0.1f + i * 0.28f;
                    const float y0 = 0.1f + j * 0.28f;
                    if (InRoundedBox(u, v, x0, y0, x0 + 0.22f, y0 + 0.22f, 0.04f)) return true;
                }
            return false;
        });
    });
}

std::shared_ptr<engine::Sprite> IconStats() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            if (v < 0.12f && v > 0.06f && u > 0.08f && u < 0.92f) return true;  // the base line
            const float tops[3] = {0.42f, 0.66f, 0.9f};
            for (int k = 0; k < 3; ++k) {
                // Bars start at 0.14, 0.4 and 0.66 and end at 0.86, inside the base line's span.
                // Their feet at 0.16 leave a gap of 0.04 above that line.
                const float x0 = 0.14f + k * 0.26f;
                if (InRoundedBox(u, v, x0, 0.16f, x0 + 0.2f, tops[k], 0.03f)) return true;
            }
            return false;
        });
    });
}

std::shared_ptr<engine::Sprite> IconCalendar() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            // Rings at the top, a page with a thick top band and a 3 x 2 grid of days.
            if ((std::abs(u - 0.32f) < 0.05f || std::abs(u - 0.68f) < 0.05f) && v > 0.78f &&
                v < 0.94f)
                return true;
            // From here on everything outside the page is empty. The rings have to be tested
            // first, because they rise to 0.94, past the page's top at 0.84.
            if (!InRoundedBox(u, v, 0.1f, 0.1f, 0.9f, 0.84f, 0.08f)) return false;
            if (v > 0.64f) return true;
            // Below the band, a point outside this inner window belongs to the page's solid frame.
            // Inside it the page is hollow, and only the days are filled.
            if (!InRoundedBox(u, v, 0.16f, 0.16f, 0.84f, 0.58f, 0.03f)) return true;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 2; ++b) {
                    const float x0 = 0.22f + a * 0.2f, y0 = 0.22f + b * 0.18f;
                    if (u > x0 && u < x0 + 0.13f && v > y0 && v < y0 + 0.12f) return true;
                }
            return false;
        });
    });
}

std::shared_ptr<engine::Sprite> IconNewPuzzle() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            // A plus over the lower right of a 2 x 2 grid of rounded cells.
            const bool plus = (std::abs(u - 0.72f) < 0.06f && std::abs(v - 0.28f) < 0.2f) ||
                              (std::abs(v - 0.28f) < 0.06f && std::abs(u - 0.72f) < 0.2f);
            if (plus) return true;
            // Clears the grid's lower right quarter, where the fourth cell would stand, so the
            // plus is set off by empty space. The plus lies wholly within this area, so testing it
            // later would erase it.
            if (u > 0.46f && v < 0.54f) return false;
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) {
                    const float x0 = 0.1f + a * 0.42f, y0 = 0.1f + b * 0.42f;
                    if (InRoundedBox(u, v, x0, y0, x0 + 0.36f, y0 + 0.36f, 0.05f)) return true;
                }
            return false;
        });
    });
}

std::shared_ptr<engine::Sprite> IconFilters() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            // A funnel: a wide top narrowing to a spout.
            if (v > 0.88f || v < 0.1f) return false;
            if (v >= 0.5f) {
                // Half the funnel's width: 0.12 at v = 0.5, growing to about 0.46 at the rim, v =
                // 0.88. The spout below is narrower, 0.09, which makes a small step at the neck.
                const float half = 0.12f + (v - 0.5f) * 0.9f;
                return std::abs(u - 0.5f) <= half;
            }
            return std::abs(u - 0.5f) <= 0.09f;
        });
    });
}

std::shared_ptr<engine::Sprite> IconThemes() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            const float r = Radius(u, v);
            if (r > 0.42f) return false;
            // The outer ring is drawn all the way round, so the empty right half still reads as
            // part of a disc.
            return r > 0.35f || u < 0.5f;
        });
    });
}

std::shared_ptr<engine::Sprite> IconSettings() {
    static std::shared_ptr<engine::Sprite> sprite;
    return Shared(sprite, [] {
        return Raster(72, [](float u, float v) {
            const float r = Radius(u, v);
            // The cosine of eight times the angle peaks every 45 degrees and has no seam where
            // atan2 jumps from pi to -pi. Above 0.3 it covers about 40 percent of the turn, so the
            // teeth are a little narrower than the gaps.
            const float a = std::atan2(v - 0.5f, u - 0.5f);
            // Eight teeth round a ring.
            const float tooth = std::cos(a * 8) > 0.3f ? 0.44f : 0.34f;
            // The inner limit leaves the hole in the middle of the gear.
            return r <= tooth && r >= 0.14f;
        });
    });
}

}  // namespace SelectionArt
