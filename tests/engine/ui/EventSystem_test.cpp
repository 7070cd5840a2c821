// Pointer routing: topmost target, capture during drags, clicks, wheel, keys, faults.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Drives an EventSystem with made-up pointer, wheel and key input and checks which objects hear
// about it, and in what order. Boxes carrying a Recorder, or an EventTrigger with small lambdas,
// append strings to one shared list. A test feeds input, calls Step to run a frame, then compares
// the whole list, so an extra, lost or reordered event fails it. Tests with several phases clear
// the list between them, because entries otherwise pile up.
std::vector<std::string> g_events;

// Logs every pointer event it receives as "<object>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Log("Drag");
        // Kept so that a test can check the position delivered with the last drag, which the
        // string log does not hold.
        lastDragPosition = e.position;
    }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
    void OnScroll(PointerEventData&) override { Log("Scroll"); }
    Vector2 lastDragPosition;

private:
    // The object's name is read when the event arrives, so objects in one test need distinct names
    // for the log to tell them apart.
    void Log(const char* what) { g_events.push_back(gameObject()->name() + "." + what); }
};

class EventSystemTest : public engine::testing::UiFixture {
protected:
    // The base SetUp creates canvasObject, which the tests use as a parent. The log is a global
    // that outlives the fixture object, so it has to be emptied here or a test would see its
    // predecessor's events.
    void SetUp() override {
        UiFixture::SetUp();
        g_events.clear();
    }
    // Box also adds an Image, which makes the rectangle hittable; the Recorder then handles what
    // the hit delivers. The rect is in the parent's lower-left space.
    GameObject* Target(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = Box(name, parent, r);
        o->AddComponent<Recorder>();
        return o;
    }
    // Press and release share one point and one frame, with no move between them, so a tap gives
    // Down, Up and Click but no drag events.
    void Tap(Vector2 p) {
        events.PointerDown(0, p);
        events.PointerUp(0, p);
        Step();
    }
    using Log = std::vector<std::string>;
    // The world belongs to the base class, so it is constructed before this member and destroyed
    // after it.
    EventSystem events{world};
};

// The rects overlap from 50 to 100 on both axes. (60, 60) lies in both and goes to the later
// sibling, Front; (20, 20) lies in Back alone.
TEST_F(EventSystemTest, TopmostTargetTakesThePress) {
    Target("Back", canvasObject, {0, 0, 100, 100});
    Target("Front", canvasObject, {50, 50, 100, 100});
    Tap({60, 60});
    EXPECT_EQ(g_events, (Log{"Front.Down", "Front.Up", "Front.Click"}));
    g_events.clear();
    Tap({20, 20});
    EXPECT_EQ(g_events, (Log{"Back.Down", "Back.Up", "Back.Click"}));

    // A canvas sorted higher wins over a later sibling of a lower canvas.
    GameObject* top = GameObject::Create("Top");
    top->AddComponent<Canvas>()->SetSortingOrder(1);
    Target("Popup", top, {0, 0, 100, 100});
    Target("Later", canvasObject, {0, 0, 100, 100});
    g_events.clear();
    Tap({10, 10});
    EXPECT_EQ(g_events, (Log{"Popup.Down", "Popup.Up", "Popup.Click"}));
}

// Back is created first, so the targets after it would cover it at (100, 100). Each is ruled out
// in a different way, and the press has to fall through all of them to Back.
TEST_F(EventSystemTest, SkipsInactiveBlockedAndClippedTargets) {
    Target("Back", canvasObject, {0, 0, 200, 200});
    GameObject* inactive = Target("Inactive", canvasObject, {0, 0, 200, 200});
    inactive->SetActive(false);
    // The group has no Image, so it cannot be hit itself; what is tested is that its CanvasGroup
    // setting reaches the child InGroup.
    GameObject* group = Box("Group", canvasObject, {0, 0, 200, 200}, false);
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Target("InGroup", group, {0, 0, 200, 200});
    GameObject* noTarget = Target("NoTarget", canvasObject, {0, 0, 200, 200});
    // The Recorder stays on the object: having handlers is not enough to be hit when the graphic
    // is no raycast target.
    noTarget->GetComponent<Image>()->raycastTarget = false;
    GameObject* mask = Box("Mask", canvasObject, {0, 0, 50, 50}, false);
    mask->AddComponent<RectMask2D>();
    Target("Clipped", mask, {0, 0, 200, 200});

    Tap({100, 100});  // inside Clipped's rect but outside its mask
    EXPECT_EQ(g_events, (Log{"Back.Down", "Back.Up", "Back.Click"}));
    g_events.clear();
    Tap({10, 10});  // inside the mask: the clipped child is on top
    EXPECT_EQ(g_events, (Log{"Clipped.Down", "Clipped.Up", "Clipped.Click"}));
}

