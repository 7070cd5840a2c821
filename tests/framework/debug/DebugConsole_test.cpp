// Tests of the debug console: the newest-100 selection and type filter, the type buttons, the
// badges, the tab row, and the sliding panel's edge strip, release and slide rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/debug/DebugConsolePrefab.h"
#include "framework/debug/DebugLogTypeButton.h"
#include "framework/debug/DebugRightButton.h"
#include "framework/debug/DebugScrollView.h"
#include "framework/debug/DebugToggleGroup.h"
#include "framework/debug/DebugView.h"
#include "framework/debug/Log.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::debug::CreateDebugConsole;
using org::velmora::framework::debug::DebugLogTypeButton;
using org::velmora::framework::debug::Log;
using org::velmora::framework::test::DebugRightButton;
using org::velmora::framework::test::DebugToggleGroup;
using org::velmora::framework::test::DebugView;
using LogType = Log::LogType;

namespace {

// Shared setup for the console tests. A test calls OpenConsole, which fills the three pointers
// below, then drives the console through log calls, direct pointer events or Step, which runs
// frames of 1/60 s unless given another length. The pointers do not own their objects and stay
// null until the console exists.
class ConsoleTest : public gmtest::GameFixture {
protected:
    ConsoleTest() : GameFixture("console") {}
    void SetUp() override {
        // A portrait screen: the width of 1000 is where the closed position of -1000 in the tests
        // below comes from. A test that wants another shape sets it before OpenConsole.
        engine::Canvas::SetScreenSize(1000, 2000);
        GameFixture::SetUp();
    }
    // Creates the console as the app does, then starts Log.
    void OpenConsole() {
        // Logged on purpose before the console exists, so that the tests can tell that creating
        // the console drops earlier entries.
        Log::D("Before", "the console");
        view = CreateDebugConsole();
        Log::Init();
        // Read after Log::Init, since without a console Init leaves both pointers null.
        scroll = Log::_debugScrollView;
        badges = Log::_debugRightButton;
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(badges, nullptr);
        Step();
    }
    // The lines the log view shows, without their markup.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        const std::string& text = scroll->shownText();
        std::size_t start = 0;
        // Text after the last newline is not returned, so a shown line counts only if it ends in a
        // newline, and empty text gives no lines. Each piece compares directly with the result of
        // Line.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        return out;
    }
    // Expected lines come from the formatter that Log itself offers, so these tests check which
    // entries are shown and in what order, not the markup.
    static std::string Line(LogType type, const std::string& title, const std::string& message) {
        return Log::FormatLine(type, title, message);
    }
    engine::GameObject* Find(const std::string& path) const {
        // The search starts at the parent of the view's object, which is why paths begin with
        // "DebugView/".
        return view->gameObject()->parent()->Find(path);
    }

    DebugView* view = nullptr;
    DebugScrollView* scroll = nullptr;
    DebugRightButton* badges = nullptr;
};

TEST_F(ConsoleTest, CreationEmptiesLogsAndInitShowsTheIdeas) {
    OpenConsole();
    // The entry made before the console is gone; the 19 ideas are shown, TEMP is hidden.
    ASSERT_EQ(Log::Logs.size(), 19u);
    EXPECT_EQ(Lines().size(), 19u);
    EXPECT_EQ(scroll->_debugText->text(), scroll->shownText());
    EXPECT_TRUE(scroll->GetEnabledType(LogType::DEBUG));
    EXPECT_TRUE(scroll->GetEnabledType(LogType::IDEA));
    EXPECT_FALSE(scroll->GetEnabledType(LogType::TEMP));
}

TEST_F(ConsoleTest, EmptyLogsRenderEmptyText) {
    OpenConsole();
    // Clearing empties the stored list as well as the shown text, unlike switching a type off,
    // which just hides its entries.
    scroll->ClearText();
    EXPECT_TRUE(Log::Logs.empty());
    EXPECT_EQ(scroll->shownText(), "");
    EXPECT_EQ(scroll->_debugText->text(), "");
}

