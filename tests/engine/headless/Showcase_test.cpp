// The showcase screen driven by a script offscreen: taps and scrolling reach it and show in
// the pictures.
#include <SDL.h>
#include <gtest/gtest.h>


#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/headless/UiDump.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "tests/engine/headless/ShowcaseScene.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// Every drawing path on one screen, driven by a script as the game binary would be.
TEST(ShowcaseTest, ScriptTapsScrollsAndTheScreenShowsIt) {
    const gmtest::TempFolder data("showcase");
    Storage::SetDataFolder(data.path());  // preferences are saved when the run ends
    World world;
    world.scenes().AddToBuild("Showcase", showcase::BuildShowcaseScene);
    LaunchOptions o;
    o.headless = true;
    HeadlessApp app(world, o);
    auto script = ParseInputScript(
        "wait 3\n"
        "tap 540 835      # the button's centre\n"
        "tap 540 835\n"
        "drag 540 1700 540 1100 12\n"
        "wait 40\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ScriptRunner runner(std::move(script));
    app.SetDriver([&](GameHost& host) { runner.BeforeFrame(host); });
    ASSERT_EQ(app.Run(), 0);

    auto dump = nlohmann::json::parse(UiDumpJson(world, app.height()));
    std::string label;
    float contentTop = 0;
    for (auto& e : dump) {
        if (e["path"] == "Canvas/Button/Label") label = e["text"];
        if (e["path"] == "Canvas/Scroll/Content") contentTop = e["rect"][1];
    }
    EXPECT_EQ(label, "Clicks: 2");
    EXPECT_LT(contentTop, 980 - 300);  // dragged up by most of 600 pixels, then it glided

    SDL_Surface* s = app.Capture();
    auto at = [&](int x, int y) {
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(300, 800), (std::array<int, 3>{0x3d, 0x7b, 0xe0}));  // the button
    EXPECT_EQ(at(5, 5), (std::array<int, 3>{0x1e, 0x24, 0x30}));      // the background
    // The rich-text colour run: some pixels of the greeting are the tag's yellow.
    int yellow = 0;
    for (int y = 240; y < 420; ++y)
        for (int x = 40; x < 1040; ++x)
            if (at(x, y) == std::array<int, 3>{0xff, 0xc9, 0x40}) ++yellow;
    EXPECT_GT(yellow, 50);

    Platform::ResetForTests();
    Storage::SetDataFolder({});
}

}  // namespace
