// The desktop window screen and the test screen.
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

// Works out the safe area afresh on each read, from the window size, the edge insets and the
// backend's area if there is one. The setters for insets and areas compare the result before and
// after, and raise the event only when it differs; a new window size always raises it.
Rect WindowScreen::SafeArea() const {
    Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (insetLeft_ || insetTop_ || insetRight_ || insetBottom_) {
        // Insets larger than the window leave an empty area at the window's centre side.
        const float x0 = std::min(static_cast<float>(insetLeft_), whole.width);
        // With y upward, the bottom inset lifts y0 and the top inset lowers y1: 1080 × 1920 with
        // only a top inset of 100 gives {0, 0, 1080, 1820}.
        const float y0 = std::min(static_cast<float>(insetBottom_), whole.height);
        const float x1 = std::max(x0, whole.width - static_cast<float>(insetRight_));
        const float y1 = std::max(y0, whole.height - static_cast<float>(insetTop_));
        whole = {x0, y0, x1 - x0, y1 - y0};
    }
    if (!hasSafeArea_) return whole;
    // Clipped on every read, so a window that shrank never reports a safe area outside itself.
    float x0 = std::clamp(safeArea_.x, whole.x, whole.x + whole.width);
    float y0 = std::clamp(safeArea_.y, whole.y, whole.y + whole.height);
    // Clamping from x0 keeps the width from going negative: x 1200 and width 100 in a 1080 window
    // put both edges at 1080, so the width is 0.
    float x1 = std::clamp(safeArea_.x + safeArea_.width, x0, whole.x + whole.width);
    float y1 = std::clamp(safeArea_.y + safeArea_.height, y0, whole.y + whole.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void WindowScreen::SetWindowSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    changed_.Invoke();
}

void WindowScreen::SetSafeArea(Rect area) {
    area.width = std::max(area.width, 0.0f);
    area.height = std::max(area.height, 0.0f);
    if (hasSafeArea_ && area == safeArea_) return;
    const Rect before = SafeArea();
    hasSafeArea_ = true;
    safeArea_ = area;
    // An area reaching past the window may clip to the same result and raise nothing, yet it is
    // stored and counts once the window grows.
    if (SafeArea() != before) changed_.Invoke();
}

void WindowScreen::SetWholeWindowSafe() {
    if (!hasSafeArea_) return;
    const Rect before = SafeArea();
    hasSafeArea_ = false;
    if (SafeArea() != before) changed_.Invoke();
}

void WindowScreen::SetInsets(int left, int top, int right, int bottom) {
    const Rect before = SafeArea();
    insetLeft_ = std::max(left, 0);
    insetTop_ = std::max(top, 0);
    insetRight_ = std::max(right, 0);
    insetBottom_ = std::max(bottom, 0);
    if (SafeArea() != before) changed_.Invoke();
}

void TestScreen::Set(int width, int height, Rect safeArea) {
    width_ = width;
    height_ = height;
    safeArea_ = safeArea;
    // Counted before the event, so handlers see the new count.
    ++changes_;
    changed_.Invoke();
}

}  // namespace engine
