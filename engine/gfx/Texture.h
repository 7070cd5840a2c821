// An RGBA8 picture made in code; backends upload it again whenever its version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// Pixel (x, y) has y = 0 on the bottom row, as in the interface's y-up space.
class Texture {
public:
    // A width × height texture filled with `fill`; sizes below 1 become 1.
    Texture(int width, int height, Color fill = Color::Clear());
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);

    // Reads one pixel; coordinates outside are clamped to the edge, as a phone engine does.
    Color GetPixel(int x, int y) const;
    // Writes one pixel into the staging copy; outside coordinates are ignored. Seen after Apply().
    void SetPixel(int x, int y, Color c);
    // Writes all pixels, row by row from the bottom; a list of the wrong length is ignored.
    // Returns whether it was taken.
    bool SetPixels(const std::vector<Color>& colors);
    // Writes all pixels as R, G, B, A bytes, row by row from the bottom; a list of the wrong
    // length is ignored. Returns whether it was taken.
    bool SetPixelBytes(std::vector<std::uint8_t> rgba);
    // Publishes the staged pixels: bumps version() so that backends upload them.
    void Apply();

    // Published pixels, 4 bytes (R, G, B, A) per pixel, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return published_; }
    // Published pixels with the top row first, as most renderers upload them.
    std::vector<std::uint8_t> TopDownPixels() const;
    // Changes on every Apply() and filter change; a backend keeps the version it uploaded.
    std::uint64_t version() const { return version_; }
    // Bytes of pixels held: one copy, plus the staging copy while writes wait for Apply().
    std::size_t heldBytes() const { return published_.capacity() + staged_.capacity(); }

private:
    std::size_t ByteCount() const;
    // The staging copy, made from the published pixels at the first write after an Apply.
    std::vector<std::uint8_t>& Staged();

    int width_;
    int height_;
    FilterMode filter_ = FilterMode::Bilinear;
    std::vector<std::uint8_t> staged_;  // empty: no write since the last Apply
    std::vector<std::uint8_t> published_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
