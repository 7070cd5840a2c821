// The play scene end to end inside one world: layout figures, touch painting, clue colours,
// saving on release, the end of the game, and joystick control by pad, buttons and keys.
#include "scenes/PlayScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceSettings.h"
#include "model/LevelsController.h"
#include "play/board/CellCenter.h"
#include "play/clues/CellWithNumber.h"
#include "play/board/CenterPanel.h"
#include "play/clues/ClueBand.h"
#include "play/clues/ClueColors.h"
#include "play/joystick/ControlButtons.h"
#include "play/joystick/ControlJoystick.h"
#include "play/board/GameplayController.h"
#include "play/joystick/JoystickMenu.h"
#include "play/clues/LeftPanel.h"
#include "play/clues/TopPanel.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;
using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::ServiceSettings;
using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::game::CenterPanel;
using org::velmora::gridmark::view::menus::JoystickMenu;

namespace {

constexpr engine::Color DONE = gmtest::kDoneColour;
constexpr engine::Color NOT_DONE = gmtest::kNotDoneColour;
constexpr double FRAME = 1.0 / 60;

// 5 x 5, at most 3 clues in a row and 2 in a column.
const char* SMALL =
    "10101"
    "11011"
    "00100"
    "11111"
    "10001";

// 15 x 15 with 5 clues in its busiest row and 6 in its busiest column.
std::string BigPicture() {
    std::string s;
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j)
            s += (i % 2 == 0 && i <= 10 && j % 2 == 0 && j <= 8) ? '1' : '0';
    return s;
}

class PlaySceneTest : public gmtest::GameFixture {
protected:
    PlaySceneTest() : GameFixture("play") {}

    void AddScenes() override {
        gmtest::AddBootScene(
            game, {{"small", 5, 5, SMALL}, {"big", 15, 15, BigPicture()}, {"one", 1, 1, "1"}});
        gmtest::AddPlayScenes(game);
    }

    // Opens the play screen on a puzzle and runs its first frames.
    void Open(const char* name, const std::string& progress = "") {
        auto* catalogue = LevelsController::Instance();
        ASSERT_NE(catalogue, nullptr);
        if (!progress.empty()) catalogue->GetLevelInfo(name)->progress = progress;
        // Through the loader's switch, then past the joystick menu's show animation.
        controller = gmtest::OpenPlay(game, name);
        ASSERT_NE(controller, nullptr);
        board = controller->centerPanel;
        level = catalogue->currentLevel;
        gameEnds = 0;
        controller->OnGameEnd.Add(this, [this] { ++gameEnds; });
    }

    void Frames(int n) { Step(n, FRAME); }

    engine::Vector2 CellPoint(int i, int j) const { return gmtest::CellPoint(*controller, i, j); }
    engine::Vector2 Centre(engine::GameObject* o) const {
        return o->rectTransform().worldRect().center();
    }

    int LightImpacts() const {
        int n = 0;
        for (auto p : haptics->played()) n += p == engine::HapticPattern::LightImpact ? 1 : 0;
        return n;
    }

    engine::GameObject* Find(const std::string& path) const {
        for (int s = 0; s < world.scenes().sceneCount(); ++s)
            if (auto* o = world.scenes().GetSceneAt(s)->Find(path)) return o;
        return nullptr;
    }

    GameplayController* controller = nullptr;
    CenterPanel* board = nullptr;
    LevelInfo* level = nullptr;
    int gameEnds = 0;
};

