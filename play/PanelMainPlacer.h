// Centres the play area's main panel in the space above the bottom controls, and keeps a panel
// taller than that space on screen by lining its top up with the canvas's top margin.
#pragma once

#include "engine/core/Component.h"

class PanelMainPlacer : public engine::Component {
public:
    // Height kept free at the bottom of the parent for the controls.
    float reserveBottom = 0;
    // Gap kept above a panel too tall for the space.
    float marginTop = 25;

    // Places the panel now; the frame loop calls it whenever the sizes changed.
    void Place();

protected:
    void Update() override;

private:
    float _lastHeight = -1;
    float _lastParentHeight = -1;
};
