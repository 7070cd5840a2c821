// The real game on test doubles, for checks that walk its scenes: boots through the splash,
// then opens the level screen or the play screen of a puzzle, in a screen of any size.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tests/support/GameHarness.h"

namespace engine {
class GameObject;
}

namespace gmtest {

class ShippedGame {
public:
    // Content from the source tree; `language` is stored as the earlier run's choice.
    ShippedGame(int width, int height, std::string language = "English");

    GameHarness& harness() { return harness_; }
    engine::World& world() { return harness_.world(); }
    void Step(int frames = 1) { harness_.Step(frames); }

    // The level screen, with the run-wide objects the bootstrap made.
    void OpenLevelScreen();
    // The play screen of `level` (of any pack), through the loader; false when it did not open.
    bool OpenPlay(std::string_view level);

    // The name of the catalogue's puzzle with the most cells (played with the joystick).
    static std::string BiggestPuzzle();

    // Calls `fn` on every object of every loaded scene, the kept ones too, active or not.
    void ForEachObject(const std::function<void(engine::GameObject&)>& fn) const;

private:
    GameHarness harness_;
};

}  // namespace gmtest
