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

constexpr int SS = 4;

// The alpha byte of a pixel with `hits` of its 16 samples inside.
std::array<std::uint8_t, SS * SS + 1> AlphaBytes(float opacity) {
    std::array<std::uint8_t, SS * SS + 1> bytes{};
    for (int h = 0; h <= SS * SS; ++h) {
        const float a = std::clamp(opacity * static_cast<float>(h) / (SS * SS), 0.f, 1.f);
        bytes[static_cast<std::size_t>(h)] = static_cast<std::uint8_t>(std::lround(a * 255.f));
    }
    return bytes;
}

float Sample(int i, int s) {
    return static_cast<float>(i) + (static_cast<float>(s) + 0.5f) / SS;
}

// A white texture from per-pixel hit counts, bottom row first.
std::shared_ptr<Texture> FromHits(int w, int h, const std::vector<std::uint8_t>& hits,
                                  float opacity) {
    const auto bytes = AlphaBytes(opacity);
    std::vector<std::uint8_t> rgba(hits.size() * 4, 255);
    std::uint8_t* out = rgba.data();
    for (const std::uint8_t* in = hits.data(), *end = in + hits.size(); in != end; ++in, out += 4)
        out[3] = bytes[*in];
    auto texture = Texture::Create(w, h);
    texture->SetPixelBytes(std::move(rgba));
    texture->Apply();
    return texture;
}

}  // namespace

std::shared_ptr<Texture> Spans(int w, int h, const std::function<Span(float y)>& span) {
    w = std::max(1, w);
    h = std::max(1, h);
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = hits.data() + static_cast<std::size_t>(y) * w;
        for (int sy = 0; sy < SS; ++sy) {
            const auto [a, b] = span(Sample(y, sy));
            if (!(a <= b)) continue;
            const int first = std::max(0, static_cast<int>(std::floor(a)));
            const int last = std::min(w - 1, static_cast<int>(std::floor(b)));
            for (int x = first; x <= last; ++x) {
                if (Sample(x, 0) >= a && Sample(x, SS - 1) <= b) {
                    row[x] = static_cast<std::uint8_t>(row[x] + SS);
                    continue;
                }
                for (int sx = 0; sx < SS; ++sx) {
                    const float px = Sample(x, sx);
                    if (px >= a && px <= b) ++row[x];
                }
            }
        }
    }
    return FromHits(w, h, hits, 1);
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

std::shared_ptr<Texture> RoundedRect(int w, int h, float r) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    return Spans(w, h, [=](float y) -> Span {
        if (y < 0 || y > H) return {1, 0};
        const float dy = std::max({r - y, 0.f, y - (H - r)});
        if (dy * dy > r * r) return {1, 0};
        const float half = std::sqrt(r * r - dy * dy);
        return {std::max(0.f, r - half), std::min(W, W - r + half)};
    });
}

std::shared_ptr<Texture> Disc(int size, float radius) {
    const float c = static_cast<float>(size) / 2;
    return Spans(size, size, [=](float y) -> Span {
        const float dy = y - c;
        if (dy * dy > radius * radius) return {1, 0};
        const float half = std::sqrt(radius * radius - dy * dy);
        return {c - half, c + half};
    });
}

}  // namespace engine::raster
