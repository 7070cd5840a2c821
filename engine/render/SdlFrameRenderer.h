// The frame loop's renderer on an SDL_Renderer: the interface fonts, text measurement for
// layout, the draw-list renderer and screenshots of the target.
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
    // with the same fonts while it lives.
    explicit SdlFrameRenderer(SDL_Renderer* renderer);
    ~SdlFrameRenderer() override;
    SdlFrameRenderer(const SdlFrameRenderer&) = delete;
    SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

    void Draw(World& world, int width, int height) override;
    void WritePng(int width, int height, const std::filesystem::path& path) override;

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace engine
