// Clips the drawing and the presses of everything below to this element's rectangle.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A mask shaped by its own graphic's rectangle; it may hide that graphic while clipping.
class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
