// Draw-order traversal of the canvases and the draw list built from it.
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What an object inherits from those above it. Visit takes it by value, so a change made for one
// object reaches its descendants but never its siblings.
struct State {
    Canvas* canvas;
    float alpha;
    bool blocks;
    bool clipped;
    // In world coordinates, and meaningful only while clipped is true.
    Rect clip;
    // The parent's local rect and its local-to-world map (world = origin + scale × local),
    // carried down so that each object is placed once per walk.
    Rect parentRect;
    // World position of the parent's pivot, since local rects are laid out around the pivot at (0,
    // 0).
    Vector2 origin;
    Vector2 scale;
};

// World rect of a local rect under the map (origin, scale), for any sign of the scale.
Rect ToWorld(const Rect& local, Vector2 origin, Vector2 scale) {
    // A negative scale swaps the two edges, hence the min and fabs below. With origin 100, scale
    // -2, local x -10 and width 30 the edges are 120 and 60, giving x 60 and width 60.
    const float x0 = origin.x + scale.x * local.x,
                x1 = origin.x + scale.x * (local.x + local.width);
    const float y0 = origin.y + scale.y * local.y,
                y1 = origin.y + scale.y * (local.y + local.height);
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// What a component is to the walk, worked out once per concrete class: a dynamic_cast per
// component per frame is most of the cost of a large board otherwise.
enum KindBits : unsigned {
    // Bits add up: an Image is also a Graphic, so its kind is 1 + 2 = 3.
    kGraphic = 1,
    kImage = 2,
    kText = 4,
    kCanvasGroup = 8,
    kMask = 16,
    kRectMask = 32,
    kCanvas = 64,
};

unsigned KindOf(Component* c) {
    // Worked out once per component and kept on it: a frame reads a field, no lookup.
    const unsigned cached = c->drawKind();
    if (cached != Component::UNKNOWN_KIND) return cached;
    unsigned bits = 0;
    if (dynamic_cast<Graphic*>(c)) bits |= kGraphic;
    if (dynamic_cast<Image*>(c)) bits |= kImage;
    if (dynamic_cast<Text*>(c)) bits |= kText;
    if (dynamic_cast<CanvasGroup*>(c)) bits |= kCanvasGroup;
    if (dynamic_cast<Mask*>(c)) bits |= kMask;
    if (dynamic_cast<RectMask2D*>(c)) bits |= kRectMask;
    if (dynamic_cast<Canvas*>(c)) bits |= kCanvas;
    // The class of a constructed component never changes, so the stored bits need no refresh.
    c->SetDrawKind(bits);
    return bits;
}

// Walks depth first, parents before children, and drops the whole subtree of an inactive object. A
// disabled canvas does not end the search, so an enabled canvas below it is collected as a root of
// its own.
void CollectRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    for (auto& c : object.components()) {
        if (c->destroyed() || !c->enabled() || !(KindOf(c.get()) & kCanvas)) continue;
        out.push_back(static_cast<Canvas*>(c.get()));
        return;  // canvases inside it draw as part of it
    }
    for (auto& child : object.children()) CollectRootCanvases(*child, out);
}

