// Frame drawing and screenshots on an SDL_Renderer.
#include "engine/render/SdlFrameRenderer.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      fonts_(std::make_unique<FontLibrary>()),
      measurer_(std::make_unique<SdlTextMeasurer>(*fonts_)),
      drawer_(std::make_unique<SdlRenderer>(renderer_, *fonts_)) {
    Text::SetMeasurer(measurer_.get());
}

SdlFrameRenderer::~SdlFrameRenderer() {
    if (Text::measurer() == measurer_.get()) Text::SetMeasurer(nullptr);
    drawer_.reset();
}

void SdlFrameRenderer::Draw(World& world, int width, int height) {
    drawer_->Draw(world, width, height);
}

void SdlFrameRenderer::WritePng(int width, int height, const std::filesystem::path& path) {
    WriteRendererPng(renderer_, width, height, path);
}

}  // namespace engine
