// Canvas scale factors.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

// Works out how many pixels one canvas unit takes, either as a constant or from the screen size
// against a reference resolution. Every accepted change of a setting, and each enable or disable,
// refreshes the canvas on the same object, which reads the factor back through scaleFactor.
void CanvasScaler::SetUiScaleMode(CanvasScaleMode mode) {
    mode_ = mode;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    reference_ = resolution;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    RefreshCanvas();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    if (factor <= 0) return;
    constant_ = factor;
    RefreshCanvas();
}

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // A 1600×600 screen against 800×600 has logs 1 and 0; match 0.5 blends them to 0.5, a factor
    // of about 1.41.
    return std::pow(2.0f, logW + (logH - logW) * m);
}

float CanvasScaler::scaleFactor() const {
    if (mode_ == CanvasScaleMode::ConstantPixelSize) return constant_;
    return ScaleWithScreenSize(Canvas::screenSize(), reference_, match_);
}

void CanvasScaler::RefreshCanvas() {
    // Settings may be changed before the component sits on an object.
    if (!gameObject()) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

void CanvasScaler::Awake() {
    RefreshCanvas();
}
void CanvasScaler::OnEnable() {
    RefreshCanvas();
}
void CanvasScaler::OnDisable() {
    RefreshCanvas();
}

}  // namespace engine
