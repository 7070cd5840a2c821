// Event names and parameters of every tracked action.
#include "framework/services/TrackersController.h"

#include <string>

#include "framework/services/ServiceTrackers.h"

using org::velmora::framework::services::ServiceTrackers;

namespace {

// Turns each game action into one named event for ServiceTrackers. Events with a value go through
// SendOne, which wraps it as a single text parameter; the others are sent by name alone. The class
// keeps no state, so calls may come in any order.
void SendOne(std::string_view event, std::string_view parameter, std::string_view value) {
    // Name and value are copied into the list, so the views need to last only for this call.
    ServiceTrackers::Instance().Send(
        event, engine::AnalyticsParameters{{std::string(parameter), std::string(value)}});
}

// Parameters are sent as text, so a switch needs a fixed spelling.
std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void TrackersController::ChangeTheme(std::string_view name) {
    SendOne("change_theme", "theme", name);
}

void TrackersController::ChangeLanguage(std::string_view language) {
    SendOne("change_language", "language", language);
}

void TrackersController::ChangeFilterSize(std::string_view name) {
    SendOne("change_filter_size", "filter", name);
}

void TrackersController::ChangeFilterState(std::string_view name) {
    SendOne("change_filter_state", "filter", name);
}

void TrackersController::StartLevel() {
    // The nullopt picks the SDK call without parameters; an empty list would not.
    ServiceTrackers::Instance().Send("start_level", std::nullopt);
}

void TrackersController::ChangeJoystick(bool value) {
    SendOne("change_joystick", "is_on", BoolText(value));
}

// The text is sent unchecked, so callers must keep to the agreed words.
void TrackersController::ShowWindowUnlockLevel(std::string_view btnClick) {
    SendOne("show_window_open_level", "click", btnClick);
}

void TrackersController::ClickLampButton(bool reward) {
    SendOne("click_lamp_button", "reward", BoolText(reward));
}

void TrackersController::WinLevel() {
    ServiceTrackers::Instance().Send("win_level", std::nullopt);
}
