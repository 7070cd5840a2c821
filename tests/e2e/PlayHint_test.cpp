// The hint button of the real game on the demo ad network: with no lamp a tap plays the video
// card, watched to the end it grants five lamps and one of them fills up to four cells; a video
// closed early grants nothing; a lamp placement whose unit never fills leaves the button not
// pressable.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/e2e/driver/GameTest.h"
#include "tests/support/TestFolder.h"

namespace e2e {
namespace {

// The video card's close button on a 1080 x 1920 screen (the watched run checks it is there).
constexpr std::pair<int, int> kClose{540, 1340};

class PlayHintTest : public GameTest {
protected:
    // Finds the hint button on the open play screen (once for the suite); each test then
    // starts on a fresh data folder.
    void SetUp() override {
        GameTest::SetUp();
        if (!hint_) {
            ASSERT_TRUE(Clean(Run("wait 90\ndump-ui open.json\n")));
            hint_ = Dump("open.json").RectOf("Canvas/SafeArea/PlayMenu/TopBar/ButtonHelp");
            ASSERT_TRUE(hint_) << "no hint button on the play screen";
        }
        hint = *hint_;
        std::filesystem::remove_all(data);
    }
    // A run on the fish puzzle, verbose to see the ads' entries.
    RunResult Run(const std::string& script, std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"--level", "animals_fish", "--verbose"});
        return Play(script, args);
    }
    static bool Contains(const Rect& r, std::pair<int, int> p) {
        return p.first >= r.x && p.first < r.x + r.w && p.second >= r.y && p.second < r.y + r.h;
    }

    static inline std::optional<Rect> hint_;
    Rect hint;
};

TEST_F(PlayHintTest, AVideoWatchedToTheEndGrantsFiveLampsAndALampFillsFourCells) {
    const std::string script = "wait 90\n" + Tap(hint) + "wait 20\ndump-ui card.json\n" +
                               "screenshot card.png\nwait 380\ndump-ui rewarded.json\n" +
                               Tap(hint) + "wait 20\ndump-ui hinted.json\n";
    const RunResult run = Run(script);
    ASSERT_TRUE(Clean(run));

    const UiDump card = Dump("card.json");
    EXPECT_EQ(card.TextOf("DemoAds/Card/Panel/Countdown/Text"), "5");
    EXPECT_EQ(card.TextOf("DemoAds/Card/Panel/Kind/Text"), "Rewarded video");
    const auto close = card.RectOf("DemoAds/Card/Panel/Close");
    ASSERT_TRUE(close) << "no close button on the video card";
    EXPECT_TRUE(Contains(*close, kClose)) << "the close button moved";
    EXPECT_EQ(PngSize(work / "card.png"), std::make_pair(1080, 1920));

    const UiDump rewarded = Dump("rewarded.json");
    EXPECT_FALSE(rewarded.Find("DemoAds/Card")) << "the card is still up after the video";
    EXPECT_EQ(rewarded.TextOf("ButtonHelp/Badge/Count"), "5");
    EXPECT_NE(run.err.find("VideoRewardAdHelper.RewardOnUserEarnedReward"), std::string::npos);

    const UiDump hinted = Dump("hinted.json");
    EXPECT_EQ(hinted.TextOf("ButtonHelp/Badge/Count"), "4");
    const std::string cells = hinted.Cells();
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 'F'), 4) << cells;
    const auto prefs = nlohmann::json::parse(gmtest::ReadText(data / "preferences.json"));
    EXPECT_EQ(prefs.value("CountLamps", -1), 4);
}

TEST_F(PlayHintTest, AVideoClosedEarlyGrantsNothing) {
    const std::string script = "wait 90\n" + Tap(hint) + "wait 120\n" + Tap(kClose) +
                               "wait 30\ndump-ui closed.json\n";
    const RunResult run = Run(script);
    ASSERT_TRUE(Clean(run));
    const UiDump closed = Dump("closed.json");
    EXPECT_FALSE(closed.Find("DemoAds/Card")) << "the card is still up after its close button";
    EXPECT_TRUE(closed.Find("ButtonHelp/Badge/VideoReward")) << "no camera on the badge";
    EXPECT_FALSE(closed.Find("ButtonHelp/Badge/Count")) << "a lamp count after an early close";
    EXPECT_EQ(run.err.find("RewardOnUserEarnedReward"), std::string::npos) << run.err;
}

TEST_F(PlayHintTest, ALampVideoThatNeverLoadsLeavesTheButtonNotPressable) {
    const auto assets = work / "assets";
    std::filesystem::copy(SourceAssets(), assets, std::filesystem::copy_options::recursive);
    std::string apps = gmtest::ReadText(assets / "config/apps.json");
    const std::string unit = "demo-rewarded-lamps-android";
    ASSERT_NE(apps.find(unit), std::string::npos) << "the lamp unit is not in apps.json";
    for (auto at = apps.find(unit); at != std::string::npos; at = apps.find(unit, at))
        apps.replace(at, unit.size(), "fail-rewarded-lamps");
    gmtest::WriteText(assets / "config/apps.json", apps);

    const RunResult run = Run("wait 90\n" + Tap(hint) + "wait 10\ndump-ui failed.json\n",
                              {"--assets", assets.string()});
    // The failed load is logged as what it is; the run itself goes on.
    ASSERT_TRUE(run.ok()) << run.Describe();
    EXPECT_NE(run.err.find("no fill for ad unit 'fail-rewarded-lamps'"), std::string::npos) << run.err;
    const UiDump failed = Dump("failed.json");
    EXPECT_EQ(failed.InteractableOf("Canvas/SafeArea/PlayMenu/TopBar/ButtonHelp"), false);
    EXPECT_FALSE(failed.Find("DemoAds/Card")) << "a card for a video that never loaded";
}

}  // namespace
}  // namespace e2e
