// Interfaces a component implements to receive pointer events from the EventSystem.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll
};

// Base of every handler. A component may decline an event kind it implements (a dispatcher
// with no listener for it), so that the event goes on to an ancestor.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    virtual bool HandlesEvent(EventTriggerType) const { return true; }
};

// The press began over this object (or a child without a press handler of its own).
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
// The press that this object took has ended, wherever the pointer is now.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// Released over the same object that took the press, without a drag elsewhere taking it.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// A press that may become a drag of this object (sent at the press).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
// The pressed pointer moved past the drag threshold.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
// Every move of a dragging pointer, also outside this object.
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
// The dragging pointer was released.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// The wheel turned over this object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
