// Opaque rectangles laid out in whole device pixels: plain-colour images under one container,
// placed so that their edges fall on pixel boundaries wherever the container lies on screen.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// A rectangle in world pixels (origin at the screen's lower-left corner, y up).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

// Where an element lies on screen: the world position of its rectangle's lower-left corner and
// the world pixels one of its local units spans.
struct PixelFrame {
    engine::Vector2 origin{0, 0};
    engine::Vector2 scale{1, 1};
    bool operator==(const PixelFrame&) const = default;
};
PixelFrame FrameOf(const engine::RectTransform& rt);

// The pixel boundary nearest to a world coordinate, as the renderer rounds edges: it flips y to
// count rows from the top before rounding, so a y halfway between two boundaries goes to the
// lower one and an x halfway to the right one.
int SnapX(float x);
int SnapY(float y);

class PixelLayer {
public:
    // The object the pieces are made under; its own rectangle is the frame they are placed in.
    void Attach(engine::GameObject* container);
    engine::GameObject* container() const { return container_; }

    // Shows exactly `rects` in `color`, given where the container lies; reuses the pieces of
    // earlier calls and disables the ones left over.
    void Place(const std::vector<PixelRect>& rects, engine::Color color, const PixelFrame& frame);
    // The rectangles shown by the last Place.
    const std::vector<PixelRect>& rects() const { return rects_; }

private:
    engine::GameObject* container_ = nullptr;
    std::vector<engine::Image*> pieces_;
    std::vector<PixelRect> rects_;
};
