// The level tile and the unlock menu: the progress picture pixel by pixel, the state each
// puzzle shows, a press on an open and on a locked tile, the unlock menu's three ways out, and
// a grid laid out again between the press and the reward.
#include "selection/grid/LevelCell.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ads/RewardButtonView.h"
#include "framework/ads/ServiceAds.h"
#include "framework/menus/MenuData.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LocalizedTextView.h"
#include "model/LevelInfo.h"
#include "selection/grid/LevelCellsView.h"
#include "selection/menus/UnlockLevelMenu.h"
#include "tests/selection/SelectionFixture.h"

using org::velmora::framework::services::ServiceAds;
using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::framework::template_::game::menus::MenuData;
using org::velmora::gridmark::view::game::LevelCell;
using org::velmora::gridmark::view::game::LevelCellsView;
using org::velmora::gridmark::view::menus::UnlockLevelMenu;

namespace {

// Follows a puzzle tile from its picture to the play screen. The first test checks the preview
// sprite alone; the others share a fixture with one tile, one unlock menu, a menu manager and a
// recording ad network whose events the tests fire by hand. A press on an open tile makes its
// puzzle current and loads the play scene, while a press on a locked one brings up the unlock menu
// instead. From there the order of video events decides: a reward followed by a close opens the
// puzzle, a close alone does not.
TEST(LevelCellPreview, OnlyFilledCellsAreOpaqueAndTheFirstRowIsTheTopOfThePicture) {
    // 3 x 2: top row "1 0 0" (or "1 2 0": a cross), bottom row "0 1 1".
    for (const char* progress : {"100011", "120011"}) {
        SCOPED_TRACE(progress);
        // The string is read row by row from the top, so pixel (x, y) comes from index (height - 1
        // - y) * width + x. Pixel (1, 0) is index 1 * 3 + 1 = 4, a '1', and therefore opaque.
        auto sprite = LevelCell::CreatePreviewSprite(3, 2, progress);
        ASSERT_NE(sprite, nullptr);
        const engine::Texture& t = *sprite->texture();
        ASSERT_EQ(t.width(), 3);
        ASSERT_EQ(t.height(), 2);
        // Texture rows count upward: the string's first row is y = 1.
        const bool opaque[3][2] = {{false, true}, {true, false}, {true, false}};
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                const engine::Color c = t.GetPixel(x, y);
                // In "120011" the '2' at index 1 belongs to pixel (1, 1), which must stay as
                // transparent as the '0' in the other string.
                EXPECT_EQ(c.a, opaque[x][y] ? 1.0f : 0.0f);
                // Transparent pixels are white too; just the alpha tells filled cells from the
                // rest.
                EXPECT_EQ(c.r, 1.0f);
                EXPECT_EQ(c.g, 1.0f);
                EXPECT_EQ(c.b, 1.0f);
            }
        EXPECT_EQ(t.filterMode(), engine::FilterMode::Point);
        EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 3, 2}));
        EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
        EXPECT_EQ(sprite->pixelsPerUnit(), 1.0f);
    }
}

