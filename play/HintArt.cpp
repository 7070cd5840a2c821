// The hint button's pictures, rasterised with 4 x 4 supersampling.
#include "play/HintArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace HintArt {

namespace {

// Tests 16 evenly spaced points in each pixel and uses the share that falls inside the shape as
// the alpha of a white pixel, so 4 hits give 0.25. inside gets coordinates in 0..1, and the shapes
// below treat v = 0 as the bottom.
std::shared_ptr<engine::Sprite> Raster(int size, const std::function<bool(float, float)>& inside) {
    auto texture = engine::Texture::Create(size, size);
    constexpr int SS = 4;
    std::vector<engine::Color> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx)
                    hits += inside((x + (sx + 0.5f) / SS) / size, (y + (sy + 0.5f) / SS) / size);
            pixels[static_cast<std::size_t>(y) * size + x] =
                engine::Color{1, 1, 1, static_cast<float>(hits) / (SS * SS)};
        }
    texture->SetPixels(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture);
}

bool InCircle(float u, float v, float cx, float cy, float r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

bool InBox(float u, float v, float x0, float y0, float x1, float y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

}  // namespace

std::shared_ptr<engine::Sprite> Lamp() {
    static auto sprite = Raster(96, [](float u, float v) {
        // The bulb, narrowing into a neck, then two base rings with a gap and the tip.
        const bool bulb = InCircle(u, v, 0.5f, 0.62f, 0.30f);
        const bool neck = InBox(u, v, 0.36f, 0.34f, 0.64f, 0.46f) &&
                          std::abs(u - 0.5f) <= 0.14f + (v - 0.34f) * 0.9f;
        // The rings end at v = 0.22 and start again at 0.25, a gap of about 3 pixels in a 96-pixel
        // picture; a much smaller one would blur shut.
        const bool ring1 = InBox(u, v, 0.35f, 0.25f, 0.65f, 0.31f);
        const bool ring2 = InBox(u, v, 0.37f, 0.16f, 0.63f, 0.22f);
        const bool tip = InBox(u, v, 0.43f, 0.08f, 0.57f, 0.14f);
        return bulb || neck || ring1 || ring2 || tip;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Video() {
    static auto sprite = Raster(96, [](float u, float v) {
        const float r = 0.08f;
        // dx and dy measure how far the point lies outside the box shrunk by r, and are 0 within
        // it. At (0.11, 0.27) both are 0.07, and 0.0098 exceeds r * r = 0.0064, so the corner is
        // cut off.
        const float dx = std::max({0.10f + r - u, 0.f, u - (0.66f - r)});
        const float dy = std::max({0.26f + r - v, 0.f, v - (0.74f - r)});
        const bool body = dx * dx + dy * dy <= r * r && InBox(u, v, 0.10f, 0.26f, 0.66f, 0.74f);
        // The lens: a cone widening to the right.
        const bool lens = u >= 0.66f && u <= 0.92f && std::abs(v - 0.5f) <= 0.08f + (u - 0.66f);
        // The cone's half-height grows from 0.08 at u = 0.66 to the 0.24 limit at u = 0.82, then
        // stays level up to 0.92.
        return body || (lens && std::abs(v - 0.5f) <= 0.24f);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Badge() {
    // Radius 0.49 rather than 0.5 leaves about 0.6 of a pixel free at each side.
    static auto sprite = Raster(64, [](float u, float v) { return InCircle(u, v, 0.5f, 0.5f, 0.49f); });
    return sprite;
}

}  // namespace HintArt
