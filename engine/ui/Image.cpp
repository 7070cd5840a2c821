// Image settings and tile sizes.
#include "engine/ui/Image.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Holds the sprite and tiling settings, marks the visuals changed when one differs, and derives
// tile and native sizes from the sprite on demand.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    World::MarkVisualChange();
}

void Image::SetType(ImageType type) {
    if (type_ == type) return;
    type_ = type;
    World::MarkVisualChange();
}

void Image::SetFillCenter(bool fill) {
    if (fillCenter_ == fill) return;
    fillCenter_ = fill;
    World::MarkVisualChange();
}

// Zero and negative factors are ignored and the old one stays, because tileSize() divides by it.
void Image::SetPixelsPerUnitMultiplier(float m) {
    if (m <= 0 || ppuMultiplier_ == m) return;
    ppuMultiplier_ = m;
    World::MarkVisualChange();
}

Vector2 Image::tileSize() const {
    if (!sprite_) return {0, 0};
    return sprite_->unitSize() / ppuMultiplier_;
}

Vector2 Image::nativeSize() const {
    return sprite_ ? sprite_->unitSize() : Vector2{0, 0};
}

// Without a sprite the rect keeps its size instead of collapsing to zero.
void Image::SetNativeSize() {
    if (sprite_) rectTransform().SetSize(nativeSize());
}

}  // namespace engine
