// The build list and the splash scene: one start makes the run-wide components once, runs the
// bootstrap, makes the click sound; a theme chosen on the level screen survives a restart.
#include "scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/bootstrap/AppStart.h"
#include "framework/bootstrap/FrameworkReset.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"
#include "model/LevelsController.h"
#include "selection/themes/CellTheme.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemesController.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::AppStart;
using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAudio;

namespace {

// Each test makes its own world, as a start of the game does; the preferences are the desktop
// file store in the data folder, so that a second run reads what the first wrote.
class GameScenesTest : public gmtest::GameFixture {
protected:
    GameScenesTest() : GameFixture("game-scenes") {}
    void AddScenes() override {}
    void SetUp() override {
        GameFixture::SetUp();
        engine::Storage::SetContentFolder(std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets");
        engine::Platform::SetPreferences(nullptr);
    }
    static void Start(engine::World& world) {
        RegisterGameScenes(world);
        world.scenes().LoadScene(0);
        world.scenes().ApplySceneRequests();
        world.Tick(1.0 / 60);
    }
    static int Errors() {
        int n = 0;
        for (const auto& e : Log::Logs) n += e.Type == Log::LogType::ERROR;
        return n;
    }
    static bool HasLine(Log::LogType type, std::string_view title) {
        std::string prefix = Log::FormatLine(type, title, "");
        prefix = prefix.substr(0, prefix.find("</color>"));
        for (const auto& e : Log::Logs)
            if (e.Type == type && e.Text.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(GameScenesTest, TheBuildListIsInItsFixedOrder) {
    engine::World world;
    RegisterGameScenes(world);
    const char* paths[] = {"scenes/Splash.scene", "scenes/Loader.scene", "scenes/MainMenu.scene",
                           "scenes/Play.scene"};
    ASSERT_GE(world.scenes().sceneCountInBuildSettings(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(world.scenes().GetScenePathByBuildIndex(i), paths[i]);
    EXPECT_EQ(world.scenes().GetBuildIndex("MainMenu"), 2);
    EXPECT_EQ(world.scenes().GetBuildIndex("Loader"), 1);
}

TEST_F(GameScenesTest, OneStartRunsTheBootstrapAndMakesEachRunWideComponentOnce) {
    engine::World world;
    Start(world);
    ASSERT_NE(AppStart::Instance(), nullptr);
    ASSERT_NE(LevelsController::Instance(), nullptr);
    ASSERT_NE(ThemesController::Instance(), nullptr);
    EXPECT_TRUE(HasLine(Log::LogType::SUCCESS, "AppStart.Init"));
    EXPECT_EQ(Errors(), 0);
    ASSERT_NE(AppStart::Instance()->currentApp(), nullptr);
    EXPECT_FALSE(LevelsController::Instance()->packs.empty());
    EXPECT_EQ(ThemesController::Instance()->Themes().size(), 2u);
    EXPECT_EQ(ThemesController::Instance()->CurrentTheme()->Name, "Light");
    for (auto* c : std::initializer_list<engine::Component*>{
             AppStart::Instance(), LevelsController::Instance(), ThemesController::Instance()})
        EXPECT_EQ(c->gameObject()->scene(), &world.scenes().persistentScene());

    // The click sound is registered at start.
    ServiceAudio::Instance().PlaySound("click", 1);
    EXPECT_EQ(audio.playCount(), 1);
    EXPECT_EQ(Errors(), 0);

    // Opening the splash again leaves the first components in charge; the copies go.
    auto* app = AppStart::Instance();
    auto* levels = LevelsController::Instance();
    auto* themes = ThemesController::Instance();
    world.scenes().LoadScene(0);
    world.scenes().ApplySceneRequests();
    world.Tick(1.0 / 60);
    EXPECT_EQ(AppStart::Instance(), app);
    EXPECT_EQ(LevelsController::Instance(), levels);
    EXPECT_EQ(ThemesController::Instance(), themes);
    // The three run-wide components and the demo ads' canvas, made once by the bootstrap.
    EXPECT_EQ(world.scenes().persistentScene().rootCount(), 4);
    // What stays of the second splash is its logo.
    ASSERT_EQ(world.scenes().GetActiveScene()->rootCount(), 1);
    EXPECT_EQ(world.scenes().GetActiveScene()->GetRoot(0)->name(), "Canvas");
}

TEST_F(GameScenesTest, TheSplashGoesOnToTheMainMenuThroughTheLoader) {
    engine::World world;
    Start(world);
    bool loaderSeen = false;
    // The cover's alpha on every frame drawn while the old screen is still loaded: it only rises
    // (no flat covering frame before the fade).
    std::vector<float> covering;
    for (int k = 0; k < 600 && !(world.scenes().GetSceneByName("MainMenu") &&
                                 !world.scenes().GetSceneByName("Loader"));
         ++k) {
        world.Tick(1.0 / 60);
        engine::Scene* loader = world.scenes().GetSceneByName("Loader");
        loaderSeen = loaderSeen || loader;
        if (loader && world.scenes().GetSceneByName("Splash")) {
            auto* cover = loader->Find("Loader/Image")->GetComponent<engine::Image>();
            covering.push_back(cover->color().a);
        }
    }
    EXPECT_TRUE(loaderSeen);
    ASSERT_FALSE(covering.empty());
    EXPECT_EQ(covering.front(), 0);
    for (size_t i = 1; i < covering.size(); ++i) EXPECT_GE(covering[i], covering[i - 1]) << i;
    ASSERT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.scenes().GetSceneAt(0)->name(), "MainMenu");
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "MainMenu");
    // The three run-wide components and the demo ads' canvas, made once by the bootstrap.
    EXPECT_EQ(world.scenes().persistentScene().rootCount(), 4);
    EXPECT_EQ(Errors(), 0);
}

// The splash's first frame is drawn before anything has started or stepped: it must already
// show the stored theme's colours, and the logo as its intro begins (not yet faded in).
TEST_F(GameScenesTest, TheSplashIsInTheStoredThemeFromItsFirstFrame) {
    struct Case {
        const char* theme;
        engine::Color background, title;
    };
    const Case cases[] = {
        {"Light", engine::Color::FromRgba(0xF4F1EAFF), engine::Color::FromRgba(0x2E3440FF)},
        {"Dark", engine::Color::FromRgba(0x1E2127FF), engine::Color::FromRgba(0xF4F1EAFF)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        org::velmora::framework::ForgetFrameworkServices();
        engine::Platform::SetPreferences(nullptr);
        engine::Preferences::SetString("CurrentTheme", c.theme);
        engine::World world;
        RegisterGameScenes(world);
        world.scenes().LoadScene(0);
        world.scenes().ApplySceneRequests();
        engine::Scene* splash = world.scenes().GetActiveScene();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->Find("Canvas/Background")->GetComponent<engine::Image>()->color(),
                  c.background);
        EXPECT_EQ(splash->Find("Canvas/Title")->GetComponent<engine::Text>()->color(), c.title);
        EXPECT_EQ(splash->Find("Canvas/Logo")->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    }
}

TEST_F(GameScenesTest, AThemeChosenOnTheLevelScreenRecoloursItAndSurvivesARestart) {
    {
        engine::World world;
        Start(world);
        world.scenes().LoadScene("MainMenu");
        world.scenes().ApplySceneRequests();
        world.Tick(1.0 / 60);
        auto* themesButton =
            world.scenes().GetActiveScene()->Find("Canvas/SafeArea/LeftMenu/ThemesButton");
        ASSERT_NE(themesButton, nullptr);
        themesButton->GetComponent<engine::Button>()->Press();
        world.Tick(1.0 / 60);
        world.Tick(1.0 / 60);
        CellTheme* dark = nullptr;
        for (auto* cell : engine::World::FindObjectsOfType<CellTheme>())
            if (cell->info() && cell->info()->Type == ThemeType::DARK) dark = cell;
        ASSERT_NE(dark, nullptr);
        dark->GetComponent<engine::Button>()->Press();
        auto* background = world.scenes().GetActiveScene()->Find("Canvas/Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetComponent<engine::Image>()->color(),
                  background->GetComponent<ThemeElementView>()->_darkThemeColor);
    }
    // A new run: fresh services, the preferences read back from the data folder.
    org::velmora::framework::ForgetFrameworkServices();
    engine::Platform::SetPreferences(nullptr);
    {
        engine::World world;
        Start(world);
        ASSERT_NE(ThemesController::Instance(), nullptr);
        EXPECT_EQ(ThemesController::Instance()->CurrentTheme()->Name, "Dark");
    }
}

}  // namespace
