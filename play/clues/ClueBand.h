// The stripes behind every other clue line: opaque pieces in whole device pixels on the same
// boundaries as the board's rows or columns, laid out once per layout and theme instead of a
// translucent picture blended over the screen every frame.
#pragma once

#include "engine/core/Component.h"
#include "play/art/GridLines.h"
#include "play/art/PixelLayer.h"

namespace engine {
class Image;
}

class ClueBand : public engine::Component {
public:
    // Rows: the stripes stack upward, the first on the bottom line; columns: rightward.
    BandAxis axis = BandAxis::Rows;
    // Scene-set: the picture the band lies on. Its colour is mixed into the stripes' so that
    // they are opaque; without it the stripes keep the band's own colour.
    engine::Image* backdrop = nullptr;

    // Lays the stripes out for `lines` lines `rectSize` units apart over the band's rectangle.
    void Fit(int lines, float rectSize);
    // The stripes as last placed, in world pixels.
    const std::vector<PixelRect>& Stripes() const { return _layer.rects(); }
    // The stripes' colour: the band's colour over the backdrop's.
    engine::Color StripeColor() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Places the stripes again when the band moved on screen or a colour changed.
    void Snap();

    engine::Image* _pen = nullptr;  // the object's own image: its colour, never drawn
    PixelLayer _layer;
    int _lines = 0;
    float _rectSize = 0;
    PixelFrame _frame;
    engine::Vector2 _size{0, 0};
    engine::Color _color{0, 0, 0, 0};
    bool _placed = false;
    bool _system = false;
};
