// The safe-area rectangle: the banner's strip cut at the bottom or the top, the ignore flags,
// and the screen's change event that a changed safe area follows at once, with no timer.
#include "framework/ads/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/framework/ads/AdsFixture.h"

namespace {

using org::velmora::framework::extensions::SafeArea;

class SafeAreaTest : public gmtest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto screen = std::make_unique<engine::TestScreen>();
        this->screen = screen.get();
        engine::Platform::SetScreen(std::move(screen));
        // A 1080 x 1920 phone whose notch takes the top 80 px.
        this->screen->Set(1080, 1920, {0, 0, 1080, 1840});
        engine::Canvas::SetScreenSize(1080, 1920);
    }

    // A rectangle that fills a pixel canvas, with the component on it.
    SafeArea* Make(bool ignoreX, bool ignoreY) {
        engine::World::Batch batch;
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Safe", root);
        go->rectTransform().Stretch();
        auto* safe = go->AddComponent<SafeArea>();
        safe->_needIgnoreX = ignoreX;
        safe->_needIgnoreY = ignoreY;
        return safe;
    }
    static void ExpectAnchors(const SafeArea* safe, engine::Vector2 min, engine::Vector2 max) {
        auto& rt = safe->rectTransform();
        EXPECT_NEAR(rt.anchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(rt.anchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(rt.anchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(rt.anchorMax().y, max.y, 1e-5f);
    }
    engine::RecordingAds::Banner& ShownBanner() {
        auto& banner = *sdk->banners.at(0);
        banner.OnAdLoaded.Invoke();
        Ads().ShowBanner();
        return banner;
    }

    engine::TestScreen* screen = nullptr;
};

TEST_F(SafeAreaTest, BannerStripIsCutAtItsEdge) {
    Started();
    auto* safe = Make(false, false);
    Step(1);
    ExpectAnchors(safe, {0, 0}, {1, 1840.0f / 1920});
    EXPECT_TRUE(Logged(LogType::DEBUG, "SafeArea.ApplySafeArea", "ScreenSize w = 1080     h = 1920"));

    // A 150 px banner at the bottom: the bottom rises by it, the top stays under the notch.
    ShownBanner();
    ExpectAnchors(safe, {0, 150.0f / 1920}, {1, 1840.0f / 1920});

    // At the top, the strip comes off the upper side at the next banner event.
    Ads().BannerToTop();
    ExpectAnchors(safe, {0, 0}, {1, 1690.0f / 1920});
    Ads().HideBanner();
    ExpectAnchors(safe, {0, 0}, {1, 1840.0f / 1920});
}

TEST_F(SafeAreaTest, IgnoreFlagsStartAtTheScreenEdge) {
    Started();
    // Safe area 80 px above the bottom and 40 px right of the left edge.
    screen->Set(1080, 1920, {40, 80, 1000, 1840});
    struct Case {
        bool ignoreX, ignoreY;
        engine::Vector2 min, max;
    };
    const Case cases[] = {
        {false, false, {40.0f / 1080, 80.0f / 1920}, {1040.0f / 1080, 1.0f}},
        // Down to the bottom edge with the safe area's height: the top lies 80 px lower.
        {false, true, {40.0f / 1080, 0}, {1040.0f / 1080, 1840.0f / 1920}},
        {true, false, {0, 80.0f / 1920}, {1000.0f / 1080, 1.0f}},
    };
    for (const auto& c : cases) {
        auto* safe = Make(c.ignoreX, c.ignoreY);
        Step(1);
        SCOPED_TRACE(testing::Message() << c.ignoreX << c.ignoreY);
        ExpectAnchors(safe, c.min, c.max);
    }
}

TEST_F(SafeAreaTest, AChangedSafeAreaIsFollowedAtOnceWithoutATimer) {
    Started();
    auto* safe = Make(false, false);
    Step(1);
    // Nothing is left pending that would wake a still screen.
    EXPECT_FALSE(safe->IsInvoking("OnRefresh"));
    screen->Set(1080, 1920, {0, 100, 1080, 1820});
    ExpectAnchors(safe, {0, 100.0f / 1920}, {1, 1.0f});
    EXPECT_EQ(safe->lastSafeArea(), (engine::Rect{0, 100, 1080, 1820}));
    // A destroyed fitter no longer listens to the screen.
    engine::Destroy(safe->gameObject());
    Step(1);
    screen->Set(1080, 1920, {0, 0, 1080, 1920});
}

TEST_F(SafeAreaTest, ScaledCanvasCutsTheBannersPixels) {
    Started();
    auto* safe = Make(false, false);
    // A canvas scaled by 2 (540 x 960 units): the cut is still the banner's 150 px.
    safe->gameObject()->rectTransform().parent()->gameObject()->GetComponent<engine::Canvas>()->SetScaleFactor(2);
    Step(1);
    ShownBanner();
    ExpectAnchors(safe, {0, 150.0f / 1920}, {1, 1840.0f / 1920});
}

}  // namespace
