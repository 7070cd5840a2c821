// The level screen's layout in the real scene: the navigation bar and the grid share the safe
// area, the grid fills what the bar leaves, and a banner at either edge takes its strip from
// both, in portrait and in landscape.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAds.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/ServiceAds.h"
#include "scenes/GameScenes.h"
#include "selection/grid/LevelCellsView.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::services::ServiceAds;
using org::velmora::gridmark::view::game::LevelCellsView;

namespace {

struct Layout {
    const char* name;
    int w;
    int h;
    engine::Rect safe;  // pixels, origin lower-left
    bool bannerTop;
};

class MainMenuLayoutTest : public gmtest::GameFixture,
                           public ::testing::WithParamInterface<Layout> {
protected:
    MainMenuLayoutTest() : GameFixture("main-menu-layout") {}
    void AddScenes() override {}
    void SetUp() override {
        GameFixture::SetUp();
        engine::Storage::SetContentFolder(std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets");
        auto ads = std::make_unique<engine::RecordingAds>();
        sdk = ads.get();
        engine::Platform::SetAds(std::move(ads));
        const Layout& l = GetParam();
        auto screen = std::make_unique<engine::TestScreen>();
        screen->Set(l.w, l.h, l.safe);
        engine::Platform::SetScreen(std::move(screen));
        engine::Canvas::SetScreenSize(l.w, l.h);
        RegisterGameScenes(world);
        world.scenes().LoadScene(0);
        world.scenes().ApplySceneRequests();
        Step(1);
        world.scenes().LoadScene("MainMenu");
        world.scenes().ApplySceneRequests();
        Step(2);
    }

    engine::Rect WorldRect(const std::string& path) {
        auto* scene = world.scenes().GetActiveScene();
        engine::GameObject* o = scene ? scene->Find(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return o ? o->rectTransform().worldRect() : engine::Rect{};
    }

    engine::RecordingAds* sdk = nullptr;
};

std::string Describe(engine::Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

TEST_P(MainMenuLayoutTest, TheBarAndTheGridFillTheSafeAreaClearOfTheBanner) {
    const Layout& l = GetParam();
    ASSERT_FALSE(sdk->banners.empty());
    auto& ads = ServiceAds::Instance();
    sdk->banners[0]->OnAdLoaded.Invoke();
    if (l.bannerTop) ads.BannerToTop();
    ads.ShowBanner();
    Step(2);
    const float banner = ads.GetBannerHeight();
    ASSERT_GT(banner, 0);

    // What is left of the safe area once the banner's strip is cut at its edge.
    engine::Rect free = l.safe;
    free.height -= banner;
    if (!l.bannerTop) free.y += banner;

    const engine::Rect bar = WorldRect("Canvas/SafeArea/LeftMenu");
    const engine::Rect grid = WorldRect("Canvas/SafeArea/Main/Grid");
    SCOPED_TRACE("bar " + Describe(bar) + ", grid " + Describe(grid));
    constexpr float EPS = 0.5f;
    // The bar takes the free area's full height at its left edge.
    EXPECT_NEAR(bar.x, free.x, EPS);
    EXPECT_NEAR(bar.y, free.y, EPS);
    EXPECT_NEAR(bar.height, free.height, EPS);
    // The grid starts where the bar ends and reaches the free area's right and bottom edges;
    // only the heading sits above it.
    EXPECT_NEAR(grid.x, bar.x + bar.width, EPS);
    EXPECT_NEAR(grid.x + grid.width, free.x + free.width, EPS);
    EXPECT_NEAR(grid.y, free.y, EPS);
    EXPECT_LT(grid.y + grid.height, free.y + free.height);
    EXPECT_GT(grid.height, free.height * 0.7f);

    // Without the banner the strip comes back to the grid.
    ads.HideBanner();
    Step(2);
    const engine::Rect whole = WorldRect("Canvas/SafeArea/Main/Grid");
    EXPECT_NEAR(whole.y, l.safe.y, EPS);
    EXPECT_NEAR(whole.height, grid.height + banner, EPS);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainMenuLayoutTest,
    ::testing::Values(Layout{"PortraitNotch", 1080, 1920, {0, 60, 1080, 1760}, false},
                      Layout{"PortraitBannerTop", 1080, 1920, {0, 60, 1080, 1760}, true},
                      Layout{"Landscape", 1280, 720, {80, 0, 1120, 720}, false},
                      Layout{"LandscapeBannerTop", 1280, 720, {80, 0, 1120, 720}, true}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
