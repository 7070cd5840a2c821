// Scroll view movement: drag following, clamping, elastic spring-back and inertia.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Moves a content rect in response to drags, the wheel and its own velocity, and keeps it within
// the view as the movement type demands. Bounds and corrections are worked out in the view's local
// space, while positions and velocity are in the content parent's units, so deltas are converted
// between the two. Drag handlers place the content from the point where the drag began; Update
// then measures the drag speed, or glides and springs back once the drag is over. Update also
// compares the result with the last snapshot and raises the change event.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a content dragged beyond its edge by `overStretching` follows the pointer.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size has no scale for the stretch, and dividing by it must be avoided.
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below the view size. A stretch of 100 in a view
    // of 200 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target`, as the phone engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Polynomial approximation of e^-x that keeps the step stable for long frames. With smoothTime
    // 0.1 and dt 0.02, x is 0.4 and the factor about 0.67; from rest, a distance of 50 shrinks to
    // about 47 in that frame.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the target; the value then lands on it and the velocity drops to
    // zero, so the spring does not swing past.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
    return viewport ? *viewport : rectTransform();
}

Rect ScrollRect::viewBounds() const {
    return ViewRect().rect();
}

Rect ScrollRect::contentBounds() const {
    if (!content) return {};
    Vector2 corners[4];
    content->GetWorldCorners(corners);
    const RectTransform& view = ViewRect();
    const Vector2 a = view.WorldToLocal(corners[0]);
    const Vector2 b = view.WorldToLocal(corners[2]);
    // Taking minimum and absolute difference keeps the box valid when a negative scale swaps the
    // corners.
    Vector2 min{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // A content smaller than the view counts as view-sized, placed by its pivot.
    const Rect vb = viewBounds();
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(vb.size(), axis) - At(size, axis);
        if (excess > 0) {
            // With a view 200 high, a content 120 high and pivot y 1, the excess is 80: the bottom
            // moves down by 80 and the top edge stays where it was.
            At(min, axis) -= excess * At(pivot, axis);
            At(size, axis) = At(vb.size(), axis);
        }
    }
    return {min.x, min.y, size.x, size.y};
}

Vector2 ScrollRect::ViewToContentParent(Vector2 d) const {
    const Vector2 view = ViewRect().lossyScale();
    Vector2 parent{1, 1};
    if (content && content->parent()) parent = content->parent()->lossyScale();
    // Only scale is converted, as these are deltas, not points. With view scale 2 and parent scale
    // 1, a delta of 10 becomes 20. An axis with zero parent scale passes through unchanged.
    return {parent.x != 0 ? d.x * view.x / parent.x : d.x,
            parent.y != 0 ? d.y * view.y / parent.y : d.y};
}

