// Where the play screen's parts go: the top bar band, the joystick controls (a band along the
// bottom of a portrait screen, a column at each side of a landscape one) and the space left for
// the board and its clues. The placer component centres the main panel in that space and lays
// the controls out for the screen's shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

// Height of the play screen's top bar band, in reference units of the 1080 x 1920 canvas: a
// band along the top of the safe area that holds the pause button and the buttons beside it.
// The board and its clues always lie below it.
constexpr float kTopBarHeight = 150.f;
// Height of the joystick controls' band along the bottom of a portrait screen.
constexpr float kControlsHeight = 440.f;
// Width of each column of joystick controls at the sides of a landscape screen: the pad at the
// left, the fill and cross buttons at the right.
constexpr float kControlsSideWidth = 480.f;
// Gap kept between the board's space and the screen's edges, the top bar and the controls.
constexpr float kBoardMargin = 25.f;

// Whether a canvas of this size puts the joystick controls at its sides (wider than tall).
bool ControlsAtSides(engine::Vector2 canvas);
// The space the main panel may take on a canvas of this size (origin at its lower-left corner):
// below the top bar, clear of the controls when joystick control is on, inside the margins.
engine::Rect BoardSpace(engine::Vector2 canvas, bool joystick);

class PanelMainPlacer : public engine::Component {
public:
    // Scene-set: the controls' menu and, inside it, the pad and the mark buttons; laid out for
    // the canvas's shape. Any of them may be absent.
    engine::RectTransform* controls = nullptr;
    engine::RectTransform* pad = nullptr;
    engine::RectTransform* buttons = nullptr;

    // Places the panel and the controls now; the frame loop calls it whenever the canvas, the
    // panel or the control mode changed.
    void Place();

protected:
    void Update() override;

private:
    engine::Vector2 _lastSize{-1, -1};
    engine::Vector2 _lastParentSize{-1, -1};
    int _lastJoystick = -1;
};
