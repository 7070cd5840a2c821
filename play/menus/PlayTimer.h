// The play screen's clock: time spent on the puzzle, counted only while the top bar is shown
// (not paused, not won), the screen is alive and the game is in the foreground. The seconds go
// to the statistics, so they resume after leaving the puzzle and after a restart of the game.
#pragma once

#include "engine/core/Component.h"

class AnimatedCounter;
namespace org::velmora::framework::template_::game::menus {
class BaseMenu;
}

class PlayTimer : public engine::Component {
public:
    // Seconds between writes of the statistics file while the clock runs.
    static constexpr double SAVE_EVERY = 15;
    // Longest step one frame may add: a stalled or suspended process does not count.
    static constexpr double MAX_STEP = 2;

    // Scene-set: the counter that shows the time, and the menu whose showing lets it count.
    AnimatedCounter* counter = nullptr;
    org::velmora::framework::template_::game::menus::BaseMenu* bar = nullptr;

    // Whether the clock runs this frame.
    bool IsCounting() const;
    // Seconds of the current attempt at the puzzle being played.
    double Seconds() const;

protected:
    void Start() override;
    // The bar was hidden (paused): the time it was away does not count.
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Writes the statistics now (leaving, going to the background).
    void Flush();
    void Show();
    // Keeps a sleeping frame loop waking at the next whole second while counting.
    void WakeAtNextSecond();

    double _last = 0;
    double _sinceSave = 0;
    long long _shown = -1;
    bool _background = false;
    bool _solved = false;
    double _solvedSeconds = 0;
};
