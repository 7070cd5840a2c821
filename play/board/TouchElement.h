// Base of components that react to touches: the engine's pointer events become three touch
// hooks (began at the press, moved while dragging, ended when the drag ends).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace org::velmora::framework::template_::game::menus {

class TouchElement : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
public:
    // Pointer handlers: down -> OnTouchedBegan, drag -> OnTouchedMoved, drag end ->
    // OnTouchedEnded; up and drag begin do nothing, so a tap without a drag never ends.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The touch hooks; nothing in the base.
    virtual void OnTouchedBegan(engine::PointerEventData& eventData);
    virtual void OnTouchedMoved(engine::PointerEventData& eventData);
    virtual void OnTouchedEnded(engine::PointerEventData& eventData);

    // The point of this element's rectangle, in its local space, under the screen position
    // `pos` (pixels, origin lower-left); (0, 0) when the element is scaled to nothing.
    engine::Vector2 ConvertPosToTransform(engine::Vector2 pos) const;
};

}  // namespace org::velmora::framework::template_::game::menus
