// Draws the interface's draw list with an SDL_Renderer: images, tiles, texts, clip rects.
#pragma once

#include <SDL.h>

#include "engine/render/TextureCache.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

namespace engine {

class FontLibrary;
class World;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target (width × height pixels) and draws every canvas of `world` on it.
    void Draw(World& world, int width, int height);
    // Draws one list on a cleared target; Draw uses it, tests call it with lists of their own.
    void DrawItems(const DrawList& list, int width, int height);

    // What the target is cleared to before drawing.
    Color clearColor = Color::Black();

private:
    void DrawImageItem(const DrawImage& image, int height);
    void DrawTextItem(const DrawText& text, int height);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureCache cache_;
    DrawList list_;
};

// Text measurement for preferred sizes, with the same layout the renderer draws.
class SdlTextMeasurer : public ITextMeasurer {
public:
    explicit SdlTextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
    Vector2 Measure(const std::vector<TextRun>& runs, const Font& font, int pixelSize,
                    float wrapWidth, float lineSpacing) override;

private:
    FontLibrary& fonts_;
};

}  // namespace engine