// Sets up four puzzles, one for each state a tile can show here, with a tile and an unlock menu on
// one canvas. No tile has a puzzle until a test calls SetInfo.
class LevelCellTest : public gmtest::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // Rewarded videos from the recording network: each event is fired by the test.
        auto ads = std::make_unique<engine::RecordingAds>();
        // The raw pointer is taken before ownership moves to the platform, and it stays usable as
        // long as the platform keeps this network.
        sdk = ads.get();
        engine::Platform::SetAds(std::move(ads));
        AdIdData unlock;
        unlock.Name = "UnlockLevel";
        unlock.IdAndroid = "unlock-android";
        adsData.Reward.IsAvailable = true;
        adsData.Reward.Ads = {unlock};
        // Comes after the network is installed and the ad record filled in. adsData is a member,
        // so the address passed here stays valid for the whole test.
        ServiceAds::Instance().Init(&adsData);
        // The fields are name, width, height, solution, progress and whether the puzzle is open.
        // "started" holds a single cross and no filled cell, which already counts as progress.
        catalogue = MakeCatalogue({
            {"done", 15, 10, std::string(150, '1'), std::string(150, '1'), true},
            {"started", 2, 2, "1001", "2000", true},
            {"open", 2, 2, "1001", "0000", true},
            {"locked", 2, 2, "1001", "0000", false},
        });
        engine::World::Batch batch;
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        cell = engine::Instantiate<LevelCell>(&LevelCell::Prefab, canvas);
        menu = engine::Instantiate<UnlockLevelMenu>(&UnlockLevelMenu::Prefab, canvas);
        menus = engine::GameObject::Create("Menus")->AddComponent<MenusController>();
        // The manager gets its list before the batch ends and it wakes. No start menu is named;
        // tests bring the unlock menu up by pressing a locked tile.
        menus->_menus = std::vector<MenusController::BaseMenu*>{menu};
    }

    // Returns the catalogue's own record, so a test can change it or compare its address with
    // currentLevel.
    LevelInfo* Puzzle(const char* name) { return catalogue->GetLevelInfo(name); }
    std::string Title() { return cell->textName->GetComponent<engine::Text>()->text(); }
    std::string State() { return cell->GetComponent<engine::Animator>()->GetCurrentState(0).name; }
    // Looks the video up afresh on each call, so after one has been closed the same expression
    // reaches the one loaded next.
    engine::RecordingAds::Rewarded& Video() { return *sdk->LastRewarded("unlock-android"); }
    engine::Button* WatchButton() { return menu->_okBtn->GetComponent<engine::Button>(); }
    // A press on the locked tile, with its menu up a frame later.
    void OfferLocked() {
        // Lets the objects made in SetUp start before the tile is given a puzzle.
        Step(1);
        cell->SetInfo(Puzzle("locked"));
        cell->Click();
        Step(1);
    }

    AdsData adsData;
    engine::RecordingAds* sdk = nullptr;
    LevelsController* catalogue = nullptr;
    engine::GameObject* canvas = nullptr;
    LevelCell* cell = nullptr;
    UnlockLevelMenu* menu = nullptr;
    MenusController* menus = nullptr;
};

TEST_F(LevelCellTest, EachPuzzleShowsItsStateSizeAndTitleAndOnlyMarkedOnesGetAPicture) {
    struct Case {
        const char* puzzle;
        const char* state;
        const char* title;
        const char* size;
        bool picture;
    };
    // No language data here: a localized title shows its key.
    const Case cases[] = {{"done", "done", "level_done", "15x10", true},
                          {"started", "progress", "???", "2x2", true},
                          {"open", "idle", "level_open", "2x2", false},
                          {"locked", "locked", "level_locked", "2x2", false}};
    Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        // Clears the picture left by the previous case. Without this, "open" would still carry the
        // one from "started" and the check for no picture would fail.
        cell->imagePreview->SetSprite(nullptr);
        cell->SetInfo(Puzzle(c.puzzle));
        // The state is read a frame after SetInfo, once the animator has had a step to reach it.
        Step(1);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(cell->textSize->text(), c.size);
        EXPECT_EQ(cell->imagePreview->sprite() != nullptr, c.picture);
    }
    // Once the started puzzle is solved, its tile shows the title again with the full picture.
    Puzzle("started")->progress = "1001";
    cell->SetInfo(Puzzle("started"));
    Step(1);
    EXPECT_EQ(State(), "done");
    EXPECT_EQ(Title(), "level_started");
    // Pixel (1, 0) is index 1 * 2 + 1 = 3, a '1' in "1001". It was '0' in the old progress "2000",
    // so an opaque pixel shows that the picture was made again.
    EXPECT_EQ(cell->imagePreview->sprite()->texture()->GetPixel(1, 0).a, 1.0f);
}

TEST_F(LevelCellTest, PressingAnOpenTileStartsItOnThePlayScreen) {
    Step(1);
    cell->SetInfo(Puzzle("open"));
    // Goes through the button, which proves that the button is wired to the tile; other tests call
    // Click directly.
    cell->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(catalogue->currentLevel, Puzzle("open"));
    EXPECT_EQ(haptics->played().size(), 1u);
    EXPECT_EQ(ActiveScene(), "Play");
}

