// The joystick menu follows the controller's control mode, whether its switch woke after the
// controller or before it.
#include "play/joystick/JoystickMenuSwitch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/menus/MenusController.h"
#include "play/board/GameplayController.h"
#include "play/joystick/JoystickMenu.h"

namespace {

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::menus::JoystickMenu;

// Puts a single JoystickMenu into the controller's menu list by hand, then calls Init(), so a test
// needs no scene. It creates game objects, so the caller must already have an engine::World alive,
// as both tests do.
MenusController* MakeMenus() {
    auto* menus = engine::GameObject::Create("Menus")->AddComponent<MenusController>();
    auto* joystick = engine::GameObject::Create("JoystickMenu")->AddComponent<JoystickMenu>();
    menus->_menus.emplace(std::vector<MenusController::BaseMenu*>{joystick});
    menus->Init();
    return menus;
}

TEST(GameplayControllerJoystick, SwitchingShowsAndHidesTheJoystickMenu) {
    engine::Debug::SetEchoToStderr(false);
    engine::World world;
    auto* menus = MakeMenus();
    auto* controllerObject = engine::GameObject::Create("Gameplay");
    auto* controller = controllerObject->AddComponent<GameplayController>();
    // The switch joins the controller's own object after the controller is there. No Tick runs in
    // this test, so the switch must be listening by the time AddComponent returns.
    controllerObject->AddComponent<JoystickMenuSwitch>();
    // The menu has to start hidden, or the first EXPECT_TRUE below would prove nothing.
    ASSERT_FALSE(menus->IsShow<JoystickMenu>());

    controller->SetControlJoystick(true);
    EXPECT_TRUE(controller->IsControlJoystick());
    EXPECT_TRUE(menus->IsShow<JoystickMenu>());
    controller->SetControlJoystick(false);
    EXPECT_FALSE(controller->IsControlJoystick());
    EXPECT_FALSE(menus->IsShow<JoystickMenu>());
}

TEST(GameplayControllerJoystick, ASwitchWokenBeforeTheControllerFollowsItOnceStartedAndLeavesIt) {
    engine::Debug::SetEchoToStderr(false);
    engine::World world;
    auto* menus = MakeMenus();
    auto* switchObject = engine::GameObject::Create("Switch");
    switchObject->AddComponent<JoystickMenuSwitch>();
    auto* controller = engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    controller->SetEnabled(false);  // no puzzle to lay out
    // The switch was created while there was no controller to listen to; this frame gives it the
    // chance to find the one added since.
    world.Tick(1.0 / 60);

    controller->SetControlJoystick(true);
    EXPECT_TRUE(menus->IsShow<JoystickMenu>());
    controller->SetControlJoystick(false);
    EXPECT_FALSE(menus->IsShow<JoystickMenu>());

    // Gone, it no longer hears the controller.
    engine::World::Destroy(switchObject);
    // A frame passes between the destroy and the mode change, so the switch is gone before the
    // controller announces anything.
    world.Tick(1.0 / 60);
    controller->SetControlJoystick(true);
    EXPECT_FALSE(menus->IsShow<JoystickMenu>());
    // A hidden menu alone could hide a leftover subscription, so the listener count is checked as
    // well.
    EXPECT_EQ(controller->OnControlModeChanged.Count(), 0);
}

}  // namespace
