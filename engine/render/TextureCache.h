// SDL textures made from engine textures and from rendered text, kept while they are used.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {

class FontLibrary;
class Texture;

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL copy of `texture`, uploaded again when its version changed; null on failure.
    // Holding `owner` keeps the engine texture alive while its copy is cached, so that its
    // address cannot be taken by another texture.
    SDL_Texture* Get(const std::shared_ptr<Texture>& owner);
    // The part `source` of `owner` (SDL texture pixels, y down) scaled to w × h pixels once, to
    // be copied 1:1. A copy that scales on the fly samples differently when part of it is
    // clipped away, so a frame repainted in pieces would not match the same frame drawn whole;
    // a 1:1 copy is the same pixels under any clip. Null on failure.
    SDL_Texture* GetScaled(const std::shared_ptr<Texture>& owner, const SDL_Rect& source, int w,
                           int h);
    // The same scaled part as a surface kept in memory for a SurfacePainter: in `format`,
    // tinted by `tint` (0xRRGGBB) and premultiplied. Null on failure.
    SDL_Surface* GetScaledPixels(const std::shared_ptr<Texture>& owner, const SDL_Rect& source,
                                 int w, int h, std::uint32_t format, std::uint32_t tint);
    // Text of one style as such a surface, in `format` and tinted by `tint`; null when empty.
    SDL_Surface* GetTextPixels(const std::string& utf8, int pixelSize, bool bold, bool italic,
                               int* w, int* h, bool mono, std::uint32_t format, std::uint32_t tint);
    // White text of one style, to be tinted with colour and alpha modulation; null when empty.
    SDL_Texture* GetText(const std::string& utf8, int pixelSize, bool bold, bool italic, int* w,
                         int* h, bool mono = false);
    // A 1 × 1 white texture for plain colour rectangles.
    SDL_Texture* White();

    // Called once per drawn frame: drops entries unused for a while.
    void EndFrame();

private:
    struct Uploaded {
        std::shared_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Scaled {
        std::shared_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<const Texture*, Uploaded> textures_;
    std::map<std::tuple<std::string, int, int>, RenderedText> texts_;
    using ScaledKey = std::tuple<const Texture*, int, int, int, int, int, int>;
    std::map<ScaledKey, Scaled> scaled_;
    std::map<std::tuple<ScaledKey, std::uint32_t, std::uint32_t>, Scaled> scaledPixels_;
    std::map<std::tuple<std::string, int, int, std::uint32_t, std::uint32_t>, RenderedText>
        textPixels_;
    std::map<std::tuple<std::string, int, int>, RenderedText> textWhite_;
    // `picture` (ARGB8888, freed) converted to `format`, tinted and premultiplied.
    static SDL_Surface* Prepare(SDL_Surface* picture, std::uint32_t format, std::uint32_t tint);
    // `source` of `owner` stretched to w × h in ARGB8888; null on failure (logged).
    static SDL_Surface* Stretch(const Texture& owner, const SDL_Rect& source, int w, int h);
    // Frees what an entry holds: its texture, its pixels, or both.
    template <class Entry>
    static void Release(Entry& e) {
        if constexpr (requires { e.texture; })
            if (e.texture) SDL_DestroyTexture(e.texture);
        if constexpr (requires { e.pixels; })
            if (e.pixels) SDL_FreeSurface(e.pixels);
    }
    // Releases and removes the entries of `map` unused for more than kKeepFrames frames.
    template <class Map>
    void DropUnused(Map& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                Release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Entries unused for this many drawn frames are freed; a text that changes every frame (a
    // timer) leaves at most this many stale textures behind.
    static constexpr std::uint64_t kKeepFrames = 120;
    SDL_Texture* white_ = nullptr;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
