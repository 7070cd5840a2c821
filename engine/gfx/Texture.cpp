// RGBA8 textures: the published pixels that backends read, and a staging copy for writes that
// exists only between a write and the next Apply, so a picture that never changes is held once.
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {
// Clamps before scaling, so out-of-range channels saturate instead of wrapping in the cast; halves
// round up, so 0.5 gives 127.5 and is stored as 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    const std::uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    published_.resize(ByteCount());
    // resize has already zeroed the bytes, so a fill that rounds to four zero bytes needs no pass.
    if (texel[0] != 0 || texel[1] != 0 || texel[2] != 0 || texel[3] != 0)
        for (std::uint8_t *p = published_.data(), *end = p + published_.size(); p != end; p += 4)
            std::copy_n(texel, 4, p);
}

std::size_t Texture::ByteCount() const {
    // The cast comes first so that the whole product is computed in size_t rather than int.
    return static_cast<std::size_t>(width_) * height_ * 4;
}

std::vector<std::uint8_t>& Texture::Staged() {
    // Copies the whole picture, so pixels not written before Apply keep their published values.
    // Empty can stand for "nothing staged" because a texture holds at least one pixel, 4 bytes.
    if (staged_.empty()) staged_ = published_;
    return staged_;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    return std::make_shared<Texture>(width, height, fill);
}

void Texture::SetFilterMode(FilterMode mode) {
    if (filter_ == mode) return;
    filter_ = mode;
    // Backends watch only the version, so a filter change has to bump it too; staged pixels stay
    // unpublished.
    ++version_;
    World::MarkVisualChange();
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    // Staged writes win, so a SetPixel can be read back here before Apply.
    const std::vector<std::uint8_t>& px = staged_.empty() ? published_ : staged_;
    return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    std::vector<std::uint8_t>& px = Staged();
    px[i] = ToByte(c.r);
    px[i + 1] = ToByte(c.g);
    px[i + 2] = ToByte(c.b);
    px[i + 3] = ToByte(c.a);
}

bool Texture::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<size_t>(width_) * height_) return false;
    // No copy of the published pixels is needed, unlike in Staged, since the loop overwrites every
    // byte. The length check comes first so that a rejected list leaves earlier staged writes
    // intact.
    staged_.resize(ByteCount());
    for (size_t p = 0; p < colors.size(); ++p) {
        staged_[p * 4] = ToByte(colors[p].r);
        staged_[p * 4 + 1] = ToByte(colors[p].g);
        staged_[p * 4 + 2] = ToByte(colors[p].b);
        staged_[p * 4 + 3] = ToByte(colors[p].a);
    }
    return true;
}

bool Texture::SetPixelBytes(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != ByteCount()) return false;
    staged_ = std::move(rgba);
    return true;
}

void Texture::Apply() {
    if (!staged_.empty()) {
        published_ = std::move(staged_);
        // A moved-from vector has no guaranteed contents; Staged and GetPixel rely on it being
        // empty here.
        staged_ = {};
    }
    // Bumped even when nothing was staged, so every Apply causes a fresh upload.
    ++version_;
    World::MarkVisualChange();
}

// Reads only published pixels, leaving out writes still waiting for Apply.
std::vector<std::uint8_t> Texture::TopDownPixels() const {
    std::vector<std::uint8_t> out(published_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // Rows swap ends while the pixels within each keep their order: at height 3, row 0 lands in
    // row 2 and row 1 stays.
    for (int y = 0; y < height_; ++y)
        std::copy_n(published_.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    return out;
}

}  // namespace engine