TEST_F(ConsoleTest, ShowsTheNewest100ShownEntries) {
    OpenConsole();
    scroll->ClearText();
    // Makes 150 DEBUG entries and, for even i, 75 TEMP entries. With TEMP hidden, the newest 100
    // shown are DEBUG 50 to 149, so hidden entries do not use up the limit.
    for (int i = 0; i < 150; ++i) {
        Log::D("D", i);
        if (i % 2 == 0) Log::T("T", i);
    }
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), Line(LogType::DEBUG, "D", "50"));
    EXPECT_EQ(lines.back(), Line(LogType::DEBUG, "D", "149"));

    // TEMP on: the newest 100 among both types.
    scroll->ChangeEnabledType(LogType::TEMP, true);
    scroll->ChangeEnabledType(LogType::TEMP, true);  // twice changes nothing
    lines = Lines();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.back(), Line(LogType::DEBUG, "D", "149"));
    // Counting back, each pair of numbers gives three entries: 149, then TEMP and DEBUG 148.
    // Thirty-three pairs make 99 entries and reach down to 84, so the hundredth is DEBUG 83.
    EXPECT_EQ(lines.front(), Line(LogType::DEBUG, "D", "83"));

    // DEBUG off: only the 75 TEMP lines remain, the oldest first.
    scroll->ChangeEnabledType(LogType::DEBUG, false);
    // 75 is below the limit of 100, so the view goes back to the very first TEMP entry.
    lines = Lines();
    ASSERT_EQ(lines.size(), 75u);
    EXPECT_EQ(lines.front(), Line(LogType::TEMP, "T", "0"));
    EXPECT_EQ(Log::Logs.size(), 225u);  // hidden entries stay in the list
}

// StartIndex gives the position in the full list from which showing begins, so it must step over
// hidden entries while counting the shown ones.
TEST_F(ConsoleTest, StartIndexTable) {
    std::vector<Log::LogData> logs;
    const std::vector<LogType> shown{LogType::ERROR};
    EXPECT_EQ(DebugScrollView::StartIndex(logs, shown), 0u);
    for (int i = 0; i < 99; ++i) logs.emplace_back(LogType::ERROR, "e");
    EXPECT_EQ(DebugScrollView::StartIndex(logs, shown), 0u);  // 99 shown: from the oldest
    logs.emplace_back(LogType::DEBUG, "d");
    logs.emplace_back(LogType::ERROR, "e");
    // 100 shown: the oldest of them is the first entry.
    EXPECT_EQ(DebugScrollView::StartIndex(logs, shown), 0u);
    logs.emplace_back(LogType::ERROR, "e");
    // There are now 101 errors, with the DEBUG entry at index 99 between them. Indices 1 to 98
    // hold 98 errors and indices 100 and 101 hold two more, which makes 100 and leaves out index
    // 0.
    EXPECT_EQ(DebugScrollView::StartIndex(logs, shown), 1u);
    // With no type shown the count never reaches 100, so the result is 0.
    EXPECT_EQ(DebugScrollView::StartIndex(logs, {}), 0u);
}

