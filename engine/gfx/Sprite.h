// A picture cut from a texture: texture rectangle, pivot and pixels per unit.
#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/gfx/Texture.h"

namespace engine {

// The edges of a sliced picture in texture pixels: drawn at their own size while the middle
// stretches, so that a card of any size needs only a picture of its corners.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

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

    // For sliced images: the edges that keep their size (zero: none).
    SpriteBorder border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    // For sliced images: the part inside the border is one opaque white, which is drawn as a
    // fill of the image's colour instead of a stretched copy.
    bool solidCenter() const { return solidCenter_; }
    void SetSolidCenter(bool solid) { solidCenter_ = solid; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    bool solidCenter_ = false;
};

}  // namespace engine