TEST_F(LevelCellTest, ALockedTileShowsTheUnlockMenuWithoutLoadingAScene) {
    Step(1);
    cell->SetInfo(Puzzle("locked"));
    cell->Click();
    // The press makes even a locked puzzle current, but the scene stays "Main" because the menu
    // steps in.
    EXPECT_EQ(catalogue->currentLevel, Puzzle("locked"));
    EXPECT_EQ(haptics->played(),
              std::vector<engine::HapticPattern>{engine::HapticPattern::LightImpact});
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->Cell(), cell);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(LevelCellTest, CancellingReportsCancelAndLeavesThePuzzleLocked) {
    OfferLocked();
    // Cancelling takes effect at once, with no step in between: the menu is hidden, lets go of the
    // tile and has sent its one event.
    menu->_cancelBtn->Press();
    EXPECT_FALSE(menu->IsShow());
    EXPECT_EQ(menu->Cell(), nullptr);
    EXPECT_FALSE(Puzzle("locked")->isOpen);
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "show_window_open_level");
    EXPECT_EQ(analytics->events()[0].parameters.at(0).second, "cancel");
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(LevelCellTest, AVideoWatchedToTheEndOpensAndSavesThePuzzleStartsItAndReportsOk) {
    OfferLocked();
    // Until the video has loaded the button cannot be pressed and the menu says why.
    EXPECT_FALSE(WatchButton()->IsInteractable());
    EXPECT_EQ(menu->StatusKey(), UnlockLevelMenu::WAIT_KEY);
    Video().FireLoaded();
    EXPECT_TRUE(WatchButton()->IsInteractable());
    EXPECT_EQ(menu->StatusKey(), "");

    // The press already set currentLevel, and a save file may exist from before. Both are cleared
    // so that the checks after the reward can be met only by the reward. Removing a file that does
    // not exist is no error.
    catalogue->currentLevel = nullptr;
    std::filesystem::remove(dataDir / "LevelsData.gd");
    WatchButton()->Press();
    EXPECT_EQ(Video().shows, 1);
    Video().FireOpening();
    // From the moment the video opens, the button cannot start a second one.
    EXPECT_FALSE(WatchButton()->IsInteractable());
    Video().FireReward();
    // Nothing opens while the video is still on screen.
    EXPECT_FALSE(Puzzle("locked")->isOpen);
    EXPECT_TRUE(menu->IsShow());

    // The close event completes the reward noted before it: the puzzle opens, is saved and becomes
    // current, the menu hides and the play scene loads, all within this call.
    Video().FireClosed();
    EXPECT_TRUE(Logged(LogType::SUCCESS, "UnlockLevelMenu.OnRewardComplete", ""));
    EXPECT_TRUE(Puzzle("locked")->isOpen);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "LevelsData.gd"));
    EXPECT_EQ(catalogue->currentLevel, Puzzle("locked"));
    EXPECT_FALSE(menu->IsShow());
    EXPECT_EQ(menu->Cell(), nullptr);
    ASSERT_EQ(analytics->events().size(), 1u);
    // The parameter tells how the window ended: "ok" here, "cancel" when the player backs out.
    EXPECT_EQ(analytics->events()[0].parameters.at(0).second, "ok");
    // The tile plays its unlock while the play screen loads.
    EXPECT_TRUE(cell->GetComponent<engine::Animator>()->IsTriggerSet("unlock"));
    EXPECT_EQ(ActiveScene(), "Play");
}

TEST_F(LevelCellTest, AVideoClosedEarlyLeavesThePuzzleLockedAndTheMenuSaysSo) {
    OfferLocked();
    // The file is out of the way, so its absence later proves that a failed attempt saves nothing.
    std::filesystem::remove(dataDir / "LevelsData.gd");
    Video().FireLoaded();
    WatchButton()->Press();
    Video().FireOpening();
    // Closed without a reward before it, which counts as a failure. The menu stays up with its
    // tile so that the player can try again.
    Video().FireClosed();
    EXPECT_FALSE(Puzzle("locked")->isOpen);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "LevelsData.gd"));
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->Cell(), cell);
    EXPECT_EQ(menu->StatusKey(), UnlockLevelMenu::FAILED_KEY);
    // The window is still open, so neither "ok" nor "cancel" has been reported.
    EXPECT_TRUE(analytics->events().empty());
    // The network loads the next video: the player may try again; the note stays until the
    // menu is shown afresh.
    Video().FireLoaded();
    EXPECT_TRUE(WatchButton()->IsInteractable());
    EXPECT_EQ(menu->StatusKey(), UnlockLevelMenu::FAILED_KEY);
    menu->_cancelBtn->Press();
    Step(30);
    // The tile still holds the locked puzzle from OfferLocked, so a plain click shows the menu
    // again, now without the failure note.
    cell->Click();
    Step(1);
    EXPECT_EQ(menu->StatusKey(), "");
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(LevelCellTest, UnlockMenuDataWithoutTheTileIsAnErrorAndKeepsTheTileItHad) {
    // The menu takes its tile from the key "LevelCell". Null data and data without that key leave
    // the earlier tile in place.
    MenuData good{{"LevelCell", cell}};
    menu->SetData(&good);
    ASSERT_EQ(menu->Cell(), cell);
    MenuData wrong{{"levelInfo", Puzzle("locked")}};
    for (const MenuData* data : std::vector<const MenuData*>{nullptr, &wrong}) {
        // Cleared on each pass, or the second case could be satisfied by the error the first one
        // logged.
        Log::Logs.clear();
        menu->SetData(data);
        EXPECT_TRUE(Logged(LogType::ERROR, "UnlockLevelMenu.SetData",
                           "data is null or missing key 'levelInfo'"));
        EXPECT_EQ(menu->Cell(), cell);
    }
}