TEST_F(PlaySceneTest, SmallPuzzleLayoutAtTheCap) {
    Open("small");
    EXPECT_EQ(controller->maxLeft, 3);
    EXPECT_EQ(controller->maxTop, 2);
    EXPECT_EQ(board->RectSize(), 120);
    EXPECT_FALSE(controller->IsControlJoystick());
    EXPECT_FALSE(MenusController::Instance()->IsShow<JoystickMenu>());
    // Row clues at the lower left, the board beside them, the column clues above the board.
    EXPECT_EQ(controller->leftPanel->GetPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(controller->leftPanel->GetSize(), (engine::Vector2{360, 600}));
    EXPECT_EQ(board->GetPosition(), (engine::Vector2{360, 0}));
    EXPECT_EQ(board->GetSize(), (engine::Vector2{600, 600}));
    EXPECT_EQ(controller->topPanel->GetPosition(), (engine::Vector2{360, 600}));
    EXPECT_EQ(controller->topPanel->GetSize(), (engine::Vector2{600, 240}));
    EXPECT_EQ(controller->panelMain->rect().size(), (engine::Vector2{960, 840}));
    // Row 0 reads 1 1 1 with its last number next to the board; row 1 reads 2 2.
    const auto& rows = controller->leftPanel->labels;
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][0]->GetPosition(), (engine::Vector2{0, 480}));
    EXPECT_EQ(rows[0][2]->GetPosition(), (engine::Vector2{240, 480}));
    ASSERT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][0]->GetPosition(), (engine::Vector2{120, 360}));
    EXPECT_EQ(rows[1][0]->textNumber->text(), "2");
    EXPECT_EQ(rows[4][1]->GetPosition(), (engine::Vector2{240, 0}));
    // Column 2 reads 1 2 downward: the 2 at the bottom edge, the 1 above it.
    const auto& columns = controller->topPanel->labels;
    ASSERT_EQ(columns[2].size(), 2u);
    EXPECT_EQ(columns[2][0]->textNumber->text(), "1");
    EXPECT_EQ(columns[2][0]->GetPosition(), (engine::Vector2{240, 120}));
    EXPECT_EQ(columns[2][1]->GetPosition(), (engine::Vector2{240, 0}));
    // The bands: rows 1.5 times the panel's width, columns as wide as the panel; at a scale of
    // 1 a line is 120 pixels. Stripes on the bottom row and every second one above it, on the
    // leftmost column and every second one after it, on the board's own pixel rows and columns.
    auto& leftBand = controller->leftPanel->rtGradient->rectTransform();
    EXPECT_EQ(leftBand.rect().size(), (engine::Vector2{540, 600}));
    auto& topBand = controller->topPanel->rtGradient->rectTransform();
    EXPECT_EQ(topBand.rect().size(), (engine::Vector2{600, 240}));
    const engine::Rect b = board->rt->worldRect();
    const int x = static_cast<int>(std::lround(b.x)), y = static_cast<int>(std::lround(b.y));
    auto* rowBand = controller->leftPanel->rtGradient->GetComponent<ClueBand>();
    auto* columnBand = controller->topPanel->rtGradient->GetComponent<ClueBand>();
    ASSERT_NE(rowBand, nullptr);
    ASSERT_NE(columnBand, nullptr);
    EXPECT_EQ(rowBand->Stripes(), (std::vector<PixelRect>{{x - 540, y, 540, 120},
                                                       {x - 540, y + 240, 540, 120},
                                                       {x - 540, y + 480, 540, 120}}));
    EXPECT_EQ(columnBand->Stripes(), (std::vector<PixelRect>{{x, y + 600, 120, 240},
                                                          {x + 240, y + 600, 120, 240},
                                                          {x + 480, y + 600, 120, 240}}));
    // Opaque: the light band (#8A7A5A at 0x1C) mixed once over the light background (#F4F1EA).
    const engine::Color stripe = rowBand->StripeColor();
    EXPECT_NEAR(stripe.r * 255, 0xF4 + (0x8A - 0xF4) * 28 / 255.0f, 0.01f);
    EXPECT_NEAR(stripe.b * 255, 0xEA + (0x5A - 0xEA) * 28 / 255.0f, 0.01f);
    EXPECT_FLOAT_EQ(stripe.a, 1);
    // Neither band blends a picture over the screen: only its opaque stripes are drawn.
    EXPECT_FALSE(controller->leftPanel->rtGradient->enabled());
    EXPECT_FALSE(controller->topPanel->rtGradient->enabled());
}