TEST_F(ConsoleTest, RefreshScrollsToTheBottomATenthOfASecondLater) {
    OpenConsole();
    // Twelve frames are 0.2 s, enough for the refresh caused by opening to run before the one
    // under test is requested.
    Step(12);
    // The 200 calls must not push the refresh back or queue further ones: it is done 0.117 s
    // later, with nothing left pending.
    for (int i = 0; i < 200; ++i) Log::D("Line", i);
    EXPECT_TRUE(scroll->IsInvoking("RefreshScrollContentSize"));
    Step(5);  // 0.083 s
    EXPECT_TRUE(scroll->IsInvoking("RefreshScrollContentSize"));
    Step(2);  // 0.117 s
    EXPECT_FALSE(scroll->IsInvoking("RefreshScrollContentSize"));
    auto* rect = scroll->_scrollRect;
    // The content has to be taller than the view, or being scrolled to the bottom would prove
    // nothing.
    EXPECT_GT(rect->content->rect().height, rect->viewBounds().height);
    const float textHeight = scroll->_debugText->rectTransform().rect().height;
    EXPECT_GE(rect->content->rect().height, textHeight);
    // The content follows the height of the text, with at most 40 units to spare.
    EXPECT_LE(rect->content->rect().height, textHeight + 40);
    // Refreshing again keeps the width the lines wrap in.
    const float width = rect->content->rect().width;
    Log::D("Line", "more");
    Step(12);
    EXPECT_FLOAT_EQ(rect->content->rect().width, width);
    EXPECT_FLOAT_EQ(width, rect->viewBounds().width);
    // A normalized position of 0 is the bottom, where the newest line is.
    EXPECT_NEAR(rect->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ConsoleTest, TypeButtonFlipsItsType) {
    OpenConsole();
    // The buttons sit under MainView, which is inactive while the console is closed. It is
    // switched on and given a frame so that the buttons have taken their state before it is read.
    view->_mainView->SetActive(true);
    Step();
    auto* temp =
        Find("DebugView/MainView/Buttons/LogsPanel/TEMP")->GetComponent<DebugLogTypeButton>();
    auto* error =
        Find("DebugView/MainView/Buttons/LogsPanel/ERROR")->GetComponent<DebugLogTypeButton>();
    ASSERT_NE(temp, nullptr);
    EXPECT_FALSE(temp->isEnabled());
    EXPECT_FALSE(temp->_enabledGO->activeSelf());
    EXPECT_TRUE(temp->_disabledGO->activeSelf());
    EXPECT_TRUE(error->isEnabled());

    Log::T("Temp", "line");
    // The TEMP line is already stored but hidden, so switching the type on must add exactly one
    // line without a new log call.
    const auto before = Lines().size();
    temp->OnClick();
    EXPECT_TRUE(temp->isEnabled());
    EXPECT_TRUE(temp->_enabledGO->activeSelf());
    EXPECT_FALSE(temp->_disabledGO->activeSelf());
    EXPECT_EQ(Lines().size(), before + 1);
    EXPECT_EQ(Lines().back(), Line(LogType::TEMP, "Temp", "line"));
    temp->OnClick();
    EXPECT_FALSE(scroll->GetEnabledType(LogType::TEMP));
}

TEST_F(ConsoleTest, BadgesAreHiddenUntilCountedAndShowTheirCount) {
    OpenConsole();
    EXPECT_FALSE(badges->_logErrorBg->activeSelf());
    EXPECT_FALSE(badges->_exceptionErrorBg->activeSelf());
    Log::E("Grid", "one");
    Log::E("Grid", "two");
    EXPECT_TRUE(badges->_logErrorBg->activeSelf());
    EXPECT_EQ(badges->_logErrorText->text(), "2");
    EXPECT_FALSE(badges->_exceptionErrorBg->activeSelf());

    // The exception is shown as an ERROR line, yet it raises its own badge and leaves the error
    // count at 2.
    engine::Debug::LogException("bad index", "Board.Update");
    EXPECT_TRUE(badges->_exceptionErrorBg->activeSelf());
    EXPECT_EQ(badges->_exceptionErrorText->text(), "1");
    EXPECT_EQ(badges->_logErrorText->text(), "2");
    EXPECT_EQ(Lines().back(), Line(LogType::ERROR, "bad index", "Board.Update"));
}

TEST_F(ConsoleTest, BadgesStartHiddenEvenAfterAnErrorBeforeTheFirstFrame) {
    // OpenConsole is not used here because it runs a frame, and both errors have to arrive before
    // the first one.
    Log::Reset();
    view = CreateDebugConsole();
    Log::Init();
    Log::E("AppStart", "no config");
    engine::Debug::LogException("bad config", "AppStart.Init");
    Step();
    DebugRightButton* button = Log::_debugRightButton;
    EXPECT_FALSE(button->_logErrorBg->activeSelf());
    EXPECT_FALSE(button->_exceptionErrorBg->activeSelf());
    // The next error shows the badge with every error counted so far.
    Log::E("AppStart", "still no config");
    EXPECT_TRUE(button->_logErrorBg->activeSelf());
    // One error from before the first frame plus this one. The exception badge stays hidden
    // although an exception came in earlier, since a badge appears when its own kind is reported
    // next.
    EXPECT_EQ(button->_logErrorText->text(), "2");
    EXPECT_FALSE(button->_exceptionErrorBg->activeSelf());
}

TEST_F(ConsoleTest, ToggleGroupShowsThePanelOfTheToggleThatIsOn) {
    auto* root = engine::GameObject::Create("Tabs");
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        toggles.push_back(engine::GameObject::Create("Tab", root)->AddComponent<engine::Toggle>());
        panels.push_back(engine::GameObject::Create("Panel", root));
    }
    auto* group = root->AddComponent<DebugToggleGroup>();
    group->_toggles = toggles;
    group->_panels = panels;
    // Set without notifying, so the panels must pick up the state by themselves in the frame that
    // follows.
    toggles[1]->SetIsOnWithoutNotify(true);
    Step();
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(panels[2]->activeSelf());

    // Three toggles, two panels: the error, and no panel changes.
    group->_panels = {panels[0], panels[1]};
    // With matching lists this state would show panel 0 and hide panel 1. Panel 1 staying on
    // therefore proves that the mismatch is refused before a panel is touched.
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[1]->SetIsOnWithoutNotify(false);
    group->OnChangeToggle();
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_EQ(Log::Logs.back().Text, Line(LogType::ERROR, "DebugToggleGroup.OnChangeToggle",
                                          "_toggles.Length != _panels.Length"));
}

