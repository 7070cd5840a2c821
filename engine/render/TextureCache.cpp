// Texture uploads with point or linear filtering, and text rendered once per string and style.
#include "engine/render/TextureCache.h"

#include <SDL_ttf.h>

#include "engine/core/Debug.h"
#include "engine/gfx/Texture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SurfacePainter.h"

namespace engine {

namespace {
// A rendered text's identity: its characters, its pixel size and its style bits.
std::tuple<std::string, int, int> TextKey(const std::string& utf8, int pixelSize, bool bold,
                                          bool italic, bool mono) {
    // Each style flag has its own bit, so no two styles share a key: bold with mono gives 1 | 4 =
    // 5, bold italic gives 1 | 2 = 3.
    return {utf8, pixelSize, (bold ? 1 : 0) | (italic ? 2 : 0) | (mono ? 4 : 0)};
}
}  // namespace

// Neither argument is owned: the renderer and the font library must both outlive the cache.
TextureCache::TextureCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// Runs while the SDL renderer still exists, because SDL textures belong to the renderer that made
// them. Each map is emptied through Release, which frees whichever of texture and pixels an entry
// holds.
TextureCache::~TextureCache() {
    for (auto& [k, e] : textures_) Release(e);
    for (auto& [k, e] : texts_) Release(e);
    for (auto& [k, e] : scaled_) Release(e);
    for (auto& [k, e] : scaledPixels_) Release(e);
    for (auto& [k, e] : textPixels_) Release(e);
    for (auto& [k, e] : textWhite_) Release(e);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& owner) {
    if (!owner) return nullptr;
    // The lookup creates an empty entry for a texture seen for the first time, which is why the
    // failure path below has to erase it again.
    auto& u = textures_[owner.get()];
    u.lastUsed = frame_;
    // The usual path: an unchanged version means the pixels on the SDL side are still current, so
    // nothing is uploaded.
    if (u.texture && u.version == owner->version()) return u.texture;
    int w = owner->width(), h = owner->height();
    if (u.texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(u.texture, nullptr, nullptr, &tw, &th);
        // An SDL texture cannot be resized, so a new size needs a new texture. With the size
        // unchanged, the old one is kept and only its pixels are replaced.
        if (tw != w || th != h) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
    }
    if (!u.texture) {
        u.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!u.texture) {
            Debug::LogError(std::string("TextureCache: ") + SDL_GetError());
            textures_.erase(owner.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    }
    auto pixels = owner->TopDownPixels();
    // The pitch is in bytes: four per RGBA pixel with no padding, so a texture 100 pixels wide has
    // rows of 400 bytes.
    SDL_UpdateTexture(u.texture, nullptr, pixels.data(), w * 4);
    // Set after every upload and not just at creation, so that a reused texture also takes the
    // current filter mode.
    SDL_SetTextureScaleMode(u.texture, owner->filterMode() == FilterMode::Point
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
    // Recorded only once a texture exists. The version must be stored with the upload, or the next
    // call would upload the same pixels again.
    u.owner = owner;
    u.version = owner->version();
    return u.texture;
}

// Works wholly in memory and hands the caller a new surface to free. The source is clamped but the
// target size is not: a source of 50 × 50 at (-10, 0) on a 40 × 40 texture becomes 40 × 40 at (0,
// 0), and that part fills all of w × h.
SDL_Surface* TextureCache::Stretch(const Texture& owner, const SDL_Rect& source, int w, int h) {
    const int tw = owner.width(), th = owner.height();
    // The source as SDL samples it: clamped to the texture, as a copy would be.
    SDL_Rect src = source;
    SDL_Rect all{0, 0, tw, th};
    // Without any overlap there is nothing to sample, so it returns before allocating anything.
    if (!SDL_IntersectRect(&src, &all, &src)) return nullptr;
    auto pixels = owner.TopDownPixels();
    // This surface only points into `pixels` and does not copy them, so the buffer has to stay
    // alive until the surface is freed below.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), tw, th, 32, tw * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    // SDL's stretch functions need source and target in the same format, hence the conversion to
    // the ARGB8888 of `to`.
    SDL_Surface* from =
        rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = from && to;
    if (ok) {
        SDL_Rect dst{0, 0, w, h};
        ok = (owner.filterMode() == FilterMode::Point
                  ? SDL_SoftStretch(from, &src, to, &dst)
                  : SDL_SoftStretchLinear(from, &src, to, &dst)) == 0;
    }
    if (!ok)
        Debug::LogError(std::string("TextureCache: cannot scale a texture: ") + SDL_GetError());
    if (rgba) SDL_FreeSurface(rgba);
    if (from) SDL_FreeSurface(from);
    // The target can exist although the conversion or the stretch failed; it is freed here so that
    // the caller gets either a finished surface or null.
    if (!ok && to) {
        SDL_FreeSurface(to);
        to = nullptr;
    }
    return to;
}

SDL_Texture* TextureCache::GetScaled(const std::shared_ptr<Texture>& owner, const SDL_Rect& source,
                                     int w, int h) {
    // Rejected before the map is touched, so that unusable sizes leave no entries behind.
    if (!owner || w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0) return nullptr;
    // Source rectangle and target size are both part of the key: the same picture drawn at two
    // sizes takes two entries, each with its own lifetime.
    auto key = std::make_tuple(owner.get(), source.x, source.y, source.w, source.h, w, h);
    auto& e = scaled_[key];
    e.lastUsed = frame_;
    if (e.texture && e.version == owner->version()) return e.texture;
    SDL_Surface* to = Stretch(*owner, source, w, h);
    bool ok = to != nullptr;
    // A stale texture can be refilled in place, since w and h are in the key and its size
    // therefore already matches.
    if (ok && e.texture) {
        SDL_UpdateTexture(e.texture, nullptr, to->pixels, to->pitch);
    } else if (ok) {
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        ok = e.texture && SDL_UpdateTexture(e.texture, nullptr, to->pixels, to->pitch) == 0;
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            // The texture is meant to be copied 1:1, so no filtering is wanted here; the owner's
            // filter mode was already applied in Stretch.
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
        }
        if (!ok) Debug::LogError(std::string("TextureCache: ") + SDL_GetError());
    }
    if (to) SDL_FreeSurface(to);
    // All failures end here. The entry goes together with any older texture in it, so the next
    // call starts afresh instead of showing outdated pixels.
    if (!ok) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        scaled_.erase(key);
        return nullptr;
    }
    e.owner = owner;
    e.version = owner->version();
    return e.texture;
}

// Takes ownership of `picture` whatever happens: it comes back changed in place, or is freed and
// replaced by its converted copy. Passing null through lets callers hand over the result of
// Stretch unchecked.
SDL_Surface* TextureCache::Prepare(SDL_Surface* picture, std::uint32_t format, std::uint32_t tint) {
    if (!picture) return nullptr;
    if (picture->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, format, 0);
        SDL_FreeSurface(picture);
        picture = converted;
        if (!picture) {
            Debug::LogError(std::string("TextureCache: cannot convert a picture: ") +
                            SDL_GetError());
            return nullptr;
        }
    }
    // Done after the conversion, on the pixels in their final format. The casts keep the low eight
    // bits of each shift: a tint of 0xFF8040 gives red 255, green 128 and blue 64.
    SurfacePainter::Premultiply(picture, static_cast<std::uint8_t>(tint >> 16),
                                static_cast<std::uint8_t>(tint >> 8),
                                static_cast<std::uint8_t>(tint));
    return picture;
}

