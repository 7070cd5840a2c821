// The screen the game draws on: size in pixels and the safe area clear of notches and bars.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

namespace engine {

// Pixels with the origin at the lower-left corner and y upward, as the rest of the engine.
class IScreen {
public:
    virtual ~IScreen() = default;
    // Width of the screen in pixels.
    virtual int Width() const = 0;
    // Height of the screen in pixels.
    virtual int Height() const = 0;
    // The part of the screen that no notch, rounded corner or system bar covers.
    virtual Rect SafeArea() const = 0;
    // Raised after the size or the safe area changed.
    Event<>& OnChanged() { return changed_; }

protected:
    Event<> changed_;
};

// Desktop screen: the backend reports the window's drawable size and, if it knows one, a safe
// area; without one the whole window is safe. The safe area is kept inside the window.
class WindowScreen : public IScreen {
public:
    // Starts as a 1080 × 1920 portrait phone until the backend reports the window.
    WindowScreen() = default;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Rect SafeArea() const override;

    // Called by the backend when the window is created or resized; negative sizes count as 0.
    void SetWindowSize(int width, int height);
    // A safe area inside the window (clipped to it); SetWholeWindowSafe() undoes it.
    void SetSafeArea(Rect area);
    // Makes the whole window the safe area again.
    void SetWholeWindowSafe();
    // Keeps these pixels at the window's edges out of the safe area, whatever size the window
    // takes later (a simulated notch); all zero undoes it.
    void SetInsets(int left, int top, int right, int bottom);

private:
    int width_ = 1080;
    int height_ = 1920;
    bool hasSafeArea_ = false;
    Rect safeArea_{};
    int insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
};

// Test double: any size and any safe area, unchecked, each change raised and counted.
class TestScreen : public IScreen {
public:
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Rect SafeArea() const override { return safeArea_; }

    // Sets everything at once and raises OnChanged.
    void Set(int width, int height, Rect safeArea);
    // How many times Set was called.
    int changes() const { return changes_; }

private:
    int width_ = 1080;
    int height_ = 1920;
    Rect safeArea_{0, 0, 1080, 1920};
    int changes_ = 0;
};

}  // namespace engine
