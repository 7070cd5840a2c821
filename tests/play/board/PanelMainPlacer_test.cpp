// Play-screen regions and the main panel's placement: the board's space below the top bar and
// clear of the controls (a bottom band in portrait, side columns in landscape), the panel
// centred in it, a panel too tall for it lined up under the top bar, and the controls laid out
// for the screen's shape.
#include "play/board/PanelMainPlacer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "play/board/GameplayController.h"

namespace {

TEST(PanelMainPlacer, BoardSpaceKeepsClearOfTheTopBarAndTheControls) {
    ASSERT_EQ(kTopBarHeight, 150.f);
    struct Case {
        engine::Vector2 canvas;
        bool joystick;
        engine::Rect space;
    };
    const Case cases[] = {
        // Portrait: 25 margins, the bar's 150 at the top, the controls' 440 at the bottom.
        {{1080, 1920}, false, {25, 25, 1030, 1720}},
        {{1080, 1920}, true, {25, 465, 1030, 1280}},
        // Landscape: the controls take a 480 column at each side instead.
        {{1920, 1080}, false, {25, 25, 1870, 880}},
        {{1920, 1080}, true, {505, 25, 910, 880}},
        // A canvas too small for anything keeps an empty space, not a negative one.
        {{100, 100}, true, {25, 465, 50, 0}},
    };
    for (const Case& c : cases) {
        const engine::Rect s = BoardSpace(c.canvas, c.joystick);
        SCOPED_TRACE(testing::Message()
                     << c.canvas.x << " x " << c.canvas.y << " joystick " << c.joystick);
        EXPECT_FLOAT_EQ(s.x, c.space.x);
        EXPECT_FLOAT_EQ(s.y, c.space.y);
        EXPECT_FLOAT_EQ(s.width, c.space.width);
        EXPECT_FLOAT_EQ(s.height, c.space.height);
    }
}

TEST(PanelMainPlacer, CentresThePanelInTheBoardSpaceAndLaysOutTheControls) {
    struct Case {
        const char* what;
        engine::Vector2 canvas;
        bool joystick;
        engine::Vector2 panel;
        engine::Vector2 position;  // expected anchored position of the panel's centre
    };
    const Case cases[] = {
        // Space 465..1745 in y: middle 1105.
        {"portrait, joystick", {1080, 1920}, true, {500, 600}, {0, 1105}},
        // Space 25..1745: middle 885.
        {"portrait, touch", {1080, 1920}, false, {500, 600}, {0, 885}},
        // Too tall: top at 1745.
        {"portrait, too tall", {1080, 1920}, true, {500, 1400}, {0, 1045}},
        // Space 505..1415 in x, 25..905 in y.
        {"landscape, joystick", {1920, 1080}, true, {500, 600}, {0, 465}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        auto* controller =
            engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        controller->SetEnabled(false);
        controller->isControlJoystick = c.joystick;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->rectTransform().SetSizeDelta(c.canvas);
        engine::GameObject* panel = engine::GameObject::Create("PanelMain", canvas);
        engine::RectTransform& rt = panel->rectTransform();
        rt.SetPointAnchor({0.5f, 0});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta(c.panel);
        engine::GameObject* controls = engine::GameObject::Create("JoystickMenu", canvas);
        engine::GameObject* pad = engine::GameObject::Create("Joystick", controls);
        engine::GameObject* buttons = engine::GameObject::Create("ControlButtons", controls);
        auto* placer = panel->AddComponent<PanelMainPlacer>();
        placer->controls = &controls->rectTransform();
        placer->pad = &pad->rectTransform();
        placer->buttons = &buttons->rectTransform();
        placer->Place();
        EXPECT_FLOAT_EQ(rt.anchoredPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(rt.anchoredPosition().y, c.position.y);
        EXPECT_LE(rt.anchoredPosition().y + c.panel.y / 2, c.canvas.y - kTopBarHeight);

        // Controls: a band of 440 along the bottom in portrait; in landscape everything under
        // the bar, the pad and the buttons centred in their 480 columns.
        const engine::Rect band = controls->rectTransform().rect();
        // Centres relative to the canvas's lower-left corner.
        const engine::Vector2 origin{canvas->rectTransform().worldRect().x,
                                     canvas->rectTransform().worldRect().y};
        const engine::Vector2 padCentre = pad->rectTransform().worldRect().center() - origin;
        const engine::Vector2 buttonsCentre =
            buttons->rectTransform().worldRect().center() - origin;
        if (c.canvas.x > c.canvas.y) {
            EXPECT_FLOAT_EQ(band.height, c.canvas.y - kTopBarHeight);
            EXPECT_FLOAT_EQ(padCentre.x, 240);
            EXPECT_FLOAT_EQ(buttonsCentre.x, c.canvas.x - 240);
        } else {
            EXPECT_FLOAT_EQ(band.height, 440);
            EXPECT_FLOAT_EQ(band.width, c.canvas.x);
            EXPECT_FLOAT_EQ(padCentre.y, 220);
        }
    }
}

}  // namespace