// The surface stays the cache's property: callers must not free it, and it is replaced when the
// owner's version changes or dropped by EndFrame. Format and tint are part of the key, so one
// picture in two colours is two entries.
SDL_Surface* TextureCache::GetScaledPixels(const std::shared_ptr<Texture>& owner,
                                           const SDL_Rect& source, int w, int h,
                                           std::uint32_t format, std::uint32_t tint) {
    if (!owner || w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0) return nullptr;
    auto key = std::make_tuple(
        std::make_tuple(owner.get(), source.x, source.y, source.w, source.h, w, h), format, tint);
    auto& e = scaledPixels_[key];
    e.lastUsed = frame_;
    if (e.pixels && e.version == owner->version()) return e.pixels;
    // The old surface is freed first because the next line overwrites the pointer, with null if
    // the new one cannot be made.
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.pixels = Prepare(Stretch(*owner, source, w, h), format, tint);
    if (!e.pixels) {
        scaledPixels_.erase(key);
        return nullptr;
    }
    e.owner = owner;
    e.version = owner->version();
    return e.pixels;
}

// Looks in two caches: first for the finished surface in this format and tint, then for the white
// glyphs it can be made from. Only when both miss is the font used. With empty text or no font,
// `w` and `h` are left as they were.
SDL_Surface* TextureCache::GetTextPixels(const std::string& utf8, int pixelSize, bool bold,
                                         bool italic, int* w, int* h, bool mono,
                                         std::uint32_t format, std::uint32_t tint) {
    if (utf8.empty()) return nullptr;
    const auto whiteKey = TextKey(utf8, pixelSize, bold, italic, mono);
    const auto key = std::tuple_cat(whiteKey, std::make_tuple(format, tint));
    // A remembered failure is found here as well and returns null with a size of 0 × 0.
    if (auto it = textPixels_.find(key); it != textPixels_.end()) {
        it->second.lastUsed = frame_;
        *w = it->second.w;
        *h = it->second.h;
        return it->second.pixels;
    }
    // The white glyphs are kept apart, so that a new colour of the same text (a clue turning
    // done) is only a tint away rather than a new rendering.
    auto white = textWhite_.find(whiteKey);
    if (white == textWhite_.end()) {
        TTF_Font* font = fonts_.Get(pixelSize, bold, italic, mono);
        // A missing font is not remembered, unlike a failed rendering, so the next call asks for
        // it again.
        if (!font) return nullptr;
        RenderedText base;
        base.pixels = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        white = textWhite_.emplace(whiteKey, base).first;
    }
    // The white glyphs are marked as used only when a new tint is made from them. They can
    // therefore be dropped while tinted copies live on, and are rendered again if another colour
    // is needed.
    white->second.lastUsed = frame_;
    RenderedText t;
    t.lastUsed = frame_;
    // Prepare changes or frees what it is given, so it gets a duplicate and the cached white
    // glyphs stay intact.
    SDL_Surface* s = white->second.pixels ? SDL_DuplicateSurface(white->second.pixels) : nullptr;
    if (s) s = Prepare(s, format, tint);
    if (s) {
        t.pixels = s;
        t.w = s->w;
        t.h = s->h;
    } else {
        Debug::LogError(std::string("TextureCache: cannot render text: ") + TTF_GetError());
    }
    textPixels_[key] = t;  // a failure is remembered too, so it is not retried every frame
    *w = t.w;
    *h = t.h;
    return t.pixels;
}

