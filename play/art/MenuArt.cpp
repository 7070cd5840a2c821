// Menu pictures: shapes are tests on points in pixels; only edge pixels are sampled 4 x 4.
#include "play/art/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/gfx/Raster.h"
#include "engine/gfx/Sprite.h"

namespace MenuArt {

namespace {

std::shared_ptr<engine::Sprite> Raster(int w, int h, const engine::raster::Shape& inside) {
    // No shape here has features under a pixel.
    return engine::Sprite::Create(
        engine::raster::Coverage(w, h, inside, engine::raster::Sampling::EdgesOnly));
}

// Pictures are cached by kind and size: scenes are rebuilt on every visit.
std::shared_ptr<engine::Sprite> Cached(
    const std::string& kind, int a, int b, int c, int d,
    const std::function<std::shared_ptr<engine::Sprite>()>& make) {
    static std::map<std::tuple<std::string, int, int, int, int>, std::shared_ptr<engine::Sprite>>
        cache;
    auto& slot = cache[{kind, a, b, c, d}];
    if (!slot) slot = make();
    return slot;
}

using engine::raster::InRoundedRect;
using engine::raster::SegmentDistance;

// A point seen from a centre: its distance and its angle (-pi..pi, 0 to the right), for rings
// and the arcs of them.
struct Polar {
    float distance;
    float angle;
};
Polar PolarAbout(float x, float y, float cx, float cy) {
    const float dx = x - cx, dy = y - cy;
    return {std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx)};
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedRect(int w, int h, int r) {
    return Cached("rect", w, h, r, 0, [=] {
        return engine::Sprite::Create(engine::raster::RoundedRect(w, h, static_cast<float>(r)));
    });
}

std::shared_ptr<engine::Sprite> SlicedRoundedRect(int r) {
    return Cached("sliced", r, 0, 0, 0, [=] {
        const int border = r + 2, side = 2 * border + 1;
        auto sprite = engine::Sprite::Create(
            engine::raster::RoundedRect(side, side, static_cast<float>(r)));
        const auto b = static_cast<float>(border);
        sprite->SetBorder({b, b, b, b});
        sprite->SetSolidCenter(true);
        return sprite;
    });
}

std::shared_ptr<engine::Sprite> RoundedOutline(int w, int h, int r, int stroke) {
    return Cached("outline", w, h, r, stroke, [=] {
        return engine::Sprite::Create(engine::raster::RoundedOutline(
            w, h, static_cast<float>(r), static_cast<float>(stroke)));
    });
}

std::shared_ptr<engine::Sprite> IconPause(int size) {
    return Cached("pause", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            const float r = 0.05f * S;
            return InRoundedRect(x, y, 0.24f * S, 0.2f * S, 0.42f * S, 0.8f * S, r) ||
                   InRoundedRect(x, y, 0.58f * S, 0.2f * S, 0.76f * S, 0.8f * S, r);
        });
    });
}

std::shared_ptr<engine::Sprite> IconPlay(int size) {
    return Cached("play", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            // A triangle pointing right, centred by its area.
            const float u = x / S, v = y / S;
            if (u < 0.3f || u > 0.8f) return false;
            const float half = 0.32f * (0.8f - u) / 0.5f;
            return std::fabs(v - 0.5f) <= half;
        });
    });
}

std::shared_ptr<engine::Sprite> IconPrint(int size) {
    return Cached("print", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            const float u = x / S, v = y / S;
            const auto in = [&](float x0, float y0, float x1, float y1) {
                return u >= x0 && u <= x1 && v >= y0 && v <= y1;
            };
            // The body, with a slot for the sheet; the sheet above it and below it, as outlines.
            const bool body = in(0.12f, 0.36f, 0.88f, 0.66f) && !in(0.28f, 0.4f, 0.72f, 0.46f);
            const bool sheet = (in(0.28f, 0.14f, 0.72f, 0.36f) && !in(0.34f, 0.2f, 0.66f, 0.36f)) ||
                               (in(0.28f, 0.66f, 0.72f, 0.88f) && !in(0.34f, 0.66f, 0.66f, 0.82f));
            return body || sheet;
        });
    });
}

