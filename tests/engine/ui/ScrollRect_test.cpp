// Scroll view: normalised position, dragging, clamping, inertia, spring-back, wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 400 × 400 vertical list at the screen's corner whose content hangs from the top.
class ScrollRectTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* scroll = Box("Scroll", canvasObject, {0, 0, 400, 400});
        GameObject* viewport = GameObject::Create("Viewport", scroll);
        viewport->rectTransform().Stretch();
        viewport->AddComponent<RectMask2D>();
        GameObject* contentObject = GameObject::Create("Content", viewport);
        content = &contentObject->rectTransform();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        sr = scroll->AddComponent<ScrollRect>();
        sr->content = content;
        sr->viewport = &viewport->rectTransform();
        sr->horizontal = false;
        sr->movementType = ScrollMovementType::Clamped;
        Step();
    }
    float Offset() const { return content->anchoredPosition().y; }
    // Presses at (200, y0), crosses the drag threshold, then moves to each y in turn, one per
    // frame.
    void DragFrames(float y0, std::initializer_list<float> ys, bool release = true) {
        events.PointerDown(0, {200, y0});
        events.PointerMove(0, {200, y0 + 20});
        Step();
        float last = y0 + 20;
        for (float y : ys) {
            events.PointerMove(0, {200, y});
            Step();
            last = y;
        }
        if (release) {
            events.PointerUp(0, {200, last});
            Step();
        }
    }

    EventSystem events{world};
    RectTransform* content = nullptr;
    ScrollRect* sr = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionReadsAndSetsTheOffset) {
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Offset(), 800, 1e-3f);
    sr->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Offset(), 600, 1e-3f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.25f, 1e-5f);
    // A content no taller than the view cannot scroll.
    content->SetSizeDelta({0, 300});
    content->SetAnchoredPosition({0, 0});
    EXPECT_EQ(sr->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, DragFollowsThePointerAndClampsAtTheEnds) {
    sr->inertia = false;
    int changes = 0;
    sr->onValueChanged.Add(this, [&](Vector2) { ++changes; });
    DragFrames(100, {200, 400});
    EXPECT_NEAR(Offset(), 280, 1e-3f);  // moved with the pointer after the threshold
    EXPECT_GE(changes, 2);
    DragFrames(100, {1900});
    EXPECT_NEAR(Offset(), 800, 1e-3f);
    DragFrames(380, {-1500});
    EXPECT_NEAR(Offset(), 0, 1e-3f);
    // Horizontal movement is ignored for a vertical list.
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, InertiaGlidesAndSlowsByTheDecelerationRate) {
    content->SetSizeDelta({0, 5000});
    Step();
    DragFrames(100, {140, 160, 180, 200, 220, 240, 260, 280, 300, 320}, false);
    events.PointerUp(0, {200, 320});
    Step();
    const float v1 = sr->velocity().y;
    EXPECT_GT(v1, 500);  // 20 px a frame is 1200 px/s; the estimate lags behind
    const float p1 = Offset();
    Step();
    const float step = Offset() - p1;
    EXPECT_NEAR(step, sr->velocity().y / 60, 1e-2f);
    Step(59);
    EXPECT_NEAR(sr->velocity().y / v1, 0.135f, 2e-3f);
    EXPECT_GT(Offset(), p1 + 300);
    // It stops on its own.
    Step(600);
    EXPECT_EQ(sr->velocity().y, 0.0f);
    const float rest = Offset();
    Step(10);
    EXPECT_EQ(Offset(), rest);
}

TEST_F(ScrollRectTest, GlideStopsAtTheClampedEnd) {
    sr->SetVerticalNormalizedPosition(0.1f);  // 720
    sr->SetVelocity({0, 3000});
    Step(30);
    EXPECT_NEAR(Offset(), 800, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticOverscrollSpringsBack) {
    sr->movementType = ScrollMovementType::Elastic;
    sr->inertia = false;
    DragFrames(350, {200, 100}, false);  // pulling the top of the list downward
    const float pulled = Offset();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);  // a rubber band: less than the pointer moved
    events.PointerUp(0, {200, 100});
    Step(60);
    EXPECT_NEAR(Offset(), 0, 0.5f);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivityAndStaysInside) {
    sr->scrollSensitivity = 50;
    events.Wheel({200, 200}, {0, -1});  // towards the user: further down the list
    Step();
    EXPECT_NEAR(Offset(), 50, 1e-3f);
    events.Wheel({200, 200}, {0, 3});
    Step();
    EXPECT_NEAR(Offset(), 0, 1e-3f);
    events.Wheel({900, 900}, {0, -1});  // not over the list
    Step();
    EXPECT_NEAR(Offset(), 0, 1e-3f);
}

}  // namespace
