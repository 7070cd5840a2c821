// Texture uploads with point or linear filtering, and text rendered once per string and style.
#include "engine/render/TextureCache.h"

#include <SDL_ttf.h>

#include "engine/core/Debug.h"
#include "engine/gfx/Texture.h"
#include "engine/render/FontLibrary.h"

namespace engine {

namespace {
// Entries unused for this many drawn frames are freed; a text that changes every frame (a timer)
// leaves at most this many stale textures behind.
constexpr std::uint64_t kKeepFrames = 120;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

TextureCache::~TextureCache() {
    for (auto& [k, u] : textures_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& owner) {
    if (!owner) return nullptr;
    auto& u = textures_[owner.get()];
    u.lastUsed = frame_;
    if (u.texture && u.version == owner->version()) return u.texture;
    int w = owner->width(), h = owner->height();
    if (u.texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(u.texture, nullptr, nullptr, &tw, &th);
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
    SDL_UpdateTexture(u.texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(u.texture, owner->filterMode() == FilterMode::Point
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
    u.owner = owner;
    u.version = owner->version();
    return u.texture;
}

SDL_Texture* TextureCache::GetText(const std::string& utf8, int pixelSize, bool bold, bool italic,
                                   int* w, int* h, bool mono) {
    if (utf8.empty()) return nullptr;
    auto key = std::make_tuple(utf8, pixelSize, (bold ? 1 : 0) | (italic ? 2 : 0) | (mono ? 4 : 0));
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

SDL_Texture* TextureCache::White() {
    if (!white_) {
        white_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            const Uint32 px = 0xFFFFFFFF;
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
