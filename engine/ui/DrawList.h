// The interface as a flat list of things to draw, in draw order; backends draw exactly this.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

// All rectangles are world pixels: origin at the screen's lower-left corner, y up.
struct DrawImage {
    Rect rect;
    // Null: fill the whole rect with `color` (tiled or not).
    std::shared_ptr<Sprite> sprite;
    // The sprite's rect in texture pixels from the texture's bottom-left corner.
    Rect spriteRect;
    // Graphic colour × renderer tint, with every enclosing CanvasGroup's alpha multiplied in.
    Color color;
    ImageType type = ImageType::Simple;
    // Tiled: size of one tile in pixels. Tiles start at the rect's lower-left corner and the
    // last column and row are cut (the sprite cropped from its lower-left) to fit the rect.
    Vector2 tileSize;
    bool fillCenter = true;
    // Sliced: the sprite's border in world pixels, and whether its middle is a solid fill.
    SpriteBorder slice;
    bool solidCenter = false;
};

struct DrawText {
    Rect rect;
    // Styled runs; their colours include the renderer tint and the CanvasGroup alpha.
    std::vector<TextRun> runs;
    Font font;
    // Em size in pixels: fontSize × the text's lossy scale, rounded, at least 1.
    int pixelSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // HorizontalWrapMode::Wrap
    bool clipVertical = true;  // VerticalWrapMode::Truncate: lines below the rect are dropped
    float lineSpacing = 1;
};

struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    DrawImage image;  // when kind == Image
    DrawText text;    // when kind == Text
    // Scissor from the enclosing RectMask2Ds (intersected); meaningful when clipped is true.
    bool clipped = false;
    Rect clip;
    const GameObject* object = nullptr;
    int sortingOrder = 0;  // of the canvas the item belongs to
};

using DrawList = std::vector<DrawItem>;

// Walks every active root canvas of the current world in draw order (canvases by
// sortingOrder, ties in scene order; inside a canvas depth-first, earlier siblings first) and
// appends one item per visible Image and Text: active, enabled, with some alpha left, not
// entirely clipped away. Images with zero-size rects and texts with empty strings are skipped.
void BuildDrawList(DrawList& out);
DrawList BuildDrawList();

// What the traversal knows at one graphic; used by raycasts and the draw list alike.
struct GraphicVisit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float groupAlpha = 1;        // product of the CanvasGroup alphas above
    bool blocksRaycasts = true;  // every CanvasGroup above blocks raycasts
    bool clipped = false;
    Rect clip;
    bool drawn = true;  // false for a Mask's own graphic when the mask hides it
    Rect worldRect;     // the graphic's rect in world pixels
    Vector2 lossyScale{1, 1};
};

// Calls `fn` for every enabled Graphic on an active object under an active root canvas, in
// draw order (back to front). Objects without a canvas above them are never visited.
void ForEachGraphicInDrawOrder(const std::function<void(const GraphicVisit&)>& fn);

// Intersection of two rects (zero size when they do not overlap).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace engine