TEST_F(EventSystemTest, DragAndReleaseStayWithThePressedTargetOutsideIt) {
    GameObject* board = Target("Board", canvasObject, {0, 0, 100, 100});
    Target("Other", canvasObject, {200, 0, 100, 100});
    events.PointerDown(0, {50, 50});
    Step();
    events.PointerMove(0, {53, 50});  // under the threshold: no drag yet
    Step();
    EXPECT_EQ(g_events, (Log{"Board.Down"}));
    // This move is 100 px from the press, so it yields both BeginDrag and the first Drag. The next
    // move falls in the same frame and still gets its own Drag; moves are not merged.
    events.PointerMove(0, {150, 50});
    events.PointerMove(0, {250, 50});  // over Other
    Step();
    events.PointerUp(0, {250, 50});
    Step();
    // Other logs nothing although the pointer ends over it, and Board gets no Click because the
    // release was outside it. Up comes before EndDrag.
    EXPECT_EQ(g_events, (Log{"Board.Down", "Board.BeginDrag", "Board.Drag", "Board.Drag",
                             "Board.Up", "Board.EndDrag"}));
    EXPECT_EQ(board->GetComponent<Recorder>()->lastDragPosition, (Vector2{250, 50}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    GameObject* button = Target("Button", canvasObject, {0, 0, 100, 100});
    Box("Label", button, {10, 10, 50, 50});  // a child without handlers passes events up
    Target("Other", canvasObject, {200, 0, 100, 100});

    // The press hits Label (10 to 60) and the release at x = 90 hits Button itself. Both resolve
    // to Button as the handler, so the click counts, even though the 70 px move also started a
    // drag.
    events.PointerDown(0, {20, 20});
    events.PointerMove(0, {90, 20});
    events.PointerUp(0, {90, 20});
    Step();
    EXPECT_EQ(g_events, (Log{"Button.Down", "Button.BeginDrag", "Button.Drag", "Button.Up",
                             "Button.Click", "Button.EndDrag"}));
    g_events.clear();
    events.PointerDown(0, {20, 20});
    // No move comes before this release, so there is no drag to begin or end, only an Up without a
    // Click.
    events.PointerUp(0, {250, 20});
    Step();
    EXPECT_EQ(g_events, (Log{"Button.Down", "Button.Up"}));
    g_events.clear();
    events.PointerDown(0, {20, 20});
    events.PointerUp(0, {500, 500});  // over nothing
    Step();
    EXPECT_EQ(g_events, (Log{"Button.Down", "Button.Up"}));
}

// Item has no drag listener, so the 40 px move looks further up and finds List. Item then gets its
// Up early, between List's BeginDrag and Drag, and the real release brings it neither a second Up
// nor a Click. The closing tap shows that later presses work as usual.
TEST_F(EventSystemTest, DragTakenByAnAncestorEndsTheChildsPress) {
    // A list that drags, with a dispatcher-driven item that only wants presses and clicks.
    GameObject* list = Target("List", canvasObject, {0, 0, 300, 300});
    GameObject* item = Box("Item", list, {0, 0, 100, 100});
    auto* trigger = item->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerDown,
                         [](PointerEventData&) { g_events.push_back("Item.Down"); });
    trigger->AddListener(EventTriggerType::PointerUp,
                         [](PointerEventData&) { g_events.push_back("Item.Up"); });
    trigger->AddListener(EventTriggerType::PointerClick,
                         [](PointerEventData&) { g_events.push_back("Item.Click"); });
    events.PointerDown(0, {50, 50});
    events.PointerMove(0, {50, 90});
    events.PointerUp(0, {50, 90});
    Step();
    EXPECT_EQ(g_events,
              (Log{"Item.Down", "List.BeginDrag", "Item.Up", "List.Drag", "List.EndDrag"}));
    g_events.clear();
    Tap({50, 50});
    EXPECT_EQ(g_events, (Log{"Item.Down", "Item.Up", "Item.Click"}));
}

// Pointer ids 1 and 2 are pressed at once and swap places. Events keep the order of the input
// calls, so B's drag starts first, and neither finger clicks because each is released over the
// other's target.
TEST_F(EventSystemTest, TwoFingersKeepTheirOwnTargets) {
    Target("A", canvasObject, {0, 0, 100, 100});
    Target("B", canvasObject, {200, 0, 100, 100});
    events.PointerDown(1, {50, 50});
    events.PointerDown(2, {250, 50});
    events.PointerMove(2, {50, 50});   // finger 2 drags over A
    events.PointerMove(1, {250, 50});  // finger 1 drags over B
    events.PointerUp(1, {250, 50});
    events.PointerUp(2, {50, 50});
    Step();
    EXPECT_EQ(g_events, (Log{"A.Down", "B.Down", "B.BeginDrag", "B.Drag", "A.BeginDrag", "A.Drag",
                             "A.Up", "A.EndDrag", "B.Up", "B.EndDrag"}));
}

TEST_F(EventSystemTest, WheelGoesToTheNearestScrollHandler) {
    GameObject* list = Target("List", canvasObject, {0, 0, 300, 300});
    // Row is hit first, having an Image, but handles no scroll, so the wheel event climbs to its
    // parent.
    Box("Row", list, {0, 0, 100, 100});
    events.Wheel({50, 50}, {0, 1});
    Step();
    EXPECT_EQ(g_events, (Log{"List.Scroll"}));
}

TEST_F(EventSystemTest, DestroyedTargetMidPressIsForgotten) {
    GameObject* a = Target("A", canvasObject, {0, 0, 100, 100});
    events.PointerDown(0, {50, 50});
    Step();
    Destroy(a);
    Step();
    // The move is long enough to start a drag if the press were still alive. The log must stay at
    // A.Down, and the pointer must not remain counted as pressed.
    events.PointerMove(0, {90, 90});
    events.PointerUp(0, {90, 90});
    Step();
    EXPECT_EQ(g_events, (Log{"A.Down"}));
    EXPECT_EQ(events.pressedPointerCount(), 0);
}

TEST_F(EventSystemTest, ThrowingHandlerIsReportedAndInputGoesOn) {
    GameObject* a = Box("A", canvasObject, {0, 0, 100, 100});
    auto* trigger = a->AddComponent<EventTrigger>();
    // The throw happens during the press, yet the click below must still arrive: a failing handler
    // does not cancel the press.
    trigger->AddListener(EventTriggerType::PointerDown,
                         [](PointerEventData&) { throw std::runtime_error("bad press"); });
    trigger->AddListener(EventTriggerType::PointerClick,
                         [](PointerEventData&) { g_events.push_back("A.Click"); });
    int exceptions = 0;
    Debug::SetEchoToStderr(false);
    // The listener captures a local by reference, so it is removed before the test returns. Echo
    // is off meanwhile to keep the expected exception out of stderr.
    Debug::OnLogMessage().Add(this, [&](const std::string&, const std::string&, LogSeverity s) {
        if (s == LogSeverity::Exception) ++exceptions;
    });
    Tap({50, 50});
    Debug::OnLogMessage().Remove(this);
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(g_events, (Log{"A.Click"}));
}

TEST_F(EventSystemTest, KeysAreQueuedAndHeld) {
    std::vector<std::string> seen;
    events.onKey.Add(this,
                     [&](const KeyEvent& k) { seen.push_back((k.down ? "+" : "-") + k.key); });
    events.KeyDown("Left");
    Step();
    EXPECT_TRUE(events.GetKeyDown("Left"));
    EXPECT_TRUE(events.GetKey("Left"));
    // A frame without new input ends the GetKeyDown state, while GetKey stays true until the key
    // is released.
    Step();
    EXPECT_FALSE(events.GetKeyDown("Left"));
    EXPECT_TRUE(events.GetKey("Left"));
    events.KeyUp("Left");
    Step();
    EXPECT_TRUE(events.GetKeyUp("Left"));
    EXPECT_FALSE(events.GetKey("Left"));
    EXPECT_EQ(seen, (std::vector<std::string>{"+Left", "-Left"}));
}

}  // namespace
