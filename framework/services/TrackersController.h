// The game's table of analytics events: one operation per event.
#pragma once

#include <string_view>

class TrackersController {
public:
    TrackersController() = delete;

    // "change_theme" with "theme" = the theme type's name ("LIGHT", "DARK").
    static void ChangeTheme(std::string_view name);
    // "change_language" with "language" = the language's name ("English").
    static void ChangeLanguage(std::string_view language);
    // "change_filter_size" with "filter" = the size filter's name ("SMALL").
    static void ChangeFilterSize(std::string_view name);
    // "change_filter_state" with "filter" = the state filter's name ("DONE").
    static void ChangeFilterState(std::string_view name);
    // "start_level" without parameters.
    static void StartLevel();
    // "change_joystick" with "is_on" = "True" or "False", the mode after the change.
    static void ChangeJoystick(bool value);
    // "show_window_open_level" with "click" = "ok" or "cancel".
    static void ShowWindowUnlockLevel(std::string_view btnClick);
    // "click_lamp_button" with "reward" = "True" when a rewarded video is started.
    static void ClickLampButton(bool reward);
    // "win_level" without parameters.
    static void WinLevel();
};
