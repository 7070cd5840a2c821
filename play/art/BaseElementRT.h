// Base of the board, the clue panels and their labels: a rectangle with an optional animator.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

class BaseElementRT : public engine::Component {
public:
    // The element's own rectangle, taken when the component is created.
    engine::RectTransform* rt = nullptr;
    // The element's animator, taken when created; null when the element has none.
    engine::Animator* animator = nullptr;

    // Anchored position of rt.
    void SetPosition(engine::Vector2 pos);
    engine::Vector2 GetPosition() const;
    // Width and height of rt.
    void SetSize(engine::Vector2 size);
    engine::Vector2 GetSize() const;

    // Sets the animator's "hide" trigger; nothing without an animator.
    virtual void Hide();
    // Sets the animator's "show" trigger; nothing without an animator.
    virtual void Show();

protected:
    // The creation hook: fills rt and animator. Overrides call the base first.
    void Awake() override;
};
