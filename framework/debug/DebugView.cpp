// The sliding console panel.
#include "framework/debug/DebugView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/DebugRightButton.h"

namespace org::velmora::framework::test {

// Moves the console panel between x = -width (closed) and x = 0 (open). Awake sets up the canvas
// scale, and Start lays out the two areas and parks the panel closed. A press in the edge strip
// then arms dragging, drags move the panel directly, and the release hands over to a timed slide
// towards one of the two ends.
void DebugView::Awake() {
    const engine::Vector2 screen = engine::Canvas::screenSize();
    const bool landscape = screen.x > screen.y;
    if (auto* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>())
        scaler->SetReferenceResolution(landscape ? engine::Vector2{2000, 1000}
                                                 : engine::Vector2{1000, 2000});
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
        canvas->SetScaleFactor(1);
}

void DebugView::Start() {
    _rt = &rectTransform();
    const engine::RectTransform* parent = _rt->parent();
    const engine::Rect area = parent ? parent->rect() : _rt->rect();
    const float w = area.width;
    const float h = area.height;
    if (_rtLogs && _rtButtons) {
        const engine::Vector2 screen = engine::Canvas::screenSize();
        // Landscape puts the areas side by side: for 2000 x 1000 each is 1000 x 1000, at x -500
        // and +500. Otherwise, a square screen included, they are stacked, with the logs above.
        if (screen.y < screen.x) {
            _rtLogs->SetSizeDelta({w * 0.5f, h});
            _rtLogs->SetAnchoredPosition({w * -0.25f, 0});
            _rtButtons->SetSizeDelta(_rtLogs->sizeDelta());
            _rtButtons->SetAnchoredPosition({w * 0.25f, 0});
        } else {
            _rtLogs->SetSizeDelta({w, h * 0.5f});
            _rtLogs->SetAnchoredPosition({0, h * 0.25f});
            _rtButtons->SetSizeDelta(_rtLogs->sizeDelta());
            _rtButtons->SetAnchoredPosition({0, h * -0.25f});
        }
    }
    _rt->Stretch();
    // The width is read after Stretch, so the panel moves out by its final width.
    _rt->SetAnchoredPosition({-width(), _rt->anchoredPosition().y});
    if (_mainView) _mainView->SetActive(false);
    Invoke("GG", 0.1f, [this] { GG(); });
}

float DebugView::width() const {
    return rectTransform().rect().width;
}

float DebugView::PointerX(const engine::PointerEventData& eventData) const {
    const engine::RectTransform* parent = rectTransform().parent();
    if (!parent) return eventData.position.x;
    // Subtracting the rect's left edge makes the result independent of the pivot: local x 480 in a
    // rect from -500 to 500 gives 980.
    return parent->WorldToLocal(eventData.position).x - parent->rect().x;
}

float DebugView::PointerDeltaX(const engine::PointerEventData& eventData) const {
    const engine::RectTransform* parent = rectTransform().parent();
    const float scale = parent ? parent->lossyScale().x : 1.0f;
    // Converts screen movement to parent units: 30 at scale 1.5 is 20. A zero scale would divide
    // by zero, so the raw delta is used.
    return scale != 0 ? eventData.delta.x / scale : eventData.delta.x;
}

void DebugView::OnPointerDown(engine::PointerEventData& eventData) {
    // The panel's right edge in the same units as PointerX. Open with width 1000 it is 1000, so a
    // press from 980 on starts a drag; closed it is 0.
    const float right = width() + rectTransform().anchoredPosition().x;
    _isMoving = PointerX(eventData) >= right - EDGE_STRIP;
    // A new press is the one thing that stops the slides under way.
    if (_isMoving) {
        StopAllRoutines();
        _lastDeltaX = 0;
    }
}

void DebugView::OnDrag(engine::PointerEventData& eventData) {
    if (!_isMoving) return;
    const float dx = PointerDeltaX(eventData);
    _lastDeltaX = dx;
    if (_mainView) _mainView->SetActive(true);
    SetPosition(rectTransform().anchoredPosition().x + dx);
}

void DebugView::OnPointerUp(engine::PointerEventData& eventData) {
    if (_isMoving) {
        // The pointer's last movement decides, also one straight up or down (delta x 0). A
        // release reported where the last movement ended did not move, so it keeps that delta.
        if (!(eventData.delta == engine::Vector2{0, 0})) _lastDeltaX = PointerDeltaX(eventData);
        // Each armed press ends in a slide, so the panel does not rest half open. A press without
        // movement leaves the delta at 0 and closes it.
        StartSlide(_lastDeltaX > 0 ? 0 : -width());
    }
    _isMoving = false;
}

void DebugView::SetPosition(float x) {
    auto& rt = rectTransform();
    rt.SetAnchoredPosition({std::clamp(x, -width(), 0.0f), rt.anchoredPosition().y});
    PlaceBadges();
}

void DebugView::PlaceBadges() {
    // Closed, the edge is at the screen's left and the badges sit outside it; open, the edge is
    // at the screen's right and they move inside.
    if (!_rightButton) return;
    _rightButton->SetBadgesInside(rectTransform().anchoredPosition().x > -width() / 2);
}

void DebugView::StartSlide(float x) {
    // A slide under way keeps running beside a new one; only a press stops them.
    StartRoutine(ToPosition(x));
}

void DebugView::GG() {
    // The panel is normally closed already, so this slide shows the content off screen for its
    // duration and then hides it.
    StartSlide(-width());
}

engine::Routine DebugView::ToPosition(float x) {
    if (_mainView) _mainView->SetActive(true);
    auto& rt = rectTransform();
    const float start = rt.anchoredPosition().x;
    float counter = 0;
    const float duration = SLIDE_SECONDS;
    while (counter < duration) {
        counter += engine::Time::unscaledDeltaTime();
        const float t = std::min(counter / duration, 1.0f);
        rt.SetAnchoredPosition({start + (x - start) * t, rt.anchoredPosition().y});
        PlaceBadges();
        co_await engine::NextFrame{};
    }
    rt.SetAnchoredPosition({x, rt.anchoredPosition().y});
    PlaceBadges();
    if (x != 0 && _mainView) _mainView->SetActive(false);
}

}  // namespace org::velmora::framework::test
