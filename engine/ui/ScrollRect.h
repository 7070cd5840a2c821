// A scroll view: drags and the wheel move a content rect inside a viewport, with inertia.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // The moving rect; its anchored position is the scroll offset.
    RectTransform* content = nullptr;
    // The visible window; null means this object's own rect.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    // Elastic: seconds the content takes to spring back inside.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 1;
    // Raised with normalizedPosition() in the frame the content or the bounds moved.
    Event<Vector2> onValueChanged;

    // Speed of the content in anchored-position units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    // Stops gliding at once.
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    // 0 at the left / bottom end of the content, 1 at the right / top end. A content no
    // larger than the viewport reads 0 or 1 by its side of the viewport.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Viewport and content bounds in the viewport's local space (for tests and layout code).
    Rect viewBounds() const;
    Rect contentBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    RectTransform& ViewRect() const;
    void SetNormalizedPosition(float value, int axis);
    // How far the content must move (in viewport space) to be back inside, after moving it by
    // `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    // Viewport-space delta to the content parent's space.
    Vector2 ViewToContentParent(Vector2 d) const;
    Vector2 ContentParentToView(Vector2 d) const;
    void UpdatePrevData();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    bool hasPrev_ = false;
};

}  // namespace engine
