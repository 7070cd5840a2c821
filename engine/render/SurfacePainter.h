// Paints straight into a 32-bit SDL surface: opaque and blended fills and 1:1 copies of
// premultiplied pictures. SDL's software renderer takes a generic per-pixel path for tinted
// copies and blended fills (tens of nanoseconds a pixel); these loops blend two channels per
// multiply and take a few nanoseconds.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

class SurfacePainter {
public:
    // Whether `surface` has 4 bytes a pixel, one byte a channel, and a byte for alpha or none.
    static bool Supports(const SDL_Surface* surface);
    explicit SurfacePainter(SDL_Surface* surface);

    // The layout pictures must have for Copy: the target's, with alpha in its free byte.
    std::uint32_t pictureFormat() const { return pictureFormat_; }
    // Makes `picture` (in pictureFormat()) ready for Copy: each colour channel multiplied by the
    // tint and by the pixel's alpha.
    static void Premultiply(SDL_Surface* picture, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    // Fills `rect` ∩ `clip` with (r, g, b, a): replaced when `blend` is false or a is 255,
    // blended over what is there otherwise (rgb = src × a + dst × (1 − a), alpha likewise).
    void Fill(const SDL_Rect& rect, const SDL_Rect& clip, std::uint8_t r, std::uint8_t g,
              std::uint8_t b, std::uint8_t a, bool blend);
    // Blends a premultiplied `picture` at `dst` (its own size from its top-left corner), its
    // alpha multiplied by `alpha`, within `clip`.
    void Copy(const SDL_Surface* picture, const SDL_Rect& dst, const SDL_Rect& clip,
              std::uint8_t alpha);

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

private:
    SDL_Surface* surface_;
    std::uint32_t pictureFormat_ = 0;
    int as_ = 24;  // the alpha byte's shift in pictures (and in the target when it has alpha)
};

}  // namespace engine
