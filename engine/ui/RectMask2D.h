// Clips the drawing and the presses of everything below to this element's rectangle.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