TEST_F(PlaySceneTest, GridImagesAndCursorFigures) {
    Open("small");
    // Cells of 120 pixels: thin lines 2 pixels wide centred on the boundaries, thick ones 6 on
    // the frame inside the board's edge (a 5 x 5 board has no inner fifth).
    const engine::Rect b = board->rt->worldRect();
    const int x = static_cast<int>(std::lround(b.x)), y = static_cast<int>(std::lround(b.y));
    EXPECT_EQ(board->ThinLines(),
              (std::vector<PixelRect>{{x + 119, y, 2, 600},
                                      {x + 239, y, 2, 600},
                                      {x + 359, y, 2, 600},
                                      {x + 479, y, 2, 600},
                                      {x, y + 119, 600, 2},
                                      {x, y + 239, 600, 2},
                                      {x, y + 359, 600, 2},
                                      {x, y + 479, 600, 2}}));
    EXPECT_EQ(board->ThickLines(), (std::vector<PixelRect>{{x, y, 6, 600},
                                                           {x + 594, y, 6, 600},
                                                           {x, y, 600, 6},
                                                           {x, y + 594, 600, 6}}));
    // Placed where the renderer's rounding keeps them: the drawn piece covers those pixels.
    const auto& pieces = board->gridMin->gameObject()->children();
    ASSERT_EQ(pieces.size(), 8u);
    const engine::Rect first = pieces[0]->rectTransform().worldRect();
    EXPECT_EQ(std::lround(first.x), x + 119);
    EXPECT_EQ(std::lround(first.x + first.width), x + 121);
    // The pens give the colours and are not drawn themselves.
    EXPECT_FALSE(board->gridMin->enabled());
    EXPECT_FALSE(board->gridMax->enabled());
    // The grid lines are drawn over the cells, the cursor frame over everything.
    auto* parent = board->gameObject();
    EXPECT_GT(board->gridMin->gameObject()->GetSiblingIndex(),
              board->CellsParent()->GetSiblingIndex());
    EXPECT_EQ(board->cursorCenter->gameObject()->GetSiblingIndex(), parent->childCount() - 1);

    board->SetCursor({3.7f, -2});
    EXPECT_EQ(board->cursor, (engine::Vector2{3, 0}));
    EXPECT_EQ(board->cursorH->rectTransform().anchoredPosition(), (engine::Vector2{0, 120}));
    EXPECT_EQ(board->cursorW->rectTransform().rect().size(), (engine::Vector2{120, 600}));
    EXPECT_EQ(board->cursorCenter->rectTransform().anchoredPosition(), (engine::Vector2{60, 180}));
    board->SetCursor({99, 99});
    EXPECT_EQ(board->cursor, (engine::Vector2{4, 4}));
}

TEST_F(PlaySceneTest, OneCellPuzzleCursor) {
    Open("one");
    EXPECT_EQ(board->cursorH->rectTransform().rect().size(), (engine::Vector2{120, 120}));
    EXPECT_EQ(board->cursorW->rectTransform().rect().size(), (engine::Vector2{120, 120}));
    EXPECT_FLOAT_EQ(board->cursorCenter->rectTransform().rect().width, 132);
}

TEST_F(PlaySceneTest, BigPuzzleSwitchesToJoystick) {
    Open("big");
    EXPECT_EQ(controller->maxLeft, 5);
    EXPECT_EQ(controller->maxTop, 6);
    EXPECT_EQ(board->RectSize(), 51);
    EXPECT_TRUE(controller->IsControlJoystick());
    EXPECT_TRUE(MenusController::Instance()->IsShow<JoystickMenu>());
    EXPECT_EQ(controller->joystickButton, JoystickButton::None);
}

TEST_F(PlaySceneTest, TapsCycleACellAndVibrateOncePerChange) {
    Open("small");
    const auto p = CellPoint(1, 2);
    Tap(p);
    EXPECT_EQ(level->GetProgressValue(1, 2), 1);
    EXPECT_EQ(board->Cells()[1 * 5 + 2]->State(), CellCenterState::Fill);
    Tap(p);
    EXPECT_EQ(level->GetProgressValue(1, 2), 2);
    EXPECT_EQ(board->Cells()[1 * 5 + 2]->State(), CellCenterState::X);
    Tap(p);
    EXPECT_EQ(level->GetProgressValue(1, 2), 0);
    EXPECT_EQ(LightImpacts(), 3);
    EXPECT_EQ(board->cursor, (engine::Vector2{1, 2}));
    EXPECT_EQ(board->Cells()[1 * 5 + 2]->State(), CellCenterState::Empty);
    // Writing the value a cell holds changes nothing and does not vibrate.
    EXPECT_EQ(controller->ChangeValue(1, 2, 0), 0);
    EXPECT_EQ(LightImpacts(), 3);
    // Outside the grid: 0 and nothing done.
    EXPECT_EQ(controller->ChangeToNextValue(-1, 0), 0);
    EXPECT_EQ(controller->ChangeToNextValue(0, 5), 0);
    EXPECT_EQ(level->progress, std::string(25, '0'));
}

