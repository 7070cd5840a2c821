// Pixel loops of the surface painter. Channels go two at a time through 32-bit integers
// (0x00RR00BB and 0x00AA00GG in an ARGB layout), each half holding up to 255 × 255.
#include "engine/render/SurfacePainter.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint32_t kPair = 0x00FF00FF;

// Each 16-bit half of `x` (0..255 × 255) divided by 255, rounded.
inline std::uint32_t Div255Pair(std::uint32_t x) {
    x += 0x00800080;
    return ((x + ((x >> 8) & kPair)) >> 8) & kPair;
}
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// `p` with every channel multiplied by a / 255.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t a) {
    return Div255Pair((p & kPair) * a) | (Div255Pair(((p >> 8) & kPair) * a) << 8);
}

int Shift(std::uint32_t mask) {
    for (int s = 0; s < 32; s += 8)
        if (mask == (0xFFu << s)) return s;
    return -1;
}

SDL_Rect Clip(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

// The layout with an alpha byte that matches a target's colour bytes.
std::uint32_t PictureFormat(const SDL_PixelFormat* f) {
    if (f->Amask) return f->format;
    switch (f->format) {
        case SDL_PIXELFORMAT_XRGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_XBGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBX8888:
            return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRX8888:
            return SDL_PIXELFORMAT_BGRA8888;
        default:
            return 0;
    }
}

}  // namespace

bool SurfacePainter::Supports(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = surface->format;
    if (Shift(f->Rmask) < 0 || Shift(f->Gmask) < 0 || Shift(f->Bmask) < 0) return false;
    if (f->Amask && Shift(f->Amask) < 0) return false;
    return PictureFormat(f) != 0;
}

SurfacePainter::SurfacePainter(SDL_Surface* surface)
    : surface_(surface), pictureFormat_(PictureFormat(surface->format)) {
    SDL_PixelFormat* f = SDL_AllocFormat(pictureFormat_);
    if (f) {
        as_ = Shift(f->Amask);
        SDL_FreeFormat(f);
    }
}

void SurfacePainter::Premultiply(SDL_Surface* picture, std::uint8_t r, std::uint8_t g,
                                 std::uint8_t b) {
    const SDL_PixelFormat* f = picture->format;
    const int rs = Shift(f->Rmask), gs = Shift(f->Gmask), bs = Shift(f->Bmask),
              as = Shift(f->Amask);
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                     y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            const std::uint32_t p = row[x], a = (p >> as) & 255;
            auto c = [&](int s, std::uint32_t t) {
                return Div255(Div255(((p >> s) & 255) * t) * a);
            };
            row[x] = (c(rs, r) << rs) | (c(gs, g) << gs) | (c(bs, b) << bs) | (a << as);
        }
    }
}

void SurfacePainter::Fill(const SDL_Rect& rect, const SDL_Rect& clip, std::uint8_t r,
                          std::uint8_t g, std::uint8_t b, std::uint8_t a, bool blend) {
    const SDL_Rect area = Clip(Clip(rect, clip), SDL_Rect{0, 0, surface_->w, surface_->h});
    if (area.w <= 0 || area.h <= 0) return;
    const SDL_PixelFormat* f = surface_->format;
    const std::uint32_t colour = (std::uint32_t{r} << Shift(f->Rmask)) |
                                 (std::uint32_t{g} << Shift(f->Gmask)) |
                                 (std::uint32_t{b} << Shift(f->Bmask));
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    if (!blend || a == 255) {
        const std::uint32_t px = colour | (std::uint32_t{a} << as_);
        for (int y = area.y; y < area.y + area.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + y * surface_->pitch) + area.x;
            std::fill(row, row + area.w, px);
        }
        return;
    }
    if (a == 0) return;
    // The colour with a full alpha byte, premultiplied: the alpha byte then follows the rule
    // alpha = a + dst alpha × (1 − a) like the colour bytes.
    const std::uint32_t src = Scale(colour | (0xFFu << as_), a);
    const std::uint32_t ia = 255u - a;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + y * surface_->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) row[x] = src + Scale(row[x], ia);
    }
}

void SurfacePainter::Copy(const SDL_Surface* picture, const SDL_Rect& dst, const SDL_Rect& clip,
                          std::uint8_t alpha) {
    if (!picture || alpha == 0) return;
    const SDL_Rect placed{dst.x, dst.y, std::min(dst.w, picture->w), std::min(dst.h, picture->h)};
    const SDL_Rect area = Clip(Clip(placed, clip), SDL_Rect{0, 0, surface_->w, surface_->h});
    if (area.w <= 0 || area.h <= 0) return;
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    const auto* src = static_cast<const std::uint8_t*>(picture->pixels);
    const int as = as_;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + y * surface_->pitch) + area.x;
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(src + (y - dst.y) * picture->pitch) +
            (area.x - dst.x);
        if (alpha == 255) {
            for (int x = 0; x < area.w; ++x) {
                const std::uint32_t s = in[x], sa = (s >> as) & 255;
                row[x] = sa == 255 ? s : sa == 0 ? row[x] : s + Scale(row[x], 255 - sa);
            }
        } else {
            for (int x = 0; x < area.w; ++x) {
                const std::uint32_t s = Scale(in[x], alpha), sa = (s >> as) & 255;
                row[x] = s + Scale(row[x], 255 - sa);
            }
        }
    }
}

}  // namespace engine
