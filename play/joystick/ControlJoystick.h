// The four-way pad of joystick mode: steps the board's cursor at once and every 0.2 s while an
// arrow is held, painting the held mark onto each cell it reaches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace org::velmora::gridmark::view::game {
class CenterPanel;
}

class ControlJoystick : public engine::Component {
public:
    // Seconds between repeated steps while an arrow is held.
    static constexpr float REPEAT_SECONDS = 0.2f;

    // Direction of the last pressed arrow: up (0, 1), down (0, -1), left (-1, 0), right (1, 0).
    engine::Vector2 direction{0, 0};
    // The scene's board, found when the component first starts.
    org::velmora::gridmark::view::game::CenterPanel* centerPanel = nullptr;

    // Press of an arrow: take its direction and step at once.
    void OnBeginUp();
    void OnBeginDown();
    void OnBeginLeft();
    void OnBeginRight();
    // Release of an arrow: stop every scheduled step.
    void OnEndUp();
    void OnEndDown();
    void OnEndLeft();
    void OnEndRight();
    // One step of the cursor, the held mark applied, and the next step scheduled.
    void Move();

protected:
    void Start() override;

private:
    void Begin(engine::Vector2 dir);
};