TEST_F(PlaySceneTest, TouchesHitTheRightCellOnAScaledCanvas) {
    // Half the reference size: one canvas unit is half a pixel.
    engine::Canvas::SetScreenSize(540, 960);
    Open("small");
    EXPECT_FLOAT_EQ(board->rt->worldRect().width, 300);
    Tap(CellPoint(3, 4));
    Tap(CellPoint(0, 1));
    EXPECT_EQ(level->GetProgressValue(3, 4), 1);
    EXPECT_EQ(level->GetProgressValue(0, 1), 1);
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 1}));
}

TEST_F(PlaySceneTest, DragFromAFilledCellCrossesEveryCellPassed) {
    Open("small", "1000000000000000000000000" /* (0,0) filled */);
    // (0,1) undecided and (0,2) filled in advance: the drag crosses both.
    level->SetProgressValue(0, 2, 1);
    controller->RefreshView();
    Drag({CellPoint(0, 0), CellPoint(0, 1), CellPoint(0, 2), CellPoint(1, 2)});
    EXPECT_EQ(level->progress.substr(0, 5), "22200");
    EXPECT_EQ(level->GetProgressValue(1, 2), 2);
    EXPECT_EQ(board->Cells()[1]->State(), CellCenterState::X);
    // The release saved the marks.
    EXPECT_EQ(gmtest::SavedProgress("small"), level->progress);
}

TEST_F(PlaySceneTest, DragFromACrossClearsAndPaintsTheEdgeBeyondTheBoard) {
    Open("small", "2210000000000000000000000");
    const engine::Rect r = board->rt->worldRect();
    // Start on the cross at (0,0), leave the board to the right along row 0 and above it.
    Drag({CellPoint(0, 0),
          CellPoint(0, 1),
          CellPoint(0, 2),
          {r.x + r.width + 200, CellPoint(0, 4).y},
          {CellPoint(0, 3).x, r.y + r.height + 300}});
    EXPECT_EQ(level->progress.substr(0, 5), "00000");
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 3}));
}

TEST_F(PlaySceneTest, ReleaseOutsideTheBoardStillSaves) {
    Open("small");
    fs::remove(dataFolder / std::string(LevelsController::FILENAME));
    Down(CellPoint(4, 4));
    Move({10, 10});
    Up({10, 10});
    EXPECT_EQ(level->GetProgressValue(4, 4), 1);
    EXPECT_EQ(level->GetProgressValue(4, 0), 1);  // the nearest edge cell of row 4
    EXPECT_EQ(gmtest::SavedProgress("small"), level->progress);
}

TEST_F(PlaySceneTest, CluesTakeTheDoneColourAsLinesSettle) {
    Open("small");
    const auto& row3 = controller->leftPanel->labels[3];  // clue 5
    const auto& row2 = controller->leftPanel->labels[2];  // clue 1
    EXPECT_EQ(row3[0]->textNumber->color(), NOT_DONE);
    for (int j = 0; j < 5; ++j) Tap(CellPoint(3, j));
    EXPECT_EQ(row3[0]->textNumber->color(), DONE);
    EXPECT_EQ(row2[0]->textNumber->color(), NOT_DONE);
    // Row 2 is 00100: a cross then a filled cell pins the 1 from the left.
    Tap(CellPoint(2, 0));
    Tap(CellPoint(2, 0));
    Tap(CellPoint(2, 1));
    Tap(CellPoint(2, 1));
    EXPECT_EQ(row2[0]->textNumber->color(), NOT_DONE);
    Tap(CellPoint(2, 2));
    EXPECT_EQ(row2[0]->textNumber->color(), DONE);
}

