// The player's switches for play comfort, stored in the preferences: the run counter, contradiction
// highlighting, auto-cross, zoom, straight strokes for touch and thick lines counted from the top.
// With the first four off and the last two at their defaults play is exactly the plain game.
#pragma once

#include <string_view>

class PlayOptions {
public:
    enum class Option { RunCounter, Contradictions, AutoCross, Zoom, StraightTouch, ThickFromTop };

    static constexpr std::string_view RUN_COUNTER_KEY = "PlayRunCounter";
    static constexpr std::string_view CONTRADICTIONS_KEY = "PlayContradictions";
    static constexpr std::string_view AUTO_CROSS_KEY = "PlayAutoCross";
    static constexpr std::string_view ZOOM_KEY = "PlayZoom";
    static constexpr std::string_view STRAIGHT_TOUCH_KEY = "PlayStraightTouch";
    static constexpr std::string_view THICK_FROM_TOP_KEY = "PlayThickFromTop";

    // The stored value (1 on, 0 off), or the option's default: the counter and zoom on, the
    // two helpers that act on the board off, touch strokes free and thick lines from the bottom.
    static bool Get(Option option);
    static void Set(Option option, bool value);
    static std::string_view Key(Option option);
    static bool Default(Option option);
};
