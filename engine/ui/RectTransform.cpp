// Rect maths: every placement goes through PlaceRect.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Computes where elements sit from anchors, pivot, offsets and scale. Setters only store values
// and mark the visuals changed; sizes and positions are worked out afresh on each read, so a
// parent's change reaches its children without any notification. Reads climb the parent chain,
// through ParentRect for sizes and through LocalToWorld and WorldToLocal for points, ending at the
// root's own rect.
RectPlacement PlaceRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 lo = parentRect.min() + Vector2::Scale(anchorMin, parentRect.size());
    const Vector2 hi = parentRect.min() + Vector2::Scale(anchorMax, parentRect.size());
    // On one axis, a parent from -100 to 100 with anchors 0.25 and 0.75 gives lo -50 and hi 50; a
    // size delta of 20 makes the size 120. With pivot 0.5 and anchored position 10, the pivot
    // lands at 10.
    const Vector2 size = (hi - lo) + sizeDelta;
    // The pivot sits at the pivot's fraction between the anchors, moved by anchoredPosition;
    // with stretched anchors the size delta grows the rect around the pivot.
    const Vector2 anchorRef = lo + Vector2::Scale(hi - lo, pivot);
    return {size, anchorRef + anchoredPosition};
}

RectTransform* RectTransform::parent() const {
    auto* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->rectTransform() : nullptr;
}

void RectTransform::Changed() {
    World::MarkVisualChange();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Changed();
}
void RectTransform::SetLocalScale(Vector3 v) {
    if (localScale_ == v) return;
    localScale_ = v;
    Changed();
}

// A root has the zero rect here until SetRootRect supplies one.
Rect RectTransform::ParentRect() const {
    if (auto* p = parent()) return p->rect();
    return rootParentRect_;
}

// Uses the anchors and parent size of this moment: with anchors 0 and 1 in a parent 200 wide,
// asking for 150 stores -50. Later changes to either alter the resulting size.
void RectTransform::SetSize(Vector2 size) {
    const Rect pr = ParentRect();
    const Vector2 anchorSpan = Vector2::Scale(anchorMax_ - anchorMin_, pr.size());
    SetSizeDelta(size - anchorSpan);
}

void RectTransform::SetPointAnchor(Vector2 p) {
    SetAnchors(p, p);
}

// Pivot and local scale are kept, so a scale other than 1 still draws the rect smaller or larger
// than the parent.
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

Rect RectTransform::rect() const {
    // Anchored at a point, the size is the size delta whatever the parent: no walk up the tree
    // (per-frame checks on thousands of clue labels would otherwise climb to the root each).
    if (anchorMin_ == anchorMax_)
        return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
    const auto placed =
        PlaceRect(ParentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_);
    // The origin is the pivot: width 100 with pivot 0.25 gives x = -25.
    return {-pivot_.x * placed.size.x, -pivot_.y * placed.size.y, placed.size.x, placed.size.y};
}

Vector2 RectTransform::localPosition() const {
    return PlaceRect(ParentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_)
        .localPosition;
}

// The local position is anchoredPosition plus an offset that doesn't depend on it, so adding the
// remaining distance is exact: anchored 10, now at 60, target 80 gives 30.
void RectTransform::SetLocalPosition(Vector2 p) {
    SetAnchoredPosition(anchoredPosition_ + (p - localPosition()));
}

Vector2 RectTransform::lossyScale() const {
    Vector2 s{localScale_.x, localScale_.y};
    for (auto* p = parent(); p; p = p->parent())
        s = Vector2::Scale(s, {p->localScale_.x, p->localScale_.y});
    return s;
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    // Only translation and scale: world = parentWorld(localPosition + scale * local).
    Vector2 p = localPosition() + Vector2::Scale({localScale_.x, localScale_.y}, local);
    if (auto* par = parent()) return par->LocalToWorld(p);
    return p;
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    Vector2 inParent = world;
    if (auto* par = parent()) inParent = par->WorldToLocal(world);
    const Vector2 d = inParent - localPosition();
    // A zero scale would divide by zero, so it counts as 1; on that axis the result does not
    // invert LocalToWorld.
    const float sx = localScale_.x == 0 ? 1 : localScale_.x;
    const float sy = localScale_.y == 0 ? 1 : localScale_.y;
    return {d.x / sx, d.y / sy};
}

Vector2 RectTransform::position() const {
    return LocalToWorld({0, 0});
}

// Goes through the parent's space because anchoredPosition is measured there, unaffected by this
// element's own scale.
void RectTransform::SetPosition(Vector2 p) {
    Vector2 inParent = p;
    if (auto* par = parent()) inParent = par->WorldToLocal(p);
    SetLocalPosition(inParent);
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    const Rect r = rect();
    out[0] = LocalToWorld({r.x, r.y});
    out[1] = LocalToWorld({r.x, r.y + r.height});
    out[2] = LocalToWorld({r.x + r.width, r.y + r.height});
    out[3] = LocalToWorld({r.x + r.width, r.y});
}

Rect RectTransform::worldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    // Without rotation two opposite corners are enough. A negative scale swaps them, so min and
    // max keep width and height from going negative.
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