TEST_F(PlaySceneTest, SolvingRaisesTheEndOnceThenTouchesOnlySave) {
    Open("small");
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (SMALL[i * 5 + j] == '1') Tap(CellPoint(i, j));
    EXPECT_TRUE(controller->IsEndCurrentLevel());
    EXPECT_EQ(gameEnds, 1);
    EXPECT_TRUE(controller->isShowEndGame);
    const std::string solved = level->progress;
    const auto cursor = board->cursor;
    fs::remove(dataFolder / std::string(LevelsController::FILENAME));
    Tap(CellPoint(0, 1));
    EXPECT_EQ(level->progress, solved);
    EXPECT_EQ(board->cursor, cursor);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_EQ(gmtest::SavedProgress("small"), solved);
    controller->ShowEndGame();
    EXPECT_EQ(gameEnds, 1);
}

TEST_F(PlaySceneTest, APuzzleSolvedBeforeOpeningRaisesNothing) {
    Open("small", SMALL);
    Tap(CellPoint(0, 1));
    EXPECT_EQ(level->progress, SMALL);
    EXPECT_EQ(gameEnds, 0);
    controller->joystickButton = JoystickButton::X;
    controller->AcceptJoystickValue();
    EXPECT_EQ(level->progress, SMALL);
}

TEST_F(PlaySceneTest, ResetClearsMarksWithoutSaving) {
    Open("small", "1200000000000000000000000");
    LevelsController::Instance()->Save();
    const auto before = gmtest::SavedProgress("small");
    ASSERT_EQ(before, level->progress);
    controller->ResetCurrentLevel();
    EXPECT_EQ(level->progress, std::string(25, '0'));
    EXPECT_EQ(board->Cells()[0]->State(), CellCenterState::Empty);
    EXPECT_EQ(gmtest::SavedProgress("small"), before);
}

TEST_F(PlaySceneTest, DetachUnrectCellKeepsOnlyFilledCellsInTheContainer) {
    Open("small", "1200000000000000000000001");
    const engine::Rect crossed = board->Cells()[1]->rectTransform().worldRect();
    board->DetachUnrectCell();
    EXPECT_EQ(board->CellsParent()->childCount(), 2);
    EXPECT_EQ(board->Cells()[1]->gameObject()->parent(), board->gameObject());
    EXPECT_EQ(board->Cells()[1]->rectTransform().worldRect(), crossed);
}

TEST_F(PlaySceneTest, JoystickTapOnlyMovesTheCursor) {
    Open("big");
    Tap(CellPoint(4, 6));
    EXPECT_EQ(board->cursor, (engine::Vector2{4, 6}));
    EXPECT_EQ(level->progress, std::string(225, '0'));
}

TEST_F(PlaySceneTest, HeldArrowRepeatsEveryFifthOfASecond) {
    Open("big");
    auto* right = Find("Canvas/ControlsArea/JoystickMenu/Joystick/Right");
    ASSERT_NE(right, nullptr);
    events.PointerDown(1, Centre(right));
    // 0.5 s of frames: the press, then 0.2 s and 0.4 s.
    Frames(30);
    events.PointerUp(1, Centre(right));
    Frames(30);
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 3}));
    EXPECT_EQ(level->progress, std::string(225, '0'));
}

TEST_F(PlaySceneTest, SecondArrowTakesOverAndReleasingEitherStopsBoth) {
    Open("big");
    auto* right = Find("Canvas/ControlsArea/JoystickMenu/Joystick/Right");
    auto* down = Find("Canvas/ControlsArea/JoystickMenu/Joystick/Down");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(down, nullptr);
    events.PointerDown(1, Centre(right));  // t = 0: (0, 1)
    Frames(3);
    events.PointerDown(2, Centre(down));  // t = 0.05: (1, 1), a second repetition starts
    Frames(14);                           // t = 0.2 and 0.25: both repeat downward
    EXPECT_EQ(board->cursor, (engine::Vector2{3, 1}));
    events.PointerUp(1, Centre(right));  // stops both repetitions
    Frames(40);
    EXPECT_EQ(board->cursor, (engine::Vector2{3, 1}));
    events.PointerUp(2, Centre(down));
    Frames(1);
}

