// Escape and a phone's back key on the real level screen: they close the top-most sheet or
// dialog, one at a time, and with nothing open they leave the screen as it is and tell the
// platform (a browser page may go back).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "framework/menus/MenusController.h"
#include "scenes/GameScenes.h"
#include "selection/menus/FiltersMenu.h"
#include "selection/menus/LeftMenu.h"
#include "selection/menus/ResetAllPuzzlesMenu.h"
#include "selection/menus/SettingsMenu.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::template_::game::controllers::MenusController;
using namespace org::velmora::gridmark::view::menus;

namespace {

class BackKeysTest : public gmtest::GameFixture {
protected:
    BackKeysTest() : GameFixture("back-keys") {}
    void AddScenes() override {}
    void SetUp() override {
        GameFixture::SetUp();
        engine::Storage::SetContentFolder(std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets");
        auto screen = std::make_unique<engine::TestScreen>();
        screen->Set(540, 960, {0, 0, 540, 960});
        engine::Platform::SetScreen(std::move(screen));
        engine::Canvas::SetScreenSize(540, 960);
        RegisterGameScenes(world);
        world.scenes().LoadScene(0);
        world.scenes().ApplySceneRequests();
        Step(1);
        world.scenes().LoadScene("MainMenu");
        world.scenes().ApplySceneRequests();
        Step(30);
        menus = MenusController::Instance();
        ASSERT_NE(menus, nullptr);
        engine::AppLifecycle::OnUnhandledBack().Add(this, [this] { ++unhandled; });
    }
    void TearDown() override { engine::AppLifecycle::OnUnhandledBack().Remove(this); }
    void Back(const char* key = "Escape") {
        events.KeyDown(key);
        events.KeyUp(key);
        Step(30);
    }

    MenusController* menus = nullptr;
    int unhandled = 0;
};

TEST_F(BackKeysTest, BackClosesTheTopmostSheetOrDialogThenLeavesTheRootAlone) {
    menus->Show<SettingsMenu>();
    Step(30);
    menus->Show<ResetAllPuzzlesMenu>();  // the dialog over the settings sheet
    Step(30);
    ASSERT_TRUE(menus->IsShow<SettingsMenu>());
    ASSERT_TRUE(menus->IsShow<ResetAllPuzzlesMenu>());

    Back();
    EXPECT_FALSE(menus->IsShow<ResetAllPuzzlesMenu>());
    EXPECT_TRUE(menus->IsShow<SettingsMenu>());
    Back("AC Back");
    EXPECT_FALSE(menus->IsShow<SettingsMenu>());
    EXPECT_TRUE(menus->IsShow<LeftMenu>());
    EXPECT_EQ(unhandled, 0);

    // Nothing open: the screen stays as it is and the platform hears of it.
    Back();
    EXPECT_TRUE(menus->IsShow<LeftMenu>());
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(unhandled, 1);

    menus->Show<FiltersMenu>();
    Step(30);
    Back();
    EXPECT_FALSE(menus->IsShow<FiltersMenu>());
    EXPECT_EQ(unhandled, 1);
}

}  // namespace