TEST_F(LevelCellTest, AGridLaidOutAgainBetweenThePressAndTheRewardOpensThePuzzlePressed) {
    // A grid of locked puzzles in a 1000-wide view: four columns of tiles.
    std::vector<gmtest::TestPuzzle> puzzles;
    for (int i = 0; i < 12; ++i)
        puzzles.push_back({"g" + std::to_string(i), 2, 2, "1001", "0000", false});
    // The extra pack joins the same catalogue, so Puzzle("g1") finds its records and the menu and
    // save path are those of the other tests.
    catalogue->packs.push_back(gmtest::MakeTestPack("grid", puzzles));
    LevelCellsView* grid = nullptr;
    engine::GameObject* view = nullptr;
    {
        engine::World::Batch batch;
        view = engine::GameObject::Create("View", canvas);
        view->rectTransform().SetPointAnchor({0, 0});
        view->rectTransform().SetSizeDelta({1000, 600});
        auto* content = engine::GameObject::Create("Content", view);
        auto& rt = content->rectTransform();
        // Anchored to both sides of the top edge with no extra width, the content is as wide as
        // the view, so resizing the view later changes the column count.
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({0, 0});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->content = &rt;
        grid = view->AddComponent<LevelCellsView>();
        // Template and scroll rect are set before the batch ends, so the grid has both when it
        // wakes.
        grid->_cellTemplate = &LevelCell::Prefab;
        grid->_scrollRect = scroll;
    }
    Step(2);
    // A row down and back: the pool now holds tiles in another order than the items'.
    grid->_scrollRect->content->SetAnchoredPosition({0, 320});
    Step(1);
    grid->_scrollRect->content->SetAnchoredPosition({0, 0});
    Step(1);
    // The puzzle is picked by record and its tile looked up through the grid's items, because
    // after the scrolling a tile's place in the pool says nothing about what it shows.
    LevelInfo* pressed = Puzzle("g1");
    LevelCell* tile = nullptr;
    for (const auto& item : grid->Cells())
        if (item->Info() == pressed) tile = item->View();
    ASSERT_NE(tile, nullptr);
    tile->GetComponent<engine::Button>()->Press();
    Step(1);
    ASSERT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->Cell(), tile);
    // The menu keeps the puzzle as well as the tile. The puzzle is what the reward must act on, as
    // the tile can be given another one while the menu is up.
    EXPECT_EQ(menu->Level(), pressed);

    // The window turns: two columns, and the pooled tile now shows another puzzle.
    view->rectTransform().SetSizeDelta({600, 1600});
    Step(2);
    ASSERT_EQ(grid->CountX(), 2);
    // Makes sure the tile really was reused. If it still showed "g1", the checks below could not
    // tell the pressed puzzle from the shown one.
    ASSERT_NE(tile->Info(), pressed);
    LevelInfo* shownNow = tile->Info();

    Video().FireLoaded();
    WatchButton()->Press();
    Video().FireOpening();
    Video().FireReward();
    Video().FireClosed();
    // The reward goes to the puzzle stored at the press; the one now shown on the same tile stays
    // locked.
    EXPECT_TRUE(pressed->isOpen);
    EXPECT_FALSE(shownNow->isOpen);
    EXPECT_EQ(catalogue->currentLevel, pressed);
    // The tile that shows another puzzle plays no unlock.
    EXPECT_FALSE(tile->GetComponent<engine::Animator>()->IsTriggerSet("unlock"));
    EXPECT_EQ(ActiveScene(), "Play");
}

}  // namespace
