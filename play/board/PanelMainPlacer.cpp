// Play-screen regions and the placement of the main panel and the joystick controls.
#include "play/board/PanelMainPlacer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "play/board/GameplayController.h"

bool ControlsAtSides(engine::Vector2 canvas) {
    return canvas.x > canvas.y;
}

engine::Rect BoardSpace(engine::Vector2 canvas, bool joystick) {
    const bool sides = joystick && ControlsAtSides(canvas);
    const bool band = joystick && !sides;
    const float left = kBoardMargin + (sides ? kControlsSideWidth : 0);
    const float bottom = kBoardMargin + (band ? kControlsHeight : 0);
    const float right = canvas.x - kBoardMargin - (sides ? kControlsSideWidth : 0);
    const float top = canvas.y - kTopBarHeight - kBoardMargin;
    return {left, bottom, std::max(right - left, 0.f), std::max(top - bottom, 0.f)};
}

void PanelMainPlacer::Update() {
    engine::RectTransform& rt = rectTransform();
    const engine::RectTransform* parent = rt.parent();
    const engine::Vector2 parentSize = parent ? parent->rect().size() : engine::Vector2{0, 0};
    const auto* controller = GameplayController::Instance;
    const int joystick = controller && controller->isControlJoystick ? 1 : 0;
    if (rt.rect().size() != _lastSize || parentSize != _lastParentSize || joystick != _lastJoystick)
        Place();
}

void PanelMainPlacer::Place() {
    engine::RectTransform& rt = rectTransform();
    const engine::RectTransform* parent = rt.parent();
    if (!parent) return;
    const engine::Vector2 canvas = parent->rect().size();
    const auto* controller = GameplayController::Instance;
    const bool joystick = controller && controller->isControlJoystick;
    _lastSize = rt.rect().size();
    _lastParentSize = canvas;
    _lastJoystick = joystick ? 1 : 0;

    // The panel is anchored at the parent's bottom centre with a centred pivot: its anchored
    // position is its centre, x measured from the parent's middle.
    const engine::Rect space = BoardSpace(canvas, joystick);
    const engine::Vector2 h = _lastSize * 0.5f;
    engine::Vector2 centre = space.center();
    // A panel too tall for the space keeps its top under the top bar.
    if (_lastSize.y > space.height) centre.y = space.y + space.height - h.y;
    rt.SetAnchoredPosition({centre.x - canvas.x / 2, centre.y});

    if (!controls) return;
    const bool sides = ControlsAtSides(canvas);
    if (sides) {
        // The whole height under the top bar; the pad centred in the left column, the buttons
        // in the right one.
        controls->SetAnchors({0, 0}, {1, 1});
        controls->SetPivot({0.5f, 0});
        controls->SetSizeDelta({0, -kTopBarHeight});
        controls->SetAnchoredPosition({0, 0});
        if (pad) {
            pad->SetPointAnchor({0, 0.5f});
            pad->SetAnchoredPosition({kControlsSideWidth / 2, 0});
        }
        if (buttons) {
            buttons->SetPointAnchor({1, 0.5f});
            buttons->SetAnchoredPosition({-kControlsSideWidth / 2, 0});
        }
    } else {
        // A band along the bottom: the pad on the left, the buttons on the right.
        controls->SetAnchors({0, 0}, {1, 0});
        controls->SetPivot({0.5f, 0});
        controls->SetSizeDelta({0, kControlsHeight});
        controls->SetAnchoredPosition({0, 0});
        if (pad) {
            pad->SetPointAnchor({0.28f, 0.5f});
            pad->SetAnchoredPosition({0, 0});
        }
        if (buttons) {
            buttons->SetPointAnchor({0.76f, 0.5f});
            buttons->SetAnchoredPosition({0, 0});
        }
    }
}
