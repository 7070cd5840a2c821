// The run counter: while a drag or a held mark button or key paints, a small bubble beside the
// finger (or the cursor) shows how many cells the run being painted spans. Gone on release.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RunCounter : public engine::Component {
public:
    // Scene-set: the bubble (placed by its centre in a full-screen parent) and its number.
    engine::GameObject* bubble = nullptr;
    engine::Text* text = nullptr;

    // The run shown now; 0 while the bubble is hidden.
    int Shown() const { return _shown; }

    // Cells from `start` to `end` along the stroke's longer direction, both ends counted.
    static int RunLength(engine::Vector2 start, engine::Vector2 end);

protected:
    void Start() override;
    void Update() override;

private:
    void Hide();
    // Shows `count` with the bubble's centre near `screen` (pixels), kept on the screen.
    void ShowAt(int count, engine::Vector2 screen, engine::Vector2 offset);

    int _shown = 0;
    bool _stroke = false;
    engine::Vector2 _strokeStart{0, 0};
};
