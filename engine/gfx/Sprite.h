// A picture cut from a texture: texture rectangle, pivot and pixels per unit.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Sprite {
public:
    // `rect` is in texture pixels from the bottom-left corner; `pivot` is a fraction of the rect.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    // Texture pixels covered, from the texture's bottom-left corner.
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in interface units: rect size × 100 / pixelsPerUnit (a canvas has 100 pixels per unit).
    Vector2 unitSize() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
