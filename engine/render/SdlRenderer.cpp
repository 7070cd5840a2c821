// Draw-list rendering. World rects have y up from the bottom; SDL's have y down from the top,
// so every rect is flipped here and edges are rounded to whole pixels so tiles meet exactly.
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
}

// A world rect (y up) as whole SDL pixels (y down) on a target `height` pixels tall.
SDL_Rect ToSdl(float x, float y, float w, float h, int height) {
    int x0 = static_cast<int>(std::lround(x));
    int x1 = static_cast<int>(std::lround(x + w));
    int top = static_cast<int>(std::lround(static_cast<float>(height) - (y + h)));
    int bottom = static_cast<int>(std::lround(static_cast<float>(height) - y));
    return SDL_Rect{x0, top, x1 - x0, bottom - top};
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

TextBlock BlockFor(const std::vector<TextRun>& runs, int pixelSize, float w, float h, TextAnchor a,
                   bool wrap, bool truncate, float lineSpacing, const Font& font) {
    TextBlock b;
    b.mono = FontLibrary::IsMonospace(font.family);
    b.runs = runs;
    b.pixelSize = pixelSize;
    b.boxWidth = w;
    b.boxHeight = h;
    int i = static_cast<int>(a);
    b.hAlign = i % 3 == 0 ? TextHAlign::Left : i % 3 == 1 ? TextHAlign::Center : TextHAlign::Right;
    b.vAlign = i / 3 == 0 ? TextVAlign::Top : i / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    b.wrap = wrap;
    b.truncate = truncate;
    b.lineSpacing = lineSpacing;
    return b;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), cache_(renderer, fonts) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(World& world, int width, int height) {
    (void)world;  // the draw list walks the current world
    list_.clear();
    BuildDrawList(list_);
    DrawItems(list_, width, height);
}

void SdlRenderer::DrawItems(const DrawList& list, int width, int height) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b),
                           Byte(clearColor.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& item : list) {
        if (item.clipped) {
            SDL_Rect clip =
                ToSdl(item.clip.x, item.clip.y, item.clip.width, item.clip.height, height);
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        if (item.kind == DrawItem::Kind::Image)
            DrawImageItem(item.image, height);
        else
            DrawTextItem(item.text, height);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    (void)width;
    cache_.EndFrame();
}

void SdlRenderer::DrawImageItem(const DrawImage& image, int height) {
    const Rect& r = image.rect;
    SDL_Texture* tex = image.sprite ? cache_.Get(image.sprite->sharedTexture()) : nullptr;
    if (!tex) {
        if (image.type == ImageType::Tiled && !image.fillCenter) return;
        SDL_Rect dst = ToSdl(r.x, r.y, r.width, r.height, height);
        const Color& c = image.color;
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        // An opaque fill needs no blending, which a software renderer does pixel by pixel.
        const bool opaque = Byte(c.a) == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &dst);
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    Tint(tex, image.color);
    const int texH = image.sprite->texture()->height();
    const Rect& s = image.spriteRect;
    // A sprite rect (y up from the texture's bottom) as SDL texture pixels (y down).
    auto source = [&](float fx, float fy) {
        int x0 = static_cast<int>(std::lround(s.x));
        int w = std::max(1, static_cast<int>(std::lround(s.width * fx)));
        int bottom = static_cast<int>(std::lround(s.y));
        int h = std::max(1, static_cast<int>(std::lround(s.height * fy)));
        return SDL_Rect{x0, texH - bottom - h, w, h};
    };
    const float tw = image.tileSize.x, th = image.tileSize.y;
    const bool tiled = image.type == ImageType::Tiled && tw > 0 && th > 0;
    if (!tiled || (r.width / tw) * (r.height / th) > 65536.0f) {
        SDL_Rect src = source(1, 1);
        SDL_Rect dst = ToSdl(r.x, r.y, r.width, r.height, height);
        SDL_RenderCopy(renderer_, tex, &src, &dst);
        return;
    }
    if (!image.fillCenter) return;
    // Tiles from the lower-left corner; the last column and row show the sprite's lower-left.
    for (float y = 0; y < r.height - 0.001f; y += th) {
        float fy = std::min(1.0f, (r.height - y) / th);
        for (float x = 0; x < r.width - 0.001f; x += tw) {
            float fx = std::min(1.0f, (r.width - x) / tw);
            SDL_Rect src = source(fx, fy);
            SDL_Rect dst = ToSdl(r.x + x, r.y + y, tw * fx, th * fy, height);
            if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, tex, &src, &dst);
        }
    }
}

void SdlRenderer::DrawTextItem(const DrawText& text, int height) {
    const Rect& r = text.rect;
    auto layout = LayoutText(BlockFor(text.runs, text.pixelSize, r.width, r.height, text.alignment,
                                      text.wrap, text.clipVertical, text.lineSpacing, text.font),
                             fonts_);
    const float left = r.x;
    const float top = static_cast<float>(height) - (r.y + r.height);
    for (const auto& piece : layout.pieces) {
        int w = 0, h = 0;
        SDL_Texture* t = cache_.GetText(piece.text, text.pixelSize, piece.bold, piece.italic, &w,
                                        &h, FontLibrary::IsMonospace(text.font.family));
        if (!t) continue;
        Tint(t, piece.color);
        SDL_Rect dst{static_cast<int>(std::lround(left + piece.x)),
                     static_cast<int>(std::lround(top + piece.y)), w, h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
}

Vector2 SdlTextMeasurer::Measure(const std::vector<TextRun>& runs, const Font& font, int pixelSize,
                                 float wrapWidth, float lineSpacing) {
    auto layout = LayoutText(BlockFor(runs, pixelSize, wrapWidth, 0, TextAnchor::UpperLeft,
                                      wrapWidth > 0, false, lineSpacing, font),
                             fonts_);
    return {layout.width, layout.height};
}

}  // namespace engine
