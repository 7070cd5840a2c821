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
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<const Texture*, Uploaded> textures_;
    std::map<std::tuple<std::string, int, int>, RenderedText> texts_;
    SDL_Texture* white_ = nullptr;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
