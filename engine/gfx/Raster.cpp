// Coverage rasterising: point tests sampled 4 x 4 per pixel, or spans a scanline at a time for
// the shapes whose rows can be solved directly.
#include "engine/gfx/Raster.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine::raster {

namespace {

// Turns shapes into white textures by counting how many of a pixel's 16 sample points lie inside.
// Two paths fill the same kind of hit list: Coverage puts a point test to the samples, while
// Spans, RoundedRect, RoundedOutline and Disc work out where each sample row enters and leaves the
// shape and count along it. Both end in FromHits, which maps the counts to alpha through a table
// and publishes the texture. Hit lists hold one byte per pixel, row by row from the bottom.
constexpr int SS = 4;

// The alpha byte of a pixel with `hits` of its 16 samples inside.
std::array<std::uint8_t, SS * SS + 1> AlphaBytes(float opacity) {
    std::array<std::uint8_t, SS * SS + 1> bytes{};
    for (int h = 0; h <= SS * SS; ++h) {
        // With opacity 1, 8 hits give 0.5, which is 127.5 as a byte and rounds to 128. The clamp
        // keeps an opacity outside 0..1 within the byte's range.
        const float a = std::clamp(opacity * static_cast<float>(h) / (SS * SS), 0.f, 1.f);
        bytes[static_cast<std::size_t>(h)] = static_cast<std::uint8_t>(std::lround(a * 255.f));
    }
    return bytes;
}

// Samples sit in the middle of each quarter pixel, at 0.125, 0.375, 0.625 and 0.875 past i, so
// none falls on a pixel edge.
float Sample(int i, int s) {
    return static_cast<float>(i) + (static_cast<float>(s) + 0.5f) / SS;
}

// A white texture from per-pixel hit counts, bottom row first.
std::shared_ptr<Texture> FromHits(int w, int h, const std::vector<std::uint8_t>& hits,
                                  float opacity) {
    const auto bytes = AlphaBytes(opacity);
    // Starting at 255 makes the colour white already; the loop then writes just the alpha byte.
    std::vector<std::uint8_t> rgba(hits.size() * 4, 255);
    std::uint8_t* out = rgba.data();
    for (const std::uint8_t* in = hits.data(), *end = in + hits.size(); in != end; ++in, out += 4)
        out[3] = bytes[*in];
    auto texture = Texture::Create(w, h);
    // The list is taken only at exactly width x height x 4 bytes, so hits must hold one count per
    // pixel of the texture.
    texture->SetPixelBytes(std::move(rgba));
    texture->Apply();
    return texture;
}

// Adds `sign` for each sample point of one sample row that lies in [a, b].
void CountSpan(std::uint8_t* row, int w, float a, float b, int sign) {
    // The negated test also turns away a NaN bound, not just an empty span.
    if (!(a <= b)) return;
    // For a = 1.2 and b = 2.5, pixel 1 gets 3 (1.375, 1.625, 1.875) and pixel 2 gets 2 (2.125,
    // 2.375). The clamps let a span reach past the picture's sides.
    const int first = std::max(0, static_cast<int>(std::floor(a)));
    const int last = std::min(w - 1, static_cast<int>(std::floor(b)));
    for (int x = first; x <= last; ++x) {
        int n = 0;
        // If the first and last samples are in, so are the two between.
        if (Sample(x, 0) >= a && Sample(x, SS - 1) <= b) {
            n = SS;
        } else {
            for (int sx = 0; sx < SS; ++sx) {
                const float px = Sample(x, sx);
                n += px >= a && px <= b ? 1 : 0;
            }
        }
        // Four sample rows add at most 4 each, so a count stays within 16. A negative sign must
        // only take away samples added before, or the byte would wrap.
        row[x] = static_cast<std::uint8_t>(row[x] + sign * n);
    }
}

// Per-pixel counts of the sample points inside span(y) of each sample row.
template <typename SpanOf>
std::vector<std::uint8_t> SpanHits(int w, int h, const SpanOf& span) {
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int sy = 0; sy < SS; ++sy) {
            const Span s = span(Sample(y, sy));
            CountSpan(hits.data() + static_cast<std::size_t>(y) * w, w, s.a, s.b, 1);
        }
    return hits;
}

