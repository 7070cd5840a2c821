// Every tracked event's name and parameter, as the analytics SDK receives it.
#include "framework/services/TrackersController.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/services/ServiceTrackers.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::services::ServiceTrackers;

namespace {

// Checks what the analytics SDK receives for each call on TrackersController. A table pairs a call
// with the event name and the single parameter it should send, if it has one, and a loop runs the
// rows against the events recorded by `analytics`. The second test goes one level down, to
// ServiceTrackers::Send, where an empty list and no list must stay different.
class TrackersTest : public gmtest::GameFixture {};

TEST_F(TrackersTest, EachOperationSendsOneEventWithItsParameter) {
    struct Case {
        // Wrapping the calls lets operations with different argument types share one column;
        // nothing is sent until the loop calls it.
        std::function<void()> send;
        const char* event;
        const char* parameter;  // null: the event carries no parameter list
        const char* value;
    };
    // An event's name need not match its method: ShowWindowUnlockLevel sends
    // "show_window_open_level". Booleans travel as the texts "True" and "False", so both values
    // have a row.
    const Case cases[] = {
        {[] { TrackersController::ChangeTheme("DARK"); }, "change_theme", "theme", "DARK"},
        {[] { TrackersController::ChangeLanguage("Russian"); }, "change_language", "language",
         "Russian"},
        {[] { TrackersController::ChangeFilterSize("SMALL"); }, "change_filter_size", "filter",
         "SMALL"},
        {[] { TrackersController::ChangeFilterState("NOT_DONE"); }, "change_filter_state", "filter",
         "NOT_DONE"},
        {[] { TrackersController::StartLevel(); }, "start_level", nullptr, nullptr},
        {[] { TrackersController::ChangeJoystick(true); }, "change_joystick", "is_on", "True"},
        {[] { TrackersController::ChangeJoystick(false); }, "change_joystick", "is_on", "False"},
        {[] { TrackersController::ShowWindowUnlockLevel("cancel"); }, "show_window_open_level",
         "click", "cancel"},
        {[] { TrackersController::ShowWindowUnlockLevel("ok"); }, "show_window_open_level", "click",
         "ok"},
        {[] { TrackersController::ClickLampButton(true); }, "click_lamp_button", "reward", "True"},
        {[] { TrackersController::ClickLampButton(false); }, "click_lamp_button", "reward",
         "False"},
        {[] { TrackersController::WinLevel(); }, "win_level", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Without this, events from earlier rows would add to the count below.
        analytics->Clear();
        c.send();
        // Has to stop the test on failure, since reading element 0 of an empty list would be out
        // of range.
        ASSERT_EQ(analytics->events().size(), 1u);
        const auto& e = analytics->events()[0];
        EXPECT_EQ(e.name, c.event);
        if (c.parameter) {
            EXPECT_TRUE(e.withParameters);
            ASSERT_EQ(e.parameters.size(), 1u);
            EXPECT_EQ(e.parameters[0].first, c.parameter);
            EXPECT_EQ(e.parameters[0].second, c.value);
        } else {
            EXPECT_FALSE(e.withParameters);
        }
    }
}

TEST_F(TrackersTest, AnEmptyListIsStillSentAsAList) {
    // An engaged optional holding no entries, against std::nullopt in the next call. Neither
    // carries a parameter, so only withParameters tells them apart.
    ServiceTrackers::Instance().Send("e", engine::AnalyticsParameters{});
    ServiceTrackers::Instance().Send("e", std::nullopt);
    ASSERT_EQ(analytics->events().size(), 2u);
    EXPECT_TRUE(analytics->events()[0].withParameters);
    EXPECT_FALSE(analytics->events()[1].withParameters);
}

}  // namespace
