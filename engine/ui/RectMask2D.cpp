// Rectangular masks; the clipping itself is done by the draw-order traversal.
#include "engine/ui/RectMask2D.h"

#include "engine/core/World.h"

namespace engine {

void RectMask2D::OnEnable() {
    World::MarkVisualChange();
}
void RectMask2D::OnDisable() {
    World::MarkVisualChange();
}

}  // namespace engine
