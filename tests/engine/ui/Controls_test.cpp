// Buttons, their tint, and toggles in exclusive groups, driven by pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The event system is built on the base fixture's world, which exists before this member is
// initialised and outlives it.
class ControlsTest : public engine::testing::UiFixture {
protected:
    // Press and release are both sent before the single step, so a click must come through even
    // when the whole tap falls within one frame.
    void Tap(Vector2 p) {
        events.PointerDown(0, p);
        events.PointerUp(0, p);
        Step();
    }
    EventSystem events{world};
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
    GameObject* panel = Box("Panel", canvasObject, {0, 0, 500, 500}, false);
    auto* button = Box("Button", panel, {0, 0, 100, 100})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(this, [&] { ++clicks; });
    Step();
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);

    // The group sits on the parent while the button itself stays interactable, so a blocked click
    // here can only come from the group. The count stays at 1 and reaches 2 once the group allows
    // input again.
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({50, 50});
    EXPECT_EQ(clicks, 2);
}

// The step counts depend on the fixture's step length: the 0.1 s fade must still be running three
// steps after the press arrives and be finished six steps later. A different step length or fade
// duration needs new counts.
TEST_F(ControlsTest, ButtonTintFadesToPressedAndBack) {
    auto* button = Box("Button", canvasObject, {0, 0, 100, 100})->AddComponent<Button>();
    button->colors.fadeDuration = 0.1f;
    Graphic* target = button->targetGraphic;
    ASSERT_NE(target, nullptr);
    Step();
    EXPECT_EQ(target->rendererColor(), button->colors.normalColor);
    events.PointerDown(0, {50, 50});
    Step();  // the press arrives; the fade starts
    Step(3);
    // The checks on this value need a normal colour whose red is 1 and a pressed colour with less
    // red; otherwise there would be no room between the two bounds.
    const float mid = target->rendererColor().r;
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, button->colors.pressedColor.r);
    Step(6);
    EXPECT_NEAR(target->rendererColor().r, button->colors.pressedColor.r, 1e-5f);
    events.PointerUp(0, {50, 50});
    Step(8);
    EXPECT_EQ(target->rendererColor(), button->colors.normalColor);
    button->SetInteractable(false);
    Step(8);
    EXPECT_NEAR(target->rendererColor().a, button->colors.disabledColor.a, 1e-5f);
}

class ToggleGroupTest : public ControlsTest {
protected:
    // Listeners are attached and the group is set before the first step, so the change made when
    // the group starts is already in the log when a test body begins. Tests that only care about
    // later changes clear the log first.
    void SetUp() override {
        ControlsTest::SetUp();
        GameObject* row = Box("Row", canvasObject, {0, 0, 300, 100}, false);
        group = row->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o = Box("T" + std::to_string(i), row, {i * 100.0f, 0, 100, 100});
            auto* t = o->AddComponent<Toggle>();
            t->graphic = Box("Check", o, {10, 10, 80, 80})->GetComponent<Image>();
            t->SetGroup(group);
            // The index is captured by value because the listener outlives the loop. An entry such
            // as "1+" means that toggle 1 reported being on, and "1-" that it reported being off.
            t->onValueChanged.Add(
                this, [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        Step();
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

// Nobody sets a toggle here: the group does not allow all of them to be off, so it turns on the
// first one at start and that toggle notifies its listeners.
TEST_F(ToggleGroupTest, StartTurnsTheFirstOnAndClicksSwitchExclusively) {
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"0+"}));
    EXPECT_EQ(toggles[0]->graphic->rendererColor().a, 1.0f);
    EXPECT_EQ(toggles[1]->graphic->rendererColor().a, 0.0f);
    log.clear();

    Tap({150, 50});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The order matters: the toggle that loses its place reports before the new one does.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(toggles[0]->graphic->rendererColor().a, 0.0f);
    log.clear();

    // Switching off is not allowed: the toggle stays on and reports it again.
    Tap({150, 50});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"1+"}));
    log.clear();

    // Once switching off is allowed, the same tap turns the last toggle off, and the group may be
    // left with none on.
    group->allowSwitchOff = true;
    Tap({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"1-"}));
}

// The silent set still enforces the exclusive group: toggle 0 goes off as well, and neither of
// them reports. The normal set that follows reports both sides, which shows that the listeners
// were still attached.
TEST_F(ToggleGroupTest, SilentSetNotifiesNobody) {
    log.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(log.empty());
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"2-", "1+"}));
}

// An inactive toggle can be on beside the group's current one, because it does not count as a
// member. The conflict is settled when it becomes active again, in favour of the toggle that
// rejoins.
TEST_F(ToggleGroupTest, InactiveTogglesLeaveTheGroupUntilEnabled) {
    toggles[2]->gameObject()->SetActive(false);
    toggles[2]->SetIsOn(true);  // outside the group while inactive
    EXPECT_TRUE(toggles[0]->isOn());
    log.clear();
    toggles[2]->gameObject()->SetActive(true);  // rejoining while on turns the others off
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // Only the toggle that was turned off reports. Toggle 2 was already on before the log was
    // cleared, and rejoining does not announce it again.
    EXPECT_EQ(log, (std::vector<std::string>{"0-"}));
}

}  // namespace
