// The hint button on the real play screen: a lamp fills up to four missing cells and is saved,
// the fill that completes the picture ends the game, and with no lamp a rewarded video watched
// to the end grants five while one closed early grants nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/ServiceAds.h"
#include "model/LevelsController.h"
#include "play/menus/ButtonHelp.h"
#include "play/board/GameplayController.h"
#include "tests/support/BootScene.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/services/SoundClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/board/CellCenter.h"
#include "play/board/CenterPanel.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::services::ServiceAds;
using org::velmora::gridmark::view::game::ButtonHelp;

namespace {

// 5 x 5 with 13 filled cells.
const char* PICTURE =
    "10101"
    "11011"
    "00100"
    "11111"
    "10001";

class HintButtonTest : public gmtest::GameFixture {
protected:
    HintButtonTest() : GameFixture("hint") {}

    // The recording ad network with one rewarded unit for lamps, then the boot scene.
    void SetUp() override {
        auto sdk = std::make_unique<engine::RecordingAds>();
        this->sdk = sdk.get();
        engine::Platform::SetAds(std::move(sdk));
        AdIdData lamps;
        lamps.Name = "Lamps";
        lamps.IdAndroid = "lamps-unit";
        ads = AdsData{};
        ads.Reward.IsAvailable = true;
        ads.Reward.Ads = {lamps};
        ServiceAds::Instance().Init(&ads);
        GameFixture::SetUp();
    }

    void AddScenes() override {
        gmtest::AddBootScene(game, {{"picture", 5, 5, PICTURE}});
        gmtest::AddPlayScenes(game);
    }

    // Opens the puzzle with these marks and this many lamps.
    void Open(const std::string& progress, int lamps) {
        auto* catalogue = LevelsController::Instance();
        catalogue->GetLevelInfo("picture")->progress = progress;
        catalogue->SetCountLamps(lamps);
        ASSERT_NE(gmtest::OpenPlay(game, "picture"), nullptr);
        // Also a hidden one: a solved puzzle opens on its picture, the top bar hidden.
        help = nullptr;
        world.ForEachObject(
            [this](engine::GameObject& o) {
                if (!help) help = o.GetComponent<ButtonHelp>();
            },
            true);
        ASSERT_NE(help, nullptr);
        ends = 0;
        GameplayController::Instance->OnGameEnd.Add(this, [this] { ++ends; });
    }
    void Click() {
        help->button()->Press();
        Step();
    }

    static int Lamps() { return LevelsController::Instance()->CountLamps(); }
    static const std::string& Progress() {
        return LevelsController::Instance()->GetLevelInfo("picture")->progress;
    }
    static int Count(const std::string& s, char c) {
        return static_cast<int>(std::count(s.begin(), s.end(), c));
    }
    // The reward flags of every "click_lamp_button" event, in order.
    std::vector<std::string> LampClicks() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events())
            if (e.name == "click_lamp_button")
                for (const auto& [key, value] : e.parameters)
                    if (key == "reward") out.push_back(value);
        return out;
    }
    bool ShowsVideoIcon() const {
        return help->imageVideoReward->gameObject()->activeSelf() &&
               !help->textCountHelps->gameObject()->activeSelf();
    }

    // The service keeps a pointer to its configuration, so it outlives the world the harness
    // takes down after this fixture's own members.
    static inline AdsData ads;
    engine::RecordingAds* sdk = nullptr;
    ButtonHelp* help = nullptr;
    int ends = 0;
};

TEST_F(HintButtonTest, ALampFillsFourMissingCellsAndIsSaved) {
    // Three picture cells filled and two of them wrongly crossed: ten missing.
    const std::string start =
        "10201"
        "12000"
        "00000"
        "00000"
        "00000";
    Open(start, 3);
    EXPECT_EQ(help->textCountHelps->text(), "3");
    Click();
    EXPECT_EQ(Lamps(), 2);
    EXPECT_EQ(help->textCountHelps->text(), "2");
    EXPECT_EQ(LampClicks(), (std::vector<std::string>{"False"}));
    EXPECT_EQ(ends, 0);
    // Four more filled cells, every one a picture cell; nothing else changed.
    EXPECT_EQ(Count(Progress(), '1'), 3 + 4);
    for (std::size_t k = 0; k < start.size(); ++k) {
        if (Progress()[k] == '1') {
            EXPECT_EQ(PICTURE[k], '1') << k;
        }
        if (start[k] == '1') {
            EXPECT_EQ(Progress()[k], '1') << k;
        }
        if (start[k] == '2' && Progress()[k] != '1') {
            EXPECT_EQ(Progress()[k], '2') << k;
        }
    }
    EXPECT_EQ(gmtest::SavedProgress("picture"), Progress());
}

