// An interface picture: a sprite or a plain colour rectangle, drawn whole, tiled or sliced.
#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Sliced: the sprite's border keeps its size (scaled like the canvas) and the rest stretches.
enum class ImageType { Simple, Tiled, Sliced };

class Image : public Graphic {
public:
    // The picture; null draws a plain rectangle in color().
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    ImageType type() const { return type_; }
    void SetType(ImageType type);
    // Tiled images: whether the tiles are drawn (off leaves the rect empty); sliced images:
    // whether the middle inside the border is drawn.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    // Tiled images: tiles shrink by this factor (2 = twice as many tiles).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);

    // One tile's size in canvas units: sprite pixels × 100 / (pixelsPerUnit × multiplier).
    // Zero without a sprite.
    Vector2 tileSize() const;
    // Size that shows the sprite at its own resolution (zero without a sprite).
    Vector2 nativeSize() const;
    // Sets the rect's size to nativeSize().
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool fillCenter_ = true;
    float ppuMultiplier_ = 1;
};

}  // namespace engine