// Reports an object's graphics before visiting its children, so children come later in draw order
// and land on top. The state arrives describing the parent and is rewritten for this object on the
// way down.
void Visit(GameObject& object, State state, const std::function<void(const GraphicVisit&)>& fn,
           bool isCanvasRoot) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    const RectTransform& rt = object.rectTransform();
    Rect localRect;
    Vector2 origin, scale;
    if (isCanvasRoot) {
        // The starting state holds no parent rect, so a root canvas asks its transform for its
        // placement; everything below derives its own from the state.
        localRect = rt.rect();
        origin = rt.LocalToWorld({0, 0});
        scale = rt.lossyScale();
    } else {
        const auto placed = PlaceRect(state.parentRect, rt.anchorMin(), rt.anchorMax(), rt.pivot(),
                                      rt.anchoredPosition(), rt.sizeDelta());
        // Puts the pivot at local (0, 0): a 200 x 100 rect with pivot (0.5, 0) starts at (-100,
        // 0).
        localRect = {-rt.pivot().x * placed.size.x, -rt.pivot().y * placed.size.y, placed.size.x,
                     placed.size.y};
        origin = state.origin + Vector2::Scale(state.scale, placed.localPosition);
        scale = Vector2::Scale(state.scale, {rt.localScale().x, rt.localScale().y});
    }
    const Rect worldRect = ToWorld(localRect, origin, scale);
    Mask* mask = nullptr;
    bool clipsChildren = false;
    unsigned kinds = 0;
    // Groups and masks are gathered before any graphic is reported, so a group listed after an
    // image on the same object still fades it.
    for (auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        const unsigned kind = KindOf(c.get());
        kinds |= kind;
        if (kind & kCanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(c.get());
            // The reset comes before the group's own values are applied. Under a parent alpha of
            // 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
            if (group->ignoreParentGroups) {
                state.alpha = 1;
                state.blocks = true;
            }
            state.alpha *= group->alpha();
            state.blocks = state.blocks && group->blocksRaycasts;
        } else if (kind & kMask) {
            mask = static_cast<Mask*>(c.get());
            clipsChildren = true;
        } else if (kind & kRectMask) {
            clipsChildren = true;
        }
    }
    for (auto& c : object.components()) {
        if (!(kinds & kGraphic)) break;
        if (c->destroyed() || !c->enabled() || !(KindOf(c.get()) & kGraphic)) continue;
        auto* graphic = static_cast<Graphic*>(c.get());
        GraphicVisit v;
        v.graphic = graphic;
        v.canvas = state.canvas;
        v.groupAlpha = state.alpha;
        v.blocksRaycasts = state.blocks;
        // The clip passed on is the inherited one; this object's own mask joins it only after the
        // loop, for the children.
        v.clipped = state.clipped;
        v.clip = state.clip;
        // A mask with its graphic hidden is still visited, only flagged, so a visitor that needs
        // its rect can use it.
        v.drawn = !(mask && !mask->showMaskGraphic());
        v.worldRect = worldRect;
        v.lossyScale = scale;
        fn(v);
    }
    if (clipsChildren) {
        // Nested clips can only shrink. If they do not overlap the result has zero size while
        // clipped stays true, so nothing below gets into the draw list.
        state.clip = state.clipped ? IntersectRects(state.clip, worldRect) : worldRect;
        state.clipped = true;
    }
    state.parentRect = localRect;
    state.origin = origin;
    state.scale = scale;
    // Index loop: a visitor must not change the tree, but be safe against growth.
    for (size_t i = 0; i < object.children().size(); ++i)
        Visit(*object.children()[i], state, fn, false);
}

Color Faded(Color c, Color tint, float alpha) {
    c = c * tint;
    // Group alpha scales the alpha channel alone; red, green and blue are not premultiplied.
    c.a *= alpha;
    return c;
}

}  // namespace

// {0, 0, 100, 100} and {60, 40, 100, 100} give {60, 40, 40, 60}.
Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that merely touch count as empty, and both sizes become zero rather than negative, so
    // callers can test either one.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void ForEachGraphicInDrawOrder(const std::function<void(const GraphicVisit&)>& fn) {
    World* world = World::TryCurrent();
    if (!world) return;
    std::vector<Canvas*> canvases;
    for (GameObject* root : world->AllRoots()) CollectRootCanvases(*root, canvases);
    // Must be stable to keep scene order among ties: orders 1, 0, 1 draw as second, first, third.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    for (Canvas* canvas : canvases)
        Visit(*canvas->gameObject(), {canvas, 1, true, false, {}, {}, {}, {1, 1}}, fn, true);
}

