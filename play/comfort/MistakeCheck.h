// "Check for mistakes", for one lamp: every mark that disagrees with the picture (a fill where
// the picture is empty, a cross where it is filled) pulses red for two seconds. Nothing changes
// on the board; undecided cells are never mistakes.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GameplayController;

class MistakeCheck : public engine::Component {
public:
    static MistakeCheck* Instance;
    static constexpr float PULSE_SECONDS = 2.0f;

    // Spends a lamp and shows the mistakes; with no lamp left it says so and spends nothing.
    // Returns the marks found wrong (row-major indices), empty when nothing was checked.
    std::vector<int> Check();
    // The cells pulsing now.
    const std::vector<engine::Image*>& Pulses() const { return _pulses; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Follow();
    void Clear();

    GameplayController* _followed = nullptr;
    engine::GameObject* _layer = nullptr;
    std::vector<engine::Image*> _pulses;
    float _left = 0;
};
