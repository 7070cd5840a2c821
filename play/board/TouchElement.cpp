// Pointer events to touch hooks.
#include "play/board/TouchElement.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace org::velmora::framework::template_::game::menus {

// Press, drag and drag end are handed straight to the touch hooks, so a subclass overrides the
// hooks and leaves the engine's handlers alone.
void TouchElement::OnPointerDown(engine::PointerEventData& eventData) {
    OnTouchedBegan(eventData);
}
void TouchElement::OnDrag(engine::PointerEventData& eventData) {
    OnTouchedMoved(eventData);
}
void TouchElement::OnPointerUp(engine::PointerEventData&) {}
void TouchElement::OnBeginDrag(engine::PointerEventData&) {}
void TouchElement::OnEndDrag(engine::PointerEventData& eventData) {
    OnTouchedEnded(eventData);
}

void TouchElement::OnTouchedBegan(engine::PointerEventData&) {}
void TouchElement::OnTouchedMoved(engine::PointerEventData&) {}
void TouchElement::OnTouchedEnded(engine::PointerEventData&) {}

engine::Vector2 TouchElement::ConvertPosToTransform(engine::Vector2 pos) const {
    const engine::RectTransform& rt = rectTransform();
    const engine::Vector2 scale = rt.lossyScale();
    // A rectangle collapsed on either axis has no usable inverse mapping, so the scale is tested
    // before the conversion.
    if (scale.x == 0 || scale.y == 0 || !std::isfinite(scale.x) || !std::isfinite(scale.y))
        return {0, 0};
    const engine::Vector2 local = rt.WorldToLocal(pos);
    // The result is tested as well, since a finite scale does not rule out a non-finite position.
    // Callers cannot tell this (0, 0) from a real hit on the local origin.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return {0, 0};
    return local;
}

}  // namespace org::velmora::framework::template_::game::menus
