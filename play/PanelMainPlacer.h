// Centres the play area's main panel in the space between the top bar and the bottom controls,
// and keeps a panel taller than that space on screen by lining its top up with the top bar.
#pragma once

#include "engine/core/Component.h"

// Height of the play screen's top bar band, in reference units of the 1080 x 1920 canvas: a
// band along the top of the safe area that holds the pause button and the buttons beside it.
// The board and its clues always lie below it.
constexpr float kTopBarHeight = 150.f;

class PanelMainPlacer : public engine::Component {
public:
    // Height kept free at the bottom of the parent for the controls.
    float reserveBottom = 0;
    // Height kept free at the top of the parent for the top bar.
    float reserveTop = kTopBarHeight;
    // Gap kept between the top bar and a panel too tall for the space.
    float marginTop = 25;

    // Places the panel now; the frame loop calls it whenever the sizes changed.
    void Place();

protected:
    void Update() override;

private:
    float _lastHeight = -1;
    float _lastParentHeight = -1;
};
