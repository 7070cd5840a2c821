// The desktop window screen and the test screen.
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

Rect WindowScreen::SafeArea() const {
    const Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!hasSafeArea_) return whole;
    // Clipped on every read, so a window that shrank never reports a safe area outside itself.
    float x0 = std::clamp(safeArea_.x, 0.0f, whole.width);
    float y0 = std::clamp(safeArea_.y, 0.0f, whole.height);
    float x1 = std::clamp(safeArea_.x + safeArea_.width, x0, whole.width);
    float y1 = std::clamp(safeArea_.y + safeArea_.height, y0, whole.height);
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
    if (SafeArea() != before) changed_.Invoke();
}

void WindowScreen::SetWholeWindowSafe() {
    if (!hasSafeArea_) return;
    const Rect before = SafeArea();
    hasSafeArea_ = false;
    if (SafeArea() != before) changed_.Invoke();
}

void TestScreen::Set(int width, int height, Rect safeArea) {
    width_ = width;
    height_ = height;
    safeArea_ = safeArea;
    ++changes_;
    changed_.Invoke();
}

}  // namespace engine
