// Places the win card and the result area for the screen's shape: stacked in portrait (the
// picture above the card), side by side in landscape; shrinks a card taller than the screen.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class PlayMenusLayout : public engine::Component {
public:
    // Scene-set; all share one parent, the canvas.
    engine::RectTransform* resultArea = nullptr;
    engine::RectTransform* winCard = nullptr;
    engine::RectTransform* pauseCard = nullptr;
    // Scene-set, may be absent: the help card, fitted like the pause card.
    engine::RectTransform* helpCard = nullptr;
    // Band kept free at the top for the top bar.
    float topBarHeight = 0;
    // Gap between the cards and the screen's edges.
    float margin = 60;

    // Lays everything out for the parent's current size.
    void Place();

protected:
    void Start() override;
    void Update() override;

private:
    float _w = -1, _h = -1;
};
