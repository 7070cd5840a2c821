// Sprites over textures.
#include "engine/gfx/Sprite.h"

#include <algorithm>

namespace engine {

// Ties a shared texture to a rectangle, a pivot and a scale. Both Create overloads end in this
// constructor, which replaces a scale that is not above 0 with 100, so unitSize can divide by it.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit) {
    // Measured before the texture is moved away below; a null texture gives an empty rectangle.
    const Rect whole{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
                     texture ? static_cast<float>(texture->height()) : 0.0f};
    return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

// A 200 pixel wide rect at 50 pixels per unit is 400 wide.
Vector2 Sprite::unitSize() const {
    return rect_.size() * (100.0f / pixelsPerUnit_);
}

}  // namespace engine
