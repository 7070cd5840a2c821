// The frame loop's renderer on an SDL_Renderer: the interface fonts, text measurement for
// layout, the draw-list renderer, the retained frame a window shows, and screenshots.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/host/FrameRenderer.h"

namespace engine {

class FontLibrary;
class SdlRenderer;
class SdlTextMeasurer;

class SdlFrameRenderer : public FrameRenderer {
public:
    // Draws on `renderer` (not owned; call after TTF_Init) and measures the interface's texts
    // with the same fonts while it lives. A renderer whose own target keeps its picture (an
    // offscreen surface) is drawn on directly; a window's back buffer holds nothing defined
    // after a present, so `retainFrame` keeps the frame in a target texture and copies it to
    // the back buffer after each drawing. `paintTarget`, the surface a software `renderer` draws
    // on, is painted on directly.
    explicit SdlFrameRenderer(SDL_Renderer* renderer, bool retainFrame = false,
                              SDL_Surface* paintTarget = nullptr);
    ~SdlFrameRenderer() override;
    SdlFrameRenderer(const SdlFrameRenderer&) = delete;
    SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

    void Draw(World& world, int width, int height) override;
    void WritePng(int width, int height, const std::filesystem::path& path) override;
    void Invalidate() override;

    SdlRenderer& drawer() { return *drawer_; }

private:
    // The retained frame's texture at this size; null when the renderer cannot draw to one.
    SDL_Texture* FrameTexture(int width, int height);

    SDL_Renderer* renderer_;
    bool retainFrame_;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool frameFailed_ = false;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace engine
