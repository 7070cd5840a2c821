// A pointer-event dispatcher for objects that register their handlers from code.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Takes only the kinds of events it has listeners for; the others go on to its ancestors.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    using Listener = std::function<void(PointerEventData&)>;

    // Adds a listener for one kind of event; listeners run in the order they were added.
    void AddListener(EventTriggerType type, Listener listener);
    // Removes every listener of one kind, or of every kind.
    void RemoveListeners(EventTriggerType type);
    void RemoveAllListeners();

    bool HandlesEvent(EventTriggerType type) const override;
    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Raise(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Raise(EventTriggerType::Scroll, e); }

private:
    void Raise(EventTriggerType type, PointerEventData& e);
    struct Entry {
        EventTriggerType type;
        Listener listener;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
