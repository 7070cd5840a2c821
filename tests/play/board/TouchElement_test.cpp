// Pointer events reach the three touch hooks as mapped, and screen points convert into the
// element's own rectangle.
#include "play/board/TouchElement.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using org::velmora::framework::template_::game::menus::TouchElement;

// Each hook adds one letter, so the log shows both the order of the calls and how often each came.
struct Recorder : TouchElement {
    std::string log;
    void OnTouchedBegan(engine::PointerEventData&) override { log += "B"; }
    void OnTouchedMoved(engine::PointerEventData&) override { log += "M"; }
    void OnTouchedEnded(engine::PointerEventData&) override { log += "E"; }
};

// The element is 100 units wide and high in the middle of a 400 x 400 screen, so it covers 150 to
// 250 on both axes. One frame runs before a test sends its first pointer event.
struct TouchWorld : ::testing::Test {
    TouchWorld() : events(world) {
        engine::Debug::SetEchoToStderr(false);
        engine::Canvas::SetScreenSize(400, 400);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* o = engine::GameObject::Create("Touch", canvas);
        o->rectTransform().SetSizeDelta({100, 100});
        o->AddComponent<engine::Image>();
        element = o->AddComponent<Recorder>();
        world.Tick(1.0 / 60);
    }
    void Frame() { world.Tick(1.0 / 60); }
    // world has to stay declared before events: members are constructed in this order, and the
    // event system takes the world in its constructor.
    engine::World world;
    engine::EventSystem events;
    Recorder* element = nullptr;
};

// The end hook follows the end of a drag, not the release of the pointer, so code that starts
// something in OnTouchedBegan cannot count on OnTouchedEnded after a plain tap.
TEST_F(TouchWorld, ATapBeginsAndNeverEnds) {
    events.PointerDown(1, {200, 200});
    Frame();
    events.PointerUp(1, {200, 200});
    Frame();
    EXPECT_EQ(element->log, "B");
}

TEST_F(TouchWorld, ADragBeginsMovesAndEndsOutsideTheElementToo) {
    events.PointerDown(1, {200, 200});
    Frame();
    events.PointerMove(1, {230, 200});  // past the drag threshold: begin drag, then drag
    Frame();
    events.PointerMove(1, {390, 390});  // outside the element
    Frame();
    events.PointerUp(1, {390, 390});
    Frame();
    // Two moves give two M's, so the start of the drag adds no letter of its own. The point (390,
    // 390) lies outside the element, yet the drag stays with the element that was pressed.
    EXPECT_EQ(element->log, "BMME");
}

TEST_F(TouchWorld, ConvertPosToTransform) {
    // The element is centred at (200, 200) with a centred pivot.
    EXPECT_EQ(element->ConvertPosToTransform({200, 200}), (engine::Vector2{0, 0}));
    // The result is the offset from the pivot, (250 - 200, 170 - 200), divided by the element's
    // scale; at scale 2 it halves to (25, -15).
    EXPECT_EQ(element->ConvertPosToTransform({250, 170}), (engine::Vector2{50, -30}));
    element->rectTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(element->ConvertPosToTransform({250, 170}), (engine::Vector2{25, -15}));
    // A scale of zero has no inverse, and the conversion gives (0, 0) instead of dividing by it.
    element->rectTransform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(element->ConvertPosToTransform({250, 170}), (engine::Vector2{0, 0}));
}

}  // namespace