// Appends to out without clearing it, so a caller that reuses a list must empty it first.
void BuildDrawList(DrawList& out) {
    ForEachGraphicInDrawOrder([&](const GraphicVisit& v) {
        // Each return in this lambda skips one graphic only; the walk still goes on to its
        // children.
        if (!v.drawn || v.groupAlpha <= 0) return;
        const Rect rect = v.worldRect;
        if (rect.width <= 0 || rect.height <= 0) return;
        if (v.clipped) {
            // Used only to drop what is fully hidden. The item keeps its whole rect and carries
            // the clip beside it.
            const Rect visible = IntersectRects(rect, v.clip);
            if (visible.width <= 0 || visible.height <= 0) return;
        }
        DrawItem item;
        item.clipped = v.clipped;
        item.clip = v.clip;
        item.object = v.graphic->gameObject();
        item.sortingOrder = v.canvas->sortingOrder();
        const unsigned kind = KindOf(v.graphic);
        if (kind & kImage) {
            auto* image = static_cast<Image*>(v.graphic);
            DrawImage& d = item.image;
            d.color = Faded(image->color(), image->rendererColor(), v.groupAlpha);
            if (d.color.a <= 0) return;
            if (image->type() == ImageType::Tiled && !image->fillCenter()) return;
            item.kind = DrawItem::Kind::Image;
            d.rect = rect;
            d.sprite = image->sprite();
            // Without a sprite the image is still listed, with the tile and slice steps skipped.
            if (d.sprite) d.spriteRect = d.sprite->rect();
            d.type = image->type();
            d.fillCenter = image->fillCenter();
            if (d.type == ImageType::Tiled && d.sprite) {
                const Vector2 scale = v.lossyScale;
                d.tileSize =
                    Vector2::Scale(image->tileSize(), {std::fabs(scale.x), std::fabs(scale.y)});
                if (d.tileSize.x <= 0 || d.tileSize.y <= 0) return;
            }
            if (d.type == ImageType::Sliced && d.sprite) {
                const SpriteBorder b = d.sprite->border();
                // Border pixels shrink as pixelsPerUnit grows: at 200, k is 0.5, so a border of 20
                // under a scale of 2 becomes 20 on screen.
                const float k = 100.0f / d.sprite->pixelsPerUnit();
                const float sx = std::fabs(v.lossyScale.x) * k, sy = std::fabs(v.lossyScale.y) * k;
                d.slice = {b.left * sx, b.bottom * sy, b.right * sx, b.top * sy};
                d.solidCenter = d.sprite->solidCenter();
            }
            out.push_back(std::move(item));
        } else if (kind & kText) {
            auto* text = static_cast<Text*>(v.graphic);
            DrawText& d = item.text;
            d.runs = text->Runs();
            // One visible run is enough to keep the text; its transparent runs stay in the item
            // too.
            bool anyVisible = false;
            for (auto& run : d.runs) {
                run.color = Faded(run.color, text->rendererColor(), v.groupAlpha);
                anyVisible = anyVisible || run.color.a > 0;
            }
            if (!anyVisible || text->fontSize() <= 0) return;
            item.kind = DrawItem::Kind::Text;
            d.rect = rect;
            d.font = text->font();
            // Glyph size follows the vertical scale alone: 14 at 1.5 gives 21. Tiny results that
            // round to 0 are raised to 1.
            d.pixelSize = std::max(
                1, static_cast<int>(std::lround(text->fontSize() * std::fabs(v.lossyScale.y))));
            d.alignment = text->alignment();
            d.wrap = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
            d.clipVertical = text->verticalOverflow() == VerticalWrapMode::Truncate;
            d.lineSpacing = text->lineSpacing();
            out.push_back(std::move(item));
        }
    });
}

// Starts from an empty list on each call; the overload above lets a caller supply the list.
DrawList BuildDrawList() {
    DrawList out;
    BuildDrawList(out);
    return out;
}

}  // namespace engine
