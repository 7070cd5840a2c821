// Graphic colour and hit testing.
#include "engine/ui/Graphic.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Stores two colours, marking the visuals changed only when a value really differs, and tests
// points against the world rectangle.
void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    World::MarkVisualChange();
}

void Graphic::SetRendererColor(Color c) {
    if (rendererColor_ == c) return;
    rendererColor_ = c;
    World::MarkVisualChange();
}

void Graphic::SetRendererAlpha(float a) {
    Color c = rendererColor_;
    c.a = a;
    SetRendererColor(c);
}

// Edges count as inside, so a point on a border shared by two graphics hits both. raycastTarget
// plays no part here.
bool Graphic::Raycast(Vector2 screenPoint) const {
    const Rect r = rectTransform().worldRect();
    return screenPoint.x >= r.x && screenPoint.y >= r.y && screenPoint.x <= r.x + r.width &&
           screenPoint.y <= r.y + r.height;
}

void Graphic::OnEnable() {
    World::MarkVisualChange();
}
void Graphic::OnDisable() {
    World::MarkVisualChange();
}

}  // namespace engine
