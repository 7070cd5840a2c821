// Pixel-exact placement of plain-colour pieces.
#include "play/art/PixelLayer.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Places images on whole device pixels inside a container of any position and scale. FrameOf
// captures that position and scale, and Place undoes them to get local units, so the frame must
// match where the container lies when the pieces are drawn.
PixelFrame FrameOf(const engine::RectTransform& rt) {
    const engine::Rect r = rt.worldRect();
    return {{r.x, r.y}, rt.lossyScale()};
}

int SnapX(float x) {
    return static_cast<int>(std::lround(x));
}

int SnapY(float y) {
    // Halves go down here, while lround takes them away from zero: 2.5 gives 2, but 3 in SnapX.
    return static_cast<int>(std::ceil(y - 0.5f));
}

void PixelLayer::Attach(engine::GameObject* container) {
    container_ = container;
}

void PixelLayer::Place(const std::vector<PixelRect>& rects, engine::Color color,
                       const PixelFrame& frame) {
    rects_ = rects;
    // The frame's scale is a divisor below, so a container collapsed to zero keeps its pieces as
    // they were.
    if (!container_ || frame.scale.x == 0 || frame.scale.y == 0) return;
    while (pieces_.size() < rects.size()) {
        engine::GameObject* o =
            engine::GameObject::Create("Line" + std::to_string(pieces_.size()), container_);
        engine::RectTransform& rt = o->rectTransform();
        // With anchor and pivot both in the lower-left corner, the anchored position is the plain
        // offset between the two corners and the size delta is the full size.
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        auto* image = o->AddComponent<engine::Image>();
        image->raycastTarget = false;
        pieces_.push_back(image);
    }
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        engine::Image* image = pieces_[k];
        if (k >= rects.size()) {
            image->SetEnabled(false);
            continue;
        }
        // Local units that land on the pixel edges: the renderer's rounding then keeps them.
        const PixelRect& p = rects[k];
        engine::RectTransform& rt = image->rectTransform();
        // With origin 10 and scale 2, pixel 30 becomes local 10, which maps back to 10 + 10 x 2 =
        // 30.
        rt.SetAnchoredPosition({(static_cast<float>(p.x) - frame.origin.x) / frame.scale.x,
                                (static_cast<float>(p.y) - frame.origin.y) / frame.scale.y});
        rt.SetSizeDelta({static_cast<float>(p.w) / frame.scale.x,
                         static_cast<float>(p.h) / frame.scale.y});
        image->SetColor(color);
        image->SetEnabled(true);
    }
}