TEST_F(PlaySceneTest, FillButtonPaintsAndClearsALine) {
    Open("big");
    auto* fill = Find("Canvas/ControlsArea/JoystickMenu/ControlButtons/Fill");
    auto* right = Find("Canvas/ControlsArea/JoystickMenu/Joystick/Right");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(right, nullptr);
    events.PointerDown(2, Centre(fill));
    Frames(1);
    EXPECT_EQ(controller->joystickButton, JoystickButton::Rect);
    for (int k = 0; k < 4; ++k) {
        events.PointerDown(1, Centre(right));
        Frames(1);
        events.PointerUp(1, Centre(right));
        Frames(1);
    }
    events.PointerUp(2, Centre(fill));
    Frames(1);
    EXPECT_EQ(controller->joystickButton, JoystickButton::None);
    EXPECT_EQ(level->progress.substr(0, 6), "111110");
    // Pressing fill on a filled cell clears it, and the clearing follows the cursor.
    auto* left = Find("Canvas/ControlsArea/JoystickMenu/Joystick/Left");
    events.PointerDown(2, Centre(fill));
    Frames(1);
    EXPECT_EQ(controller->joystickButton, JoystickButton::Empty);
    events.PointerDown(1, Centre(left));
    Frames(1);
    events.PointerUp(1, Centre(left));
    events.PointerUp(2, Centre(fill));
    Frames(1);
    EXPECT_EQ(level->progress.substr(0, 6), "111000");
}

TEST_F(PlaySceneTest, CrossButtonAndKeysPaintLikeThePad) {
    Open("big");
    events.KeyDown("X");
    Frames(1);
    EXPECT_EQ(level->GetProgressValue(0, 0), 2);
    events.KeyDown("Down");
    Frames(1);
    events.KeyUp("Down");
    events.KeyUp("X");
    Frames(1);
    EXPECT_EQ(level->GetProgressValue(1, 0), 2);
    EXPECT_EQ(controller->joystickButton, JoystickButton::None);
    // Space works as the fill button; a held arrow key repeats until released.
    events.KeyDown("Space");
    events.KeyDown("Right");
    Frames(15);  // the press and one repeat after 0.2 s
    events.KeyUp("Right");
    events.KeyUp("Space");
    Frames(20);
    // The crossed (1,0) was not filled, so the fill button fills it and the cells stepped onto.
    EXPECT_EQ(board->cursor, (engine::Vector2{1, 2}));
    EXPECT_EQ(level->progress.substr(15, 4), "1110");
}

TEST_F(PlaySceneTest, FirstUnsolvedLevelOfTheFirstOpenPack) {
    LevelsController::Instance()->GetLevelInfo("small")->progress = SMALL;
    ASSERT_TRUE(scenes::OpenFirstUnsolvedLevel());
    EXPECT_EQ(LevelsController::Instance()->currentLevel->name, "big");
    EXPECT_FALSE(scenes::OpenPlayForLevel("no-such-level"));
}

TEST_F(PlaySceneTest, OpensPlayOnceTheCatalogueExists) {
    std::vector<std::string> unknown;
    const auto report = [&unknown](const std::string& message) { unknown.push_back(message); };
    scenes::OpenPlayWhenReady(world, "big", report);
    world.scenes().LoadScene("Boot");
    Frames(60);
    ASSERT_NE(world.scenes().GetSceneByName("Play"), nullptr);
    EXPECT_EQ(LevelsController::Instance()->currentLevel->name, "big");
    EXPECT_TRUE(unknown.empty());
    // Only once: a later scene load does not reopen the play screen.
    LevelsController::Instance()->currentLevel = nullptr;
    world.scenes().LoadScene("Boot");
    Frames(60);
    EXPECT_EQ(world.scenes().GetSceneByName("Play"), nullptr);
    EXPECT_EQ(LevelsController::Instance()->currentLevel, nullptr);
}

TEST_F(PlaySceneTest, AnUnknownStartingPuzzleIsReportedAndOpensNothing) {
    std::vector<std::string> unknown;
    scenes::OpenPlayWhenReady(world, "no-such-level", [&unknown](const std::string& message) {
        unknown.push_back(message);
    });
    world.scenes().LoadScene("Boot");
    Frames(60);
    EXPECT_EQ(world.scenes().GetSceneByName("Play"), nullptr);
    EXPECT_EQ(unknown, (std::vector<std::string>{"--level no-such-level: no puzzle of that name"}));
}

}  // namespace