std::shared_ptr<engine::Sprite> IconRestart(int size) {
    return Cached("restart", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            // Three quarters of a ring, open at the upper right, with an arrow head at its end.
            const float cx = 0.5f * S, cy = 0.5f * S;
            const Polar p = PolarAbout(x, y, cx, cy);
            const bool onRing = p.distance >= 0.24f * S && p.distance <= 0.34f * S;
            const bool gap = p.angle > 0.05f && p.angle < 1.2f;
            if (onRing && !gap) return true;
            // Arrow head at the ring's end near angle 1.2, pointing along the turn.
            const engine::Vector2 tip{cx + 0.29f * S * std::cos(1.25f),
                                      cy + 0.29f * S * std::sin(1.25f)};
            const engine::Vector2 a{tip.x + 0.02f * S, tip.y - 0.17f * S};
            const engine::Vector2 b{tip.x + 0.2f * S, tip.y + 0.06f * S};
            const engine::Vector2 c{tip.x - 0.12f * S, tip.y + 0.1f * S};
            const auto side = [](engine::Vector2 p, engine::Vector2 q, float px, float py) {
                return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
            };
            const float s1 = side(a, b, x, y), s2 = side(b, c, x, y), s3 = side(c, a, x, y);
            return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        });
    });
}

std::shared_ptr<engine::Sprite> IconUndo(int size, bool mirrored) {
    return Cached("undo", size, mirrored ? 1 : 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float px, float y) {
            const float x = mirrored ? S - px : px;
            // The upper half of a ring and its right end bending down, the arrow at the left.
            const float cx = 0.56f * S, cy = 0.42f * S;
            const Polar p = PolarAbout(x, y, cx, cy);
            const bool onRing = p.distance >= 0.2f * S && p.distance <= 0.3f * S;
            if (onRing && p.angle >= -0.9f && p.angle <= 2.9f) return true;
            // Arrow head at the ring's left end, pointing down.
            const float ax = cx - 0.25f * S;
            const float top = cy + 0.06f * S, tip = cy - 0.2f * S, half = 0.17f * S;
            if (y <= top && y >= tip) {
                const float w = half * (y - tip) / (top - tip);
                if (std::abs(x - ax) <= w) return true;
            }
            return false;
        });
    });
}

std::shared_ptr<engine::Sprite> IconHelp(int size) {
    return Cached("help", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            const float cx = 0.5f * S, cy = 0.5f * S;
            const float d = PolarAbout(x, y, cx, cy).distance;
            if (d >= 0.4f * S && d <= 0.47f * S) return true;
            // The hook: most of a small ring above, a stem below it, and the dot.
            const Polar hook = PolarAbout(x, y, cx, 0.6f * S);
            if (hook.distance >= 0.09f * S && hook.distance <= 0.16f * S &&
                (hook.angle > -1.2f || hook.angle < -2.6f))
                return true;
            if (std::abs(x - cx) <= 0.035f * S && y >= 0.38f * S && y <= 0.5f * S) return true;
            const float ddx = x - cx, ddy = y - 0.28f * S;
            return ddx * ddx + ddy * ddy <= 0.05f * S * 0.05f * S;
        });
    });
}

std::shared_ptr<engine::Sprite> IconMenu(int size) {
    return Cached("menu", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            // Four tiles: the level screen's grid.
            const float r = 0.05f * S;
            for (float ox : {0.2f, 0.54f})
                for (float oy : {0.2f, 0.54f})
                    if (InRoundedRect(x, y, ox * S, oy * S, (ox + 0.26f) * S, (oy + 0.26f) * S, r))
                        return true;
            return false;
        });
    });
}

std::shared_ptr<engine::Sprite> IconJoystick(int size) {
    return Cached("joystick", size, 0, 0, 0, [=] {
        const float S = static_cast<float>(size);
        return Raster(size, size, [=](float x, float y) {
            // A base, a stick and a ball on top.
            const float u = x / S, v = y / S;
            if (InRoundedRect(u, v, 0.18f, 0.14f, 0.82f, 0.32f, 0.08f)) return true;
            if (SegmentDistance(u, v, {0.5f, 0.3f}, {0.5f, 0.62f}) <= 0.05f) return true;
            const float du = u - 0.5f, dv = v - 0.7f;
            return du * du + dv * dv <= 0.15f * 0.15f;
        });
    });
}

}  // namespace MenuArt
