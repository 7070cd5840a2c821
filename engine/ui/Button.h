// A control that raises onClick when a press is released over it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised for a left click while the button is interactable and active.
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick as a click would (when interactable and active).
    void Press();
};

}  // namespace engine