// The row at height y of the rectangle x0..x1, y0..y1 with corners of radius r.
Span RoundedRectRow(float y, float x0, float y0, float x1, float y1, float r) {
    if (y < y0 || y > y1) return {1, 0};
    // How far y reaches into the band of the corner arcs; 0 on the straight part between them.
    const float dy = std::max({y0 + r - y, 0.f, y - (y1 - r)});
    if (dy * dy > r * r) return {1, 0};
    // With r = 10 and y 2 above y0, dy is 8 and half is 6, so the row runs from x0 + 4 to x1 - 4.
    const float half = std::sqrt(r * r - dy * dy);
    return {std::max(x0, x0 + r - half), std::min(x1, x1 - r + half)};
}

}  // namespace

std::shared_ptr<Texture> Spans(int w, int h, const std::function<Span(float y)>& span) {
    return FromHits(w, h, SpanHits(w, h, span), 1);
}

std::shared_ptr<Texture> Coverage(int w, int h, const Shape& inside, Sampling sampling,
                                  float opacity) {
    w = std::max(1, w);
    h = std::max(1, h);
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            std::uint8_t& out = hits[static_cast<std::size_t>(y) * w + x];
            if (sampling == Sampling::EdgesOnly) {
                const bool c = inside(fx + 0.5f, fy + 0.5f);
                // A flat pixel costs 5 tests instead of 16, while one on an edge may cost 21.
                if (inside(fx, fy) == c && inside(fx + 1, fy) == c && inside(fx, fy + 1) == c &&
                    inside(fx + 1, fy + 1) == c) {
                    out = c ? SS * SS : 0;
                    continue;
                }
            }
            int n = 0;
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx) n += inside(Sample(x, sx), Sample(y, sy)) ? 1 : 0;
            out = static_cast<std::uint8_t>(n);
        }
    return FromHits(w, h, hits, opacity);
}

std::shared_ptr<Texture> UnitCoverage(int size, const Shape& inside, Sampling sampling,
                                      float opacity) {
    // Raised to 1 just as Coverage raises the size, so the division never meets a zero.
    const float s = static_cast<float>(std::max(1, size));
    return Coverage(
        size, size, [&](float x, float y) { return inside(x / s, y / s); }, sampling, opacity);
}

std::shared_ptr<Texture> RoundedRect(int w, int h, float r) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    return Spans(w, h, [=](float y) { return RoundedRectRow(y, 0, 0, W, H, r); });
}

std::shared_ptr<Texture> RoundedOutline(int w, int h, float r, float stroke) {
    w = std::max(1, w);
    h = std::max(1, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h), s = stroke;
    const float inner = std::max(0.f, r - s);
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int sy = 0; sy < SS; ++sy) {
            const float py = Sample(y, sy);
            const Span out = RoundedRectRow(py, 0, 0, W, H, r);
            if (!(out.a <= out.b)) continue;
            std::uint8_t* row = hits.data() + static_cast<std::size_t>(y) * w;
            CountSpan(row, w, out.a, out.b, 1);
            // Take away what the hole covers of this row.
            const Span hole = RoundedRectRow(py, s, s, W - s, H - s, inner);
            // The hole is clipped to the outer row so that nothing uncounted is subtracted. A row
            // that misses the hole comes back as {1, 0}, stays empty after clipping and takes
            // nothing away.
            CountSpan(row, w, std::max(hole.a, out.a), std::min(hole.b, out.b), -1);
        }
    return FromHits(w, h, hits, 1);
}

std::shared_ptr<Texture> Disc(int size, float radius) {
    const float c = static_cast<float>(size) / 2;
    return Spans(size, size, [=](float y) -> Span {
        const float dy = y - c;
        if (dy * dy > radius * radius) return {1, 0};
        // Half the chord at this height: radius 5 and dy 3 give 4, so the row is c - 4 to c + 4.
        const float half = std::sqrt(radius * radius - dy * dy);
        return {c - half, c + half};
    });
}

}  // namespace engine::raster
