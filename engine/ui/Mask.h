// Clips everything below to this element's rectangle, optionally hiding its own graphic.
#pragma once

#include "engine/core/Component.h"

namespace engine {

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
