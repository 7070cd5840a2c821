// Pixel loops of the surface painter. Channels go two at a time through 32-bit integers
// (0x00RR00BB and 0x00AA00GG in an ARGB layout), each half holding up to 255 × 255. The blends
// run four pixels at a time on 16-byte vectors (the compiler's generic vectors: SSE2, NEON or
// WebAssembly SIMD, plain integers elsewhere): each 16-bit lane is one such half, so a lane
// multiply and shift do exactly what the scalar pair arithmetic does, and a row gives the same
// bytes whichever loop paints which pixel.
#include "engine/render/SurfacePainter.h"

#include <algorithm>
#include <cstring>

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

// Four pixels, and the same four as eight 16-bit halves.
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
typedef std::uint16_t Halves8 __attribute__((vector_size(16)));

// The same 16 bytes as another vector type (what std::bit_cast does; the web build's standard
// library predates it). The copy compiles to nothing.
template <typename To, typename From>
inline To Bits(From v) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

inline Pixels4 Load4(const std::uint32_t* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store4(std::uint32_t* p, Pixels4 v) {
    std::memcpy(p, &v, sizeof v);
}
// Div255Pair on every pixel.
inline Pixels4 Div255Pair4(Pixels4 x) {
    Halves8 h = Bits<Halves8>(x) + static_cast<std::uint16_t>(128);
    h = (h + (h >> 8)) >> 8;
    return Bits<Pixels4>(h);
}
// Each channel of every pixel multiplied by its own factor / 255: `even` holds the factors of
// bytes 0 and 2 in their halves, `odd` those of bytes 1 and 3.
inline Pixels4 ScalePerChannel4(Pixels4 p, Pixels4 even, Pixels4 odd) {
    Pixels4 lo = p & kPair, hi = (p >> 8) & kPair;
    const Halves8 l = Bits<Halves8>(lo) * Bits<Halves8>(even);
    const Halves8 h = Bits<Halves8>(hi) * Bits<Halves8>(odd);
    return Div255Pair4(Bits<Pixels4>(l)) | (Div255Pair4(Bits<Pixels4>(h)) << 8);
}
// Scale on every pixel; `a` holds each pixel's factor in both of its halves (a | a << 16).
inline Pixels4 Scale4(Pixels4 p, Pixels4 a) {
    return ScalePerChannel4(p, a, a);
}
// A premultiplied pixel `s` over `d`: s + d × (1 − alpha of s).
inline Pixels4 Over4(Pixels4 s, Pixels4 d, int as) {
    const Pixels4 ia = static_cast<std::uint32_t>(255) - ((s >> as) & 255u);
    return s + Scale4(d, ia | (ia << 16));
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
    // Each channel's factor in its 16-bit half: the even bytes' halves, then the odd bytes'.
    // The alpha byte's factor is 255, which leaves it as it is.
    std::uint32_t tint = (std::uint32_t{r} << rs) | (std::uint32_t{g} << gs) |
                         (std::uint32_t{b} << bs) | (0xFFu << as);
    const Pixels4 tintEven = Pixels4{} + (tint & kPair),
                  tintOdd = Pixels4{} + ((tint >> 8) & kPair);
    const std::uint32_t alphaByte = 0xFFu << as;
    const Pixels4 keepEven = Pixels4{} + (alphaByte & kPair),
                  keepOdd = Pixels4{} + ((alphaByte >> 8) & kPair);
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                     y * picture->pitch);
        int x = 0;
        for (; x + 4 <= picture->w; x += 4) {
            const Pixels4 p = Load4(row + x);
            const Pixels4 a = (p >> as) & 255u, aa = a | (a << 16);
            const Pixels4 tinted = ScalePerChannel4(p, tintEven, tintOdd);
            Store4(row + x, ScalePerChannel4(tinted, aa | keepEven, aa | keepOdd));
        }
        for (; x < picture->w; ++x) {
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
        // An opaque fill is mostly the first to touch a repainted area, whose rows lie a page
        // or more apart, out of reach of the processor's own prefetching: the rows a few
        // ahead are asked for while this one is filled.
        constexpr int kAhead = 4;
        for (int y = area.y; y < area.y + area.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + y * surface_->pitch) + area.x;
            if (y + kAhead < area.y + area.h) {
                const auto* next = reinterpret_cast<const char*>(row) + kAhead * surface_->pitch;
                for (int b = 0; b < area.w * 4; b += 64) __builtin_prefetch(next + b, 1, 3);
            }
            std::fill(row, row + area.w, px);
        }
        return;
    }
    if (a == 0) return;
    // The colour with a full alpha byte, premultiplied: the alpha byte then follows the rule
    // alpha = a + dst alpha × (1 − a) like the colour bytes.
    const std::uint32_t src = Scale(colour | (0xFFu << as_), a);
    const std::uint32_t ia = 255u - a;
    const Pixels4 src4 = Pixels4{} + src, ia4 = Pixels4{} + (ia | (ia << 16));
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + y * surface_->pitch) + area.x;
        int x = 0;
        for (; x + 4 <= area.w; x += 4) Store4(row + x, src4 + Scale4(Load4(row + x), ia4));
        for (; x < area.w; ++x) row[x] = src + Scale(row[x], ia);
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
        int x = 0;
        if (alpha == 255) {
            // Runs of opaque or clear pixels (most of a cell picture, most around a glyph)
            // are copied or skipped four at a time.
            const std::uint32_t opaque = 0xFFu << as;
            for (; x + 4 <= area.w; x += 4) {
                const std::uint32_t* s = in + x;
                if ((s[0] & s[1] & s[2] & s[3] & opaque) == opaque) {
                    std::memcpy(row + x, s, 16);
                } else if ((s[0] | s[1] | s[2] | s[3]) != 0) {
                    Store4(row + x, Over4(Load4(s), Load4(row + x), as));
                }
            }
            for (; x < area.w; ++x) {
                const std::uint32_t s = in[x], sa = (s >> as) & 255;
                row[x] = sa == 255 ? s : sa == 0 ? row[x] : s + Scale(row[x], 255 - sa);
            }
        } else {
            const Pixels4 alpha4 = Pixels4{} + (alpha | (std::uint32_t{alpha} << 16));
            for (; x + 4 <= area.w; x += 4)
                Store4(row + x, Over4(Scale4(Load4(in + x), alpha4), Load4(row + x), as));
            for (; x < area.w; ++x) {
                const std::uint32_t s = Scale(in[x], alpha), sa = (s >> as) & 255;
                row[x] = s + Scale(row[x], 255 - sa);
            }
        }
    }
}

}  // namespace engine
