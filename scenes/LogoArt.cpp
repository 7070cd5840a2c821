// Logo shapes as point tests, rasterised with 4 x 4 supersampling.
#include "scenes/LogoArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "engine/gfx/Raster.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace LogoArt {

namespace {

// dx and dy measure how far the point lies past the nearest corner centre, and are 0 between the
// centres, so only the corner squares are cut by the circle. On the tile (radius 220), point (10,
// 10) gives dx = dy = 210, and 88200 > 48400 puts it outside. Points on the border count as
// inside.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float dx = std::max({x0 + r - x, 0.f, x - (x1 - r)});
    const float dy = std::max({y0 + r - y, 0.f, y - (y1 - r)});
    return dx * dx + dy * dy <= r * r;
}

bool InDisc(float x, float y, engine::Vector2 c, float r) {
    const float dx = x - c.x, dy = y - c.y;
    return dx * dx + dy * dy <= r * r;
}

// Left edge of mouth cell k, with the row centred on the tile: 5 * 84 + 4 * 18 = 492 leaves 266 on
// either side, so cell 0 starts at 266 and cell 4 at 674, ending at 758.
float CellX(int k) {
    const float row = 5 * CELL + 4 * CELL_GAP;
    return (TILE - row) / 2 + k * (CELL + CELL_GAP);
}

// The icon's colour at a point of the tile, alpha 0 outside it.
engine::Color IconAt(float x, float y) {
    if (!InRoundedRect(x, y, 0, 0, TILE, TILE, TILE_RADIUS)) return {0, 0, 0, 0};
    for (engine::Vector2 eye : {EYE_LEFT, EYE_RIGHT}) {
        // The pupil lies wholly within the eye's disc, so it must be tested first; the other way
        // round the eye would hide it.
        if (InDisc(x, y, eye + PUPIL_OFFSET, PUPIL_RADIUS)) return PUPIL;
        if (InDisc(x, y, eye, EYE_RADIUS)) return EYE;
    }
    for (int k = 0; k < 5; ++k) {
        const float x0 = CellX(k);
        // The gaps keep the cells apart, so at most one can match. The corner radius 14 is
        // repeated in IconSvg and has to change with it.
        if (InRoundedRect(x, y, x0, MOUTH_Y - CELL / 2, x0 + CELL, MOUTH_Y + CELL / 2, 14))
            return MOUTH[k] == '1' ? CELL_ON : CELL_OFF;
    }
    return FACE;
}

}  // namespace

// Each eye's lid is drawn on the first request and kept for the life of the program, so later
// calls share the same sprite.
std::shared_ptr<engine::Sprite> Lid(bool leftEye) {
    static std::shared_ptr<engine::Sprite> lids[2];
    auto& lid = lids[leftEye ? 0 : 1];
    if (lid) return lid;
    // The lid covers the eye above a line that falls toward the face's middle: in -1..1 across
    // the eye, v >= 0.05 - 0.45 u (u mirrored for the right eye), inside the unit disc.
    constexpr int N = 256;
    constexpr float H = N / 2.0f;
    auto texture = engine::raster::Spans(N, N, [leftEye](float py) -> engine::raster::Span {
        const float v = py / H - 1;
        // A start beyond the end marks an empty row. The test also keeps the square root below
        // from going negative.
        if (v * v > 1) return {1, 0};
        const float half = std::sqrt(1 - v * v);
        // At v = 0.5 the edge is -1, so the lid spans the disc's full width; at v = -0.4 it is 1,
        // past the rim, and the row comes out empty.
        const float edge = (0.05f - v) / 0.45f;  // u on the lid's line
        const float lo = leftEye ? std::max(-half, edge) : -half;
        const float hi = leftEye ? half : std::min(half, -edge);
        return {(lo + 1) * H, (hi + 1) * H};
    });
    lid = engine::Sprite::Create(texture);
    return lid;
}

std::vector<std::uint8_t> IconRgba(int size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
    constexpr int SS = 4;
    const float scale = TILE / static_cast<float>(size);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SS; ++sy)
                for (int sx = 0; sx < SS; ++sx) {
                    const float x = (col + (sx + 0.5f) / SS) * scale;
                    // Rows run from the top but the tile's y runs upward, hence the flip: at size
                    // 512 the first sample of row 0 has y = 1023.75.
                    const float y = TILE - (row + (sy + 0.5f) / SS) * scale;
                    const engine::Color c = IconAt(x, y);
                    // Weighting by alpha keeps the black of samples outside the tile from
                    // darkening its rim.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const std::size_t i = (static_cast<std::size_t>(row) * size + col) * 4;
            const auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            };
            // Dividing by the summed alpha restores the straight colour: with 4 of 16 samples
            // inside, the face colour stays whole and alpha becomes 64. A pixel with no sample
            // inside would divide by zero, so it gets 0.
            out[i] = byte(a > 0 ? r / a : 0);
            out[i + 1] = byte(a > 0 ? g / a : 0);
            out[i + 2] = byte(a > 0 ? b / a : 0);
            out[i + 3] = byte(a / (SS * SS));
        }
    return out;
}

std::string IconSvg() {
    const auto hex = [](engine::Color c) {
        // Alpha is dropped, which loses nothing while all the logo's colours are opaque.
        return fmt::format("#{:02X}{:02X}{:02X}", std::lround(c.r * 255), std::lround(c.g * 255),
                           std::lround(c.b * 255));
    };
    // SVG's y axis points down.
    const auto Y = [](float y) { return TILE - y; };
    std::string s = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" "
        "viewBox=\"0 0 {0} {0}\">\n"
        "  <rect width=\"{0}\" height=\"{0}\" rx=\"{1}\" fill=\"{2}\"/>\n",
        TILE, TILE_RADIUS, hex(FACE));
    // SVG paints in document order, so the eye is written before its pupil, the reverse of the
    // test order in IconAt.
    for (engine::Vector2 eye : {EYE_LEFT, EYE_RIGHT}) {
        s += fmt::format("  <circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>\n", eye.x, Y(eye.y),
                         EYE_RADIUS, hex(EYE));
        s += fmt::format("  <circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>\n",
                         eye.x + PUPIL_OFFSET.x, Y(eye.y + PUPIL_OFFSET.y), PUPIL_RADIUS,
                         hex(PUPIL));
    }
    // A rect is placed by its upper edge, so the cell's top, 300 + 42, is what gets flipped: y =
    // 682.
    for (int k = 0; k < 5; ++k)
        s += fmt::format(
            "  <rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"14\" fill=\"{}\"/>\n",
            CellX(k), Y(MOUTH_Y + CELL / 2), CELL, CELL, hex(MOUTH[k] == '1' ? CELL_ON : CELL_OFF));
    s += "</svg>\n";
    return s;
}

}  // namespace LogoArt
