// Placement of a scene object: anchors, pivot, anchored position, size delta and local scale.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// The one formula that places a rectangle inside its parent's rectangle.
// Given the parent's local rect (relative to the parent's pivot), returns this element's
// size and the position of its pivot in the parent's local space.
struct RectPlacement {
    Vector2 size;
    Vector2 localPosition;
};
RectPlacement PlaceRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta);

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    RectTransform* parent() const;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector3 v);
    // Sets the size along both axes, changing sizeDelta so that rect() has that size.
    void SetSize(Vector2 size);
    // Anchors at a point (min = max = p) with the same pivot: the common fixed-size element.
    void SetPointAnchor(Vector2 p);
    // Stretches over the whole parent with no offsets.
    void Stretch();

    // The element's rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    // Position of the pivot in the parent's local space.
    Vector2 localPosition() const;
    // Sets anchoredPosition so that the pivot lands at `p` in the parent's local space.
    void SetLocalPosition(Vector2 p);
    // Position of the pivot in world space (screen pixels, origin lower-left, y up).
    Vector2 position() const;
    // Sets anchoredPosition so that the pivot lands at world point `p`.
    void SetPosition(Vector2 p);
    // Product of the local scales from the root down to this element.
    Vector2 lossyScale() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector2 out[4]) const;
    // Axis-aligned world rectangle (lower-left corner and size).
    Rect worldRect() const;
    // World point to this element's local space (origin at the pivot), and back.
    Vector2 WorldToLocal(Vector2 world) const;
    Vector2 LocalToWorld(Vector2 local) const;

    // Size of a root element when it has no parent (a canvas root sets it from the screen).
    void SetRootRect(const Rect& parentRect) { rootParentRect_ = parentRect; }

private:
    Rect ParentRect() const;
    void Changed();

    GameObject* owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector3 localScale_{1, 1, 1};
    Rect rootParentRect_{0, 0, 0, 0};
};

}  // namespace engine
