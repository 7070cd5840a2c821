// A launch of the real game without options: the splash with its logo, the loader's cover, then
// the main menu, with the splash and the loader gone and the run-wide objects kept; and a start
// on a puzzle that does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

class LaunchTest : public GameTest {};

TEST_F(LaunchTest, TheSplashHandsOverThroughTheLoaderToTheMainMenu) {
    const std::string script =
        "wait 20\ndump-ui splash.json\nscreenshot splash.png\nwait 95\ndump-ui loading.json\n"
        "wait 80\ndump-ui menu.json\nscreenshot menu.png\n";
    ASSERT_TRUE(Clean(Play(script, {"--window", "540x960"})));
    EXPECT_EQ(PngSize(work / "splash.png"), std::make_pair(540, 960));
    EXPECT_EQ(PngSize(work / "menu.png"), std::make_pair(540, 960));

    EXPECT_TRUE(Dump("splash.json").Find("Canvas/Logo/EyeLeft")) << "no logo on the splash";
    const auto during = Dump("loading.json").Roots();
    EXPECT_NE(std::find(during.begin(), during.end(), "Loader"), during.end())
        << "no loader cover during the switch";

    const UiDump menu = Dump("menu.json");
    EXPECT_EQ(menu.Roots(), (std::vector<std::string>{"AppStart", "Canvas", "DemoAds",
                                                       "LevelsController", "MenusController",
                                                       "ThemesController"}));
    EXPECT_FALSE(menu.AnyPathContains("Canvas/Logo")) << "the splash logo after the switch";
    EXPECT_EQ(menu.Scenes(), (std::vector<std::string>{"DontDestroyOnLoad", "MainMenu"}));
}

TEST_F(LaunchTest, AnUnknownStartingPuzzleEndsTheRunWithCodeTwoAndSaysWhy) {
    const RunResult run = RunGame(work, {"--headless", "--data-dir", data.string(), "--level",
                                         "no_such_puzzle", "--frames", "200"});
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_NE(run.err.find("--level no_such_puzzle: no puzzle of that name"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace e2e
