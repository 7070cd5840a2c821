// Chooses a canvas's scale factor from the screen size, as phone interface toolkits do.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(CanvasScaleMode mode);
    // Design resolution of the interface, in canvas units.
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height, between blends them on a log2 scale.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor used in ConstantPixelSize mode.
    void SetConstantScaleFactor(float factor);
    float constantScaleFactor() const { return constant_; }

    // The factor for the current screen size.
    float scaleFactor() const;
    // 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match); 1 for degenerate sizes.
    static float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCanvas();

    CanvasScaleMode mode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 reference_{800, 600};
    float match_ = 0;
    float constant_ = 1;
};

}  // namespace engine