// The console opens on its first tab, "Logs", with the type switches and CLEAR and CLOSE shown,
// however many tabs follow it.
TEST_F(ConsoleTest, OpensOnTheLogsTabWithItsPanel) {
    auto panel = [](const char* name) {
        return org::velmora::framework::debug::DebugConsoleTab{
            name, [name](engine::GameObject& area) {
                auto* o = engine::GameObject::Create(std::string(name) + "Panel", &area);
                o->rectTransform().Stretch();
                return o;
            }};
    };
    view = CreateDebugConsole({panel("Ads"), panel("Vibro")});
    Log::Init();
    Step(3);
    view->_mainView->SetActive(true);  // as a drag from the edge shows it
    Step(1);
    auto* tabs = view->gameObject()->GetComponentInChildren<DebugToggleGroup>(true);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->_toggles.size(), 3u);
    EXPECT_TRUE(tabs->_toggles[0]->isOn());
    EXPECT_FALSE(tabs->_toggles[1]->isOn());
    EXPECT_FALSE(tabs->_toggles[2]->isOn());
    EXPECT_TRUE(tabs->_panels[0]->activeSelf());
    EXPECT_FALSE(tabs->_panels[1]->activeSelf());
    EXPECT_FALSE(tabs->_panels[2]->activeSelf());
    // Choosing another tab still switches the panels.
    tabs->_toggles[2]->SetIsOn(true);
    EXPECT_FALSE(tabs->_toggles[0]->isOn());
    EXPECT_FALSE(tabs->_panels[0]->activeSelf());
    EXPECT_TRUE(tabs->_panels[2]->activeSelf());
}

// The badges beside the edge button stay on screen: outside the edge while the console is
// closed (at the screen's left), inside it while open (the edge is then at the screen's right).
// The grip shows on a white screen as on a black one.
TEST_F(ConsoleTest, BadgesStayOnScreenOpenOrClosedAndTheGripShowsOnWhiteAndBlack) {
    OpenConsole();
    Log::E("Grid", "one");
    engine::Debug::LogException("bad index", "Board.Update");
    Step(10);
    const float screenWidth = engine::Canvas::screenSize().x;
    auto onScreen = [&](const char* what) {
        for (engine::GameObject* badge : {badges->_logErrorBg, badges->_exceptionErrorBg}) {
            const engine::Rect r = badge->rectTransform().worldRect();
            EXPECT_GE(r.x, 0) << what;
            EXPECT_LE(r.x + r.width, screenWidth) << what;
        }
    };
    onScreen("closed");
    view->SetPosition(0);
    Step();
    onScreen("open");
    view->StartRoutine(view->ToPosition(-view->width()));
    Step(20);
    onScreen("closed again");

    // Over white and over black, some part of the grip differs from the screen clearly.
    auto over = [](engine::Color c, float back) { return c.r * c.a + back * (1 - c.a); };
    for (const float back : {1.0f, 0.0f}) {
        float most = 0;
        for (const char* path : {"DebugView/RightButton/GripFrame",
                                 "DebugView/RightButton/GripFrame/Grip"}) {
            engine::GameObject* part = Find(path);
            ASSERT_NE(part, nullptr) << path;
            const engine::Color c = part->GetComponent<engine::Image>()->color();
            most = std::max(most, std::abs(over(c, back) - back));
        }
        EXPECT_GT(most, 0.5f) << "on " << back;
    }
}

