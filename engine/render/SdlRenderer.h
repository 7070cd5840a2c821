// Draws the interface's draw list with an SDL_Renderer: images, tiles, texts, clip rects. The
// target keeps the last frame, and a frame redraws only where its list differs from the last.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

namespace engine {

class FontLibrary;
class SurfacePainter;
class World;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Brings the target (width × height pixels) up to date with every canvas of `world`:
    // only the damage when the target still holds the last frame drawn, everything after a
    // resize, a theme change, a scene switch (the world's full-redraw version) or Invalidate().
    void Draw(World& world, int width, int height);
    // Draws one list on a cleared target; tests call it with lists of their own.
    void DrawItems(const DrawList& list, int width, int height);
    // Draws `list` over the last frame, repainting only the damage: the old and new pixels of
    // every item whose rectangle, picture, colour, alpha, clip or place in the order changed,
    // and of items that came or went. `full` repaints everything.
    void DrawChanged(DrawList& list, int width, int height, bool full);

    // Paints straight into `surface`, the renderer's own target, instead of through SDL's
    // software renderer (which takes slow generic paths for tinted copies and blended fills);
    // null, or a surface of another layout than 32-bit 8-bit channels, draws through SDL.
    void SetPaintTarget(SDL_Surface* surface);

    // The target no longer holds the last frame (lost, replaced, drawn on by someone else):
    // the next frame is drawn in full.
    void Invalidate() { valid_ = false; }

    // What the target is cleared to before drawing.
    Color clearColor = Color::Black();
    // False draws every frame in full (the reference the damage path is checked against).
    bool redrawOnlyDamage = true;
    // A damage rectangle is repainted in bands of about this many pixels (whole rows, at least
    // one), small enough for the layers painted over each other to stay in the cache.
    long long bandPixels = 8192;

    // What the last frame repainted: the whole target, or these rectangles (SDL pixels, y down).
    struct FrameReport {
        bool full = false;
        std::vector<SDL_Rect> damage;
        long long pixels = 0;  // area repainted
        int itemsDrawn = 0;
    };
    const FrameReport& lastFrame() const { return report_; }

    // At most this many damage rectangles per frame; more are merged, cheapest first.
    static constexpr std::size_t kMaxDamageRects = 12;
    // How many times an area is cut around an opaque fill that covers only part of it.
    static constexpr int kMaxSplits = 2;

private:
    // A text laid out once for as long as its runs, style and box size stay the same.
    struct LaidText {
        TextLayoutResult layout;
        std::vector<SDL_Point> sizes;  // each piece's texture size
    };
    // What the last frame knew about each item of its list.
    struct ItemState {
        SDL_Rect bounds{0, 0, 0, 0};  // pixels it may touch, clipped; empty when it draws nothing
        std::uint64_t textureVersion = 0;
        int ordinal = 0;  // among the consecutive items of its object
        std::shared_ptr<const LaidText> text;
    };

    // Repaints `area` from the items in candidates_ (those of `list` that may touch it),
    // starting above the last opaque fill that hides what is under it. `whole` marks the
    // repaint of a full frame. `depth` counts the cuts that led to this area.
    void Repaint(const DrawList& list, const SDL_Rect& area, int height, bool whole, int depth);
    void DrawItem(const engine::DrawItem& item, const ItemState& state, int height,
                  const SDL_Rect* area);
    // `area`, when set, is the part of the target being repainted: pieces outside it are skipped.
    // `clip` is where the item may paint (its mask within `area`).
    void DrawImageItem(const DrawImage& image, int height, const SDL_Rect* area,
                       const SDL_Rect& clip);
    void DrawTextItem(const DrawText& text, const LaidText& laid, int height, const SDL_Rect& clip);
    std::shared_ptr<const LaidText> Lay(const DrawText& text);
    void Measure(const engine::DrawItem& item, ItemState& state, int width, int height);
    void Clear(const SDL_Rect* area);

    SDL_Renderer* renderer_;
    std::unique_ptr<SurfacePainter> painter_;
    FontLibrary& fonts_;
    TextureCache cache_;
    // This frame's list and the last frame's, with what was known of each item.
    DrawList list_;
    DrawList drawn_;
    std::vector<ItemState> states_;
    std::vector<ItemState> drawnStates_;
    std::vector<char> matched_;
    std::vector<std::size_t> candidates_;
    std::unordered_map<const GameObject*, std::size_t> firstDrawn_;
    bool valid_ = false;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    Color drawnClear_;
    std::uint64_t fullRedrawVersion_ = 0;
    FrameReport report_;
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