// The texture counterpart of GetTextPixels: tint and format are not in the key, because one white
// texture serves every colour through modulation.
SDL_Texture* TextureCache::GetText(const std::string& utf8, int pixelSize, bool bold, bool italic,
                                   int* w, int* h, bool mono) {
    if (utf8.empty()) return nullptr;
    const auto key = TextKey(utf8, pixelSize, bold, italic, mono);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        *w = it->second.w;
        *h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* font = fonts_.Get(pixelSize, bold, italic, mono);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    RenderedText t;
    t.lastUsed = frame_;
    if (s) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        // The size is taken from the surface before it is freed; the texture keeps its own copy of
        // the pixels.
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    } else {
        Debug::LogError(std::string("TextureCache: cannot render text: ") + TTF_GetError());
    }
    texts_[key] = t;  // a failure is remembered too, so it is not retried every frame
    *w = t.w;
    *h = t.h;
    return t.texture;
}

// Made on first use and kept until the destructor, outside the ageing in EndFrame. If creation
// fails, the next call tries again.
SDL_Texture* TextureCache::White() {
    if (!white_) {
        white_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            // All four bytes are 0xFF, so the pixel is opaque white in any channel order.
            const Uint32 px = 0xFFFFFFFF;
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

// Moves the clock that the getters stamp into `lastUsed`, then ages every map. An entry last used
// in frame 10 survives while the counter is at 130, a difference of 120, and is freed when it
// reaches 131.
void TextureCache::EndFrame() {
    ++frame_;
    DropUnused(textures_);
    DropUnused(scaled_);
    DropUnused(scaledPixels_);
    DropUnused(textWhite_);
    DropUnused(textPixels_);
    DropUnused(texts_);
}

}  // namespace engine