Vector2 ScrollRect::ContentParentToView(Vector2 d) const {
    const Vector2 view = ViewRect().lossyScale();
    Vector2 parent{1, 1};
    if (content && content->parent()) parent = content->parent()->lossyScale();
    return {view.x != 0 ? d.x * parent.x / view.x : d.x,
            view.y != 0 ? d.y * parent.y / view.y : d.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == ScrollMovementType::Unrestricted || !content) return offset;
    const Rect cb = contentBounds();
    const Rect vb = viewBounds();
    // `delta` previews a move, so callers can correct a position before it is applied.
    const Vector2 min = cb.min() + delta;
    const Vector2 max = cb.max() + delta;
    if (horizontal) {
        // Bounds are at least view-sized, so a gap opens on one side of an axis at a time. With a
        // view from 0 to 200 and a content from -300 to 100, the right side lacks 100 and the
        // offset is +100.
        if (min.x > vb.x)
            offset.x = vb.x - min.x;
        else if (max.x < vb.x + vb.width)
            offset.x = vb.x + vb.width - max.x;
    }
    if (vertical) {
        if (max.y < vb.y + vb.height)
            offset.y = vb.y + vb.height - max.y;
        else if (min.y > vb.y)
            offset.y = vb.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    // Needs a content; callers check for it. A locked axis keeps its present value whatever was
    // computed for it.
    const Vector2 now = content->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    const Rect cb = contentBounds();
    const Rect vb = viewBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float cs = At(cb.size(), axis), vs = At(vb.size(), axis);
        const float cmin = At(cb.min(), axis), vmin = At(vb.min(), axis);
        // With nothing to scroll the division below would blow up, so the axis reads as one of its
        // ends.
        if (cs - vs <= 1e-4f)
            At(out, axis) = vmin > cmin ? 1.0f : 0.0f;
        else
            At(out, axis) = (vmin - cmin) / (cs - vs);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    const Rect cb = contentBounds();
    const Rect vb = viewBounds();
    const float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    // Inverse of normalizedPosition: 0.25 with 400 hidden puts the content minimum 100 before the
    // view's. The value is not clamped.
    const float wantedMin = At(vb.min(), axis) - value * hidden;
    Vector2 deltaView{0, 0};
    At(deltaView, axis) = wantedMin - At(cb.min(), axis);
    if (std::fabs(At(deltaView, axis)) <= 0.01f) return;
    Vector2 position = content->anchoredPosition();
    At(position, axis) += At(ViewToContentParent(deltaView), axis);
    // Written directly rather than through SetContentAnchoredPosition, so it also moves an axis
    // that users cannot scroll.
    content->SetAnchoredPosition(position);
    // Otherwise a running glide would carry the content away from the position just set.
    At(velocity_, axis) = 0;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press stops a glide at once, before any drag has begun.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content || !isActiveAndEnabled()) return;
    pointerStartLocalCursor_ = ViewRect().WorldToLocal(e.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content || !isActiveAndEnabled()) return;
    const Vector2 cursor = ViewRect().WorldToLocal(e.position);
    // Measured from the drag's start rather than the last event, so errors do not add up and the
    // content returns exactly with the pointer.
    const Vector2 pointerDelta = cursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + ViewToContentParent(pointerDelta);
    // Keep the content inside, then let an elastic one follow beyond its edge on a rubber band.
    const Vector2 offset =
        CalculateOffset(ContentParentToView(position - content->anchoredPosition()));
    // This puts the content at its edge. The elastic case then gives part of the stretch back: 100
    // too far in a view of 200 leaves it about 43 beyond.
    position += ViewToContentParent(offset);
    if (movementType == ScrollMovementType::Elastic) {
        const Rect vb = viewBounds();
        Vector2 rubber{0, 0};
        if (offset.x != 0) rubber.x = RubberDelta(offset.x, vb.width);
        if (offset.y != 0) rubber.y = RubberDelta(offset.y, vb.height);
        position -= ViewToContentParent(rubber);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // The velocity is kept, so Update can carry the glide on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    Vector2 delta = e.scrollDelta;
    // A wheel turned away from the user shows what lies above: the content moves down.
    delta.y *= -1;
    // A view with one axis takes the stronger wheel direction, so a plain wheel also scrolls a
    // horizontal list: scrollDelta (0, 1) becomes (-1, 0).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == ScrollMovementType::Clamped)
        position += ViewToContentParent(
            CalculateOffset(ContentParentToView(position - content->anchoredPosition())));
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds();
    prevContentBounds_ = contentBounds();
    hasPrev_ = true;
}

void ScrollRect::OnEnable() {
    // Forces a fresh snapshot in the next Update, so changes made while disabled are not reported
    // as movement.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::Update() {
    if (!content) return;
    if (!hasPrev_) UpdatePrevData();
    const float dt = World::Current().unscaledDeltaTime;
    const Vector2 offset = CalculateOffset({0, 0});
    if (dt > 0 && !dragging_ && (!(offset == Vector2{0, 0}) || !(velocity_ == Vector2{0, 0}))) {
        Vector2 position = content->anchoredPosition();
        const Vector2 offsetParent = ViewToContentParent(offset);
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over the glide's velocity, so a flung content runs past its edge
            // and is pulled back smoothly.
            if (movementType == ScrollMovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offsetParent, axis),
                               speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, half a second
                // keeps about 0.37 of the speed, and two halves keep 0.135.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == ScrollMovementType::Clamped)
            position += ViewToContentParent(
                CalculateOffset(ContentParentToView(position - content->anchoredPosition())));
        SetContentAnchoredPosition(position);
    }
    // Coasting, springing back, or tracking a held finger's speed needs the frames that follow.
    if (dragging_ || !(velocity_ == Vector2{0, 0}) || !(CalculateOffset({0, 0}) == Vector2{0, 0}))
        World::RequestNextFrame();
    if (dragging_ && inertia && dt > 0) {
        // Must run before the snapshot is renewed below, as it needs the last position. At dt 0.02
        // a new sample weighs 0.2, which smooths jitter, and holding still lets the speed fade
        // before release.
        const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!(viewBounds() == prevViewBounds_) || !(contentBounds() == prevContentBounds_) ||
        !(content->anchoredPosition() == prevPosition_)) {
        // Renewed before the event, so a move made by a listener shows up as a change in the next
        // Update.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