TEST_F(ConsoleTest, StartsClosedWithTheLayoutOfAPortraitScreen) {
    OpenConsole();
    // The closing slide starts 0.1 s after the start and takes 0.2 s, so 21 frames, or 0.35 s,
    // leave the console at rest. Other tests wait the same way before they set a position.
    Step(20);
    auto& rt = view->rectTransform();
    EXPECT_FLOAT_EQ(view->width(), 1000);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, -1000);
    EXPECT_FALSE(view->_mainView->activeSelf());
    // The 1000 by 2000 screen is split into two squares, the logs centred 500 above the middle and
    // the buttons 500 below it.
    EXPECT_EQ(view->_rtLogs->sizeDelta(), (engine::Vector2{1000, 1000}));
    EXPECT_EQ(view->_rtLogs->anchoredPosition(), (engine::Vector2{0, 500}));
    EXPECT_EQ(view->_rtButtons->anchoredPosition(), (engine::Vector2{0, -500}));
    // The edge button stays on screen at the left edge.
    EXPECT_TRUE(badges->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(badges->rectTransform().worldRect().x, -20);
}

TEST_F(ConsoleTest, StartsClosedWithTheLayoutOfALandscapeScreen) {
    // Has to come before OpenConsole, because the layout is taken from the screen size when the
    // console starts. The two squares then lie side by side.
    engine::Canvas::SetScreenSize(2000, 1000);
    OpenConsole();
    auto& rt = view->rectTransform();
    EXPECT_FLOAT_EQ(view->width(), 2000);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, -2000);
    EXPECT_EQ(view->_rtLogs->sizeDelta(), (engine::Vector2{1000, 1000}));
    EXPECT_EQ(view->_rtLogs->anchoredPosition(), (engine::Vector2{-500, 0}));
    EXPECT_EQ(view->_rtButtons->sizeDelta(), (engine::Vector2{1000, 1000}));
    EXPECT_EQ(view->_rtButtons->anchoredPosition(), (engine::Vector2{500, 0}));
    // The closing slide is called by name a tenth of a second after the start.
    EXPECT_TRUE(view->IsInvoking("GG"));
    // OpenConsole has already run one frame, so this makes five, which is the 0.083 s noted here.
    Step(4);  // 0.083 s
    EXPECT_TRUE(view->IsInvoking("GG"));
    Step(2);  // 0.117 s
    EXPECT_FALSE(view->IsInvoking("GG"));
    Step(20);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, -2000);
    EXPECT_FALSE(view->_mainView->activeSelf());
}

// Position and movement are set independently, so a test can report a movement while the pointer
// stays on the strip.
engine::PointerEventData Pointer(float x, float dx = 0) {
    engine::PointerEventData e;
    e.position = {x, 1000};
    e.delta = {dx, 0};
    return e;
}

TEST_F(ConsoleTest, EdgeStripStartsADragOnlyWithin20Units) {
    OpenConsole();
    Step(20);
    // The strip is measured from the moving right edge, 1000 - 400 = 600. A press at 580 is
    // exactly 20 away and still counts, while 579 is 21 away and does not.
    view->SetPosition(-400);  // right edge at x = 600
    auto outside = Pointer(579);
    view->OnPointerDown(outside);
    EXPECT_FALSE(view->isMoving());
    auto inside = Pointer(580);
    view->OnPointerDown(inside);
    EXPECT_TRUE(view->isMoving());
}

