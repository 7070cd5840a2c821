// Draws the console offscreen: closed it leaves the game visible but for its edge grip, dragged
// open from the left edge it covers the screen with its dark panel and colour-coded lines.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/InputScript.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/DebugConsolePrefab.h"
#include "framework/debug/DebugView.h"
#include "framework/debug/Log.h"
#include "tests/support/TestFolder.h"

using org::velmora::framework::debug::CreateDebugConsole;
using org::velmora::framework::debug::Log;

namespace {

constexpr int kGrey = 0x80;

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* png = IMG_Load(file.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(png);
        }
    }
    ~Picture() { SDL_FreeSurface(rgba_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return rgba_ != nullptr; }
    // Red, green and blue at a pixel counted from the top-left corner.
    std::array<int, 3> At(int x, int y) const {
        auto* p = static_cast<Uint8*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels of a region that look cyan, as the idea lines are.
    int CyanPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto c = At(x, y);
                if (c[0] < 100 && c[1] > 150 && c[2] > 150) ++n;
            }
        return n;
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

TEST(DebugConsoleRenderTest, ClosedShowsTheGameAndOpenShowsColouredLines) {
    engine::Debug::SetEchoToStderr(false);
    const gmtest::TempFolder dir("console");
    engine::World world;
    world.scenes().AddToBuild("Game", [](engine::Scene& scene) {
        auto* canvas = scene.CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* back = engine::GameObject::Create("Back", canvas);
        back->rectTransform().Stretch();
        back->AddComponent<engine::Image>()->SetColor(engine::Color::FromRgba(0x808080ff));
    });
    engine::LaunchOptions options;
    options.headless = true;
    options.windowWidth = 540;
    options.windowHeight = 960;
    {
        engine::HeadlessApp app(world, options);
        Log::Reset();
        auto* view = CreateDebugConsole();
        Log::Init();
        const auto closed = dir / "closed.png";
        const auto open = dir / "open.png";
        auto script = engine::ParseInputScript("wait 20\nscreenshot " + closed.string() +
                                               "\ndrag 3 480 400 480 10\nwait 20\nscreenshot " +
                                               open.string() + "\n");
        ASSERT_TRUE(script.ok()) << script.error;
        engine::ScriptRunner runner(std::move(script));
        app.SetDriver([&](engine::GameHost& host) { runner.BeforeFrame(host); });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FLOAT_EQ(view->rectTransform().anchoredPosition().x, 0);

        Picture before(closed);
        ASSERT_TRUE(before.ok());
        EXPECT_EQ(before.At(270, 300), (std::array<int, 3>{kGrey, kGrey, kGrey}));
        EXPECT_GT(before.At(2, 480)[0], kGrey);  // the grip at the left edge
        EXPECT_EQ(before.CyanPixels(0, 0, 540, 480), 0);

        Picture after(open);
        ASSERT_TRUE(after.ok());
        for (int c : after.At(500, 400)) EXPECT_LT(c, 0x30);  // dark panel over the game
        EXPECT_GT(after.CyanPixels(0, 0, 270, 240), 200);     // idea lines at the top
    }
    Log::Reset();
    Log::Logs.clear();
    engine::Debug::SetEchoToStderr(true);
}

}  // namespace
