// Frame drawing and screenshots on an SDL_Renderer.
#include "engine/render/SdlFrameRenderer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

// Draws the world through SdlRenderer, either straight on the current target or into a texture
// that is then copied to the back buffer. SdlRenderer repaints only what changed since its last
// drawing, so its earlier pixels must still be there; where they are not, as with a new texture or
// the back buffer fallback, Invalidate has to come before Draw. The text measurer is registered
// globally with Text for the lifetime of the object.
SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, bool retainFrame,
                                   SDL_Surface* paintTarget)
    : renderer_(renderer),
      retainFrame_(retainFrame),
      fonts_(std::make_unique<FontLibrary>()),
      measurer_(std::make_unique<SdlTextMeasurer>(*fonts_)),
      drawer_(std::make_unique<SdlRenderer>(renderer_, *fonts_)) {
    Text::SetMeasurer(measurer_.get());
    if (paintTarget && !retainFrame_) drawer_->SetPaintTarget(paintTarget);
}

SdlFrameRenderer::~SdlFrameRenderer() {
    // Another instance may have registered its measurer since; that one must stay.
    if (Text::measurer() == measurer_.get()) Text::SetMeasurer(nullptr);
    // The drawer goes while the fonts it refers to still exist; fonts_ is declared before both of
    // its users and so is destroyed after them.
    drawer_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
}

SDL_Texture* SdlFrameRenderer::FrameTexture(int width, int height) {
    if (frame_ && (width != frameWidth_ || height != frameHeight_)) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    // An empty size returns null without setting frameFailed_, so a later valid size still gets
    // its texture, whereas a failed creation is not tried again.
    if (!frame_ && !frameFailed_ && width > 0 && height > 0) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
        if (!frame_) {
            // Without a target texture every frame is drawn whole on the back buffer.
            frameFailed_ = true;
            Debug::LogWarning(std::string("SdlFrameRenderer: no target texture, every frame is "
                                          "drawn in full: ") +
                              SDL_GetError());
        } else {
            // The copy must replace the back buffer's pixels, not blend with them by the frame's
            // alpha.
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            frameWidth_ = width;
            frameHeight_ = height;
            // A new texture has undefined contents, so nothing can be kept from the last frame.
            drawer_->Invalidate();
        }
    }
    return frame_;
}

void SdlFrameRenderer::Draw(World& world, int width, int height) {
    if (!retainFrame_) {
        drawer_->Draw(world, width, height);
        return;
    }
    SDL_Texture* frame = FrameTexture(width, height);
    if (!frame || SDL_SetRenderTarget(renderer_, frame) != 0) {
        drawer_->Invalidate();
        drawer_->Draw(world, width, height);
        return;
    }
    drawer_->Draw(world, width, height);
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip rect still set on the back buffer would crop the copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
}

void SdlFrameRenderer::Invalidate() {
    // A reset renderer may have dropped the target texture's contents.
    drawer_->Invalidate();
}

void SdlFrameRenderer::WritePng(int width, int height, const std::filesystem::path& path) {
    if (frame_ && SDL_SetRenderTarget(renderer_, frame_) == 0) {
        try {
            WriteRendererPng(renderer_, width, height, path);
        } catch (...) {
            // Without this, a failed screenshot would leave later drawing directed at the texture.
            SDL_SetRenderTarget(renderer_, nullptr);
            throw;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    WriteRendererPng(renderer_, width, height, path);
}

}  // namespace engine