TEST_F(ConsoleTest, ReleaseOpensAfterAMoveRightAndClosesOtherwise) {
    OpenConsole();
    Step(20);
    // The moves are the x parts of the drag events in order, releaseDelta is the x movement of the
    // release itself, and expected is the resting x: 0 for open, -1000 for closed.
    struct Case {
        std::vector<float> moves;
        float releaseDelta;
        float expected;
    };
    const Case cases[] = {
        {{300, 50}, 0, 0},        // last move right, still release: opens
        {{300, -5}, 0, -1000},    // last move left: closes
        {{300, 0}, 0, -1000},     // last move straight down: closes
        {{300, -5}, 3, 0},        // the release itself moves right: opens
        {{300}, 4, 0},            // release frame moving right
        {{}, 0, -1000},           // a tap on the strip
        {{2000, 10}, -1, -1000},  // the release frame's own movement counts last
    };
    for (const auto& c : cases) {
        // Puts the right edge at x = 0, so the press at x = 10 lies inside the strip.
        view->SetPosition(-1000);
        auto down = Pointer(10);
        view->OnPointerDown(down);
        ASSERT_TRUE(view->isMoving());
        for (float dx : c.moves) {
            auto drag = Pointer(10, dx);
            // Gives the event some movement, so that a drag straight down is told apart from no
            // drag at all. It replaces the earlier move to the right, and the console closes.
            if (dx == 0) drag.delta.y = -30;  // a move with no x part
            view->OnDrag(drag);
        }
        if (!c.moves.empty()) {
            EXPECT_TRUE(view->_mainView->activeSelf());
        }
        // A move of 2000 from -1000 would end at 1000, so the position has to be held at 0.
        EXPECT_LE(view->rectTransform().anchoredPosition().x, 0.0f);  // held within range
        auto up = Pointer(10, c.releaseDelta);
        view->OnPointerUp(up);
        EXPECT_FALSE(view->isMoving());
        Step(20);
        EXPECT_FLOAT_EQ(view->rectTransform().anchoredPosition().x, c.expected);
        // The main view is switched off once the closing slide has ended and stays on when the
        // console is open.
        EXPECT_EQ(view->_mainView->activeSelf(), c.expected == 0);
    }
}

TEST_F(ConsoleTest, SlideTakesAFifthOfASecondOfRealTime) {
    OpenConsole();
    Step(20);
    world.timeScale = 0;  // a paused game still slides the console
    view->SetPosition(-1000);
    // The routine runs up to its first wait at once, so the main view is on before a frame has
    // passed.
    view->StartRoutine(view->ToPosition(0));
    EXPECT_TRUE(view->_mainView->activeSelf());
    // The first step already counts the frame it starts in (1/60 s).
    Step(1, 0.1);
    // The slide covers 1000 units in 0.2 s, so 0.1167 s gives 583.3 units and a position near
    // -416.7.
    EXPECT_NEAR(view->rectTransform().anchoredPosition().x, -1000 + 1000 * (0.1 + 1.0 / 60) / 0.2,
                0.5);
    // The second step brings the total to 0.2167 s, past the end of the slide, and the position
    // must stop at 0 and not overshoot.
    Step(1, 0.1);
    Step(1, 0.1);
    EXPECT_FLOAT_EQ(view->rectTransform().anchoredPosition().x, 0);
    EXPECT_TRUE(view->_mainView->activeSelf());

    // A press on the strip stops a running slide where it is.
    view->GG();
    Step(1, 0.05);
    const float x = view->rectTransform().anchoredPosition().x;
    // The right edge is at 1000 + x, so this press is 5 units inside it.
    auto down = Pointer(1000 + x - 5);
    view->OnPointerDown(down);
    // Half a second would finish the slide if the press had not stopped it.
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(view->rectTransform().anchoredPosition().x, x);
}

TEST_F(ConsoleTest, DraggingTheRealPointerOpensTheConsole) {
    engine::EventSystem events(world);
    OpenConsole();
    Step(20);
    events.PointerDown(0, {10, 1000});
    Step();
    // The pointer travels from 10 to 630, which is 620 of the 1000 units, so the slide after the
    // release has to cover the rest.
    for (float x = 30; x <= 630; x += 60) {
        events.PointerMove(0, {x, 1000});
        Step();
    }
    // Released where the last move ended, so the release adds no movement and the last move to the
    // right decides.
    events.PointerUp(0, {630, 1000});
    Step(20);
    EXPECT_FLOAT_EQ(view->rectTransform().anchoredPosition().x, 0);
    EXPECT_TRUE(view->_mainView->activeSelf());
}

}  // namespace