// What a hint did shows: each revealed cell pulses and comes back to its size; the button
// clicks as every button does; its badge takes three digits; with no lamp and no video it
// plainly fades.
TEST_F(HintButtonTest, RevealedCellsPulseTheButtonClicksAndShowsItsStates) {
    Open(std::string(25, '0'), 3);
    // The same click-sound component as every other button of the game.
    EXPECT_NE(help->GetComponent<SoundClick>(), nullptr) << "no click";
    const engine::Vector2 at = help->rectTransform().worldRect().center();
    events.PointerDown(1, at);
    Step();
    events.PointerUp(1, at);
    Step();
    ASSERT_EQ(Lamps(), 2);
    auto* board = GameplayController::Instance->centerPanel;
    std::vector<engine::RectTransform*> revealed;
    for (std::size_t k = 0; k < 25; ++k)
        if (Progress()[k] == '1') revealed.push_back(&board->Cells()[k]->rectTransform());
    ASSERT_FALSE(revealed.empty());
    Step(8);
    for (auto* rt : revealed) EXPECT_GT(rt->localScale().x, 1.05f) << "no pulse";
    Step(40);
    for (auto* rt : revealed) EXPECT_FLOAT_EQ(rt->localScale().x, 1.0f);

    auto* catalogue = LevelsController::Instance();
    for (const int lamps : {9, 99, 999, 12345}) {
        catalogue->SetCountLamps(lamps);
        help->Refresh();
        Step();
        const engine::Rect badge = help->rtBkgBadge->worldRect();
        EXPECT_LE(help->textCountHelps->preferredWidth() * help->textCountHelps->rectTransform().lossyScale().x,
                  badge.width * 0.95f)
            << lamps;
    }

    catalogue->SetCountLamps(0);
    help->Refresh();
    help->OnRefreshVideoReward("Lamps", false);
    EXPECT_FALSE(help->button()->interactable());
    EXPECT_LT(help->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
    help->OnRefreshVideoReward("Lamps", true);
    EXPECT_EQ(help->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(HintButtonTest, TheLastTwoCellsSolveThePuzzleInsideTheClick) {
    std::string almost = PICTURE;
    almost[0] = '2';  // crossed by mistake
    almost[24] = '0';
    Open(almost, 1);
    Click();
    EXPECT_EQ(Progress(), PICTURE);
    EXPECT_EQ(ends, 1) << "the game ends once, inside the click";
    EXPECT_EQ(Lamps(), 0);
    EXPECT_TRUE(ShowsVideoIcon());
}

// With no missing cell the puzzle is solved: a click spends no lamp (it once spent one on
// nothing).
TEST_F(HintButtonTest, NoMissingCellSpendsNoLamp) {
    Open(PICTURE, 2);
    const int endsBefore = ends;
    help->OnClick();
    Step();
    EXPECT_EQ(Progress(), PICTURE);
    EXPECT_EQ(Lamps(), 2);
    EXPECT_EQ(ends, endsBefore);
}

TEST_F(HintButtonTest, VideoWatchedToTheEndGrantsFiveLamps) {
    Open(std::string(25, '0'), 0);
    EXPECT_TRUE(ShowsVideoIcon());
    auto* ad = sdk->LastRewarded("lamps-unit");
    ad->FireLoaded();
    Click();
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(LampClicks(), (std::vector<std::string>{"True"}));
    ad->FireOpening();
    ad->FireReward();
    ad->FireClosed();
    EXPECT_EQ(Lamps(), 5);
    EXPECT_FALSE(ShowsVideoIcon());
    EXPECT_EQ(help->textCountHelps->text(), "5");
    EXPECT_EQ(Count(Progress(), '1'), 0) << "the reward fills nothing by itself";
}

TEST_F(HintButtonTest, VideoClosedEarlyGrantsNothingAndAvailabilityDrivesTheButton) {
    Open(std::string(25, '0'), 0);
    auto* ad = sdk->LastRewarded("lamps-unit");
    ad->FireLoaded();
    EXPECT_TRUE(help->button()->interactable()) << "the scene's state until the first click";
    Click();
    ad->FireOpening();
    EXPECT_FALSE(help->button()->interactable()) << "no video while one plays";
    ad->FireClosed();
    EXPECT_EQ(Lamps(), 0);
    EXPECT_TRUE(ShowsVideoIcon());
    EXPECT_FALSE(help->button()->interactable());
    // The reloaded video makes it pressable again.
    sdk->LastRewarded("lamps-unit")->FireLoaded();
    EXPECT_TRUE(help->button()->interactable());

    // Without a loaded video a click fails at once and grants nothing, but is still reported.
    sdk->LastRewarded("lamps-unit")->FireFailedToLoad("no fill");
    EXPECT_FALSE(help->button()->interactable());
    help->OnClick();
    EXPECT_EQ(Lamps(), 0);
    EXPECT_EQ(LampClicks(), (std::vector<std::string>{"True", "True"}));
}

}  // namespace
