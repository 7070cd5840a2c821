// Masks; the clipping itself is done by the draw-order walk.
#include "engine/ui/Mask.h"

#include "engine/core/World.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool show) {
    if (showMaskGraphic_ == show) return;
    showMaskGraphic_ = show;
    World::MarkVisualChange();
}

void Mask::OnEnable() {
    World::MarkVisualChange();
}
void Mask::OnDisable() {
    World::MarkVisualChange();
}

}  // namespace engine
