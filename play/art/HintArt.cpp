// The hint button's pictures: shapes as point tests on 0..1 squares.
#include "play/art/HintArt.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Raster.h"
#include "engine/gfx/Sprite.h"

namespace HintArt {

namespace {

std::shared_ptr<engine::Sprite> Raster(int size, const engine::raster::Shape& inside) {
    return engine::Sprite::Create(engine::raster::UnitCoverage(size, inside));
}

using engine::raster::InBox;

bool InCircle(float u, float v, float cx, float cy, float r) {
    return engine::raster::InDisc(u, v, {cx, cy}, r);
}

}  // namespace

std::shared_ptr<engine::Sprite> Lamp() {
    static auto sprite = Raster(96, [](float u, float v) {
        // The bulb, narrowing into a neck, then two base rings with a gap and the tip.
        const bool bulb = InCircle(u, v, 0.5f, 0.62f, 0.30f);
        const bool neck = InBox(u, v, 0.36f, 0.34f, 0.64f, 0.46f) &&
                          std::abs(u - 0.5f) <= 0.14f + (v - 0.34f) * 0.9f;
        const bool ring1 = InBox(u, v, 0.35f, 0.25f, 0.65f, 0.31f);
        const bool ring2 = InBox(u, v, 0.37f, 0.16f, 0.63f, 0.22f);
        const bool tip = InBox(u, v, 0.43f, 0.08f, 0.57f, 0.14f);
        return bulb || neck || ring1 || ring2 || tip;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Video() {
    static auto sprite = Raster(96, [](float u, float v) {
        const bool body = engine::raster::InRoundedRect(u, v, 0.10f, 0.26f, 0.66f, 0.74f, 0.08f);
        // The lens: a cone widening to the right.
        const bool lens = u >= 0.66f && u <= 0.92f && std::abs(v - 0.5f) <= 0.08f + (u - 0.66f);
        return body || (lens && std::abs(v - 0.5f) <= 0.24f);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Badge() {
    static auto sprite = Raster(64, [](float u, float v) { return InCircle(u, v, 0.5f, 0.5f, 0.49f); });
    return sprite;
}

}  // namespace HintArt
