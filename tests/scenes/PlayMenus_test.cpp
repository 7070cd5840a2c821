// The play screen's menus and win sequence in a running play scene: pause, restart and the
// joystick switch, the back keys, the win with its travelling picture and win menu, and the way
// back to the main menu through the loader.
#include "scenes/PlayMenus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenusController.h"
#include "model/LevelsController.h"
#include "play/board/CellCenter.h"
#include "play/clues/CellWithNumber.h"
#include "play/board/CenterPanel.h"
#include "play/clues/ClueColors.h"
#include "play/GameView.h"
#include "play/board/GameplayController.h"
#include "play/menus/HelpMenu.h"
#include "play/joystick/JoystickMenu.h"
#include "play/clues/LeftPanel.h"
#include "play/board/PanelMainPlacer.h"
#include "play/menus/PauseMenu.h"
#include "play/menus/PlayMenu.h"
#include "play/clues/TopPanel.h"
#include "play/menus/WinMenu.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

namespace {

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::game::CenterPanel;
using org::velmora::gridmark::view::game::GameView;
using namespace org::velmora::gridmark::view::menus;

constexpr engine::Color NOT_DONE = gmtest::kNotDoneColour;

// 5 x 5 (touch control): a plus sign.
const char* PLUS =
    "00100"
    "00100"
    "11111"
    "00100"
    "00100";

class PlayMenusTest : public gmtest::GameFixture {
protected:
    PlayMenusTest() : GameFixture("play-menus") {}

    void AddScenes() override {
        // 15 x 15 ("big"): joystick control. A single filled cell at the top-left corner.
        gmtest::AddBootScene(game,
                             {{"plus", 5, 5, PLUS}, {"big", 15, 15, "1" + std::string(224, '0')}});
        game.AddScene("scenes/MainMenu.scene", [](engine::Scene& s) { s.CreateRoot("Menu"); });
        gmtest::AddPlayScenes(game);
    }

    void Frames(int n) { Step(n); }
    // Runs frames until the loader has finished its switch.
    void UntilSwitched() { gmtest::UntilSwitched(game); }
    void Open(const char* name) {
        controller = gmtest::OpenPlay(game, name);  // past the menus' show animations
        ASSERT_NE(controller, nullptr);
        board = controller->centerPanel;
        menus = MenusController::Instance();
        ASSERT_NE(menus, nullptr);
        play = dynamic_cast<PlayMenu*>(menus->Find(typeid(PlayMenu)));
        pause = dynamic_cast<PauseMenu*>(menus->Find(typeid(PauseMenu)));
        win = dynamic_cast<WinMenu*>(menus->Find(typeid(WinMenu)));
        ASSERT_TRUE(play && pause && win);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics->events()) n += e.name == event;
        return n;
    }
    bool Shown(const org::velmora::framework::template_::game::menus::BaseMenu* m) const {
        return m->IsShow() && m->gameObject()->activeInHierarchy();
    }
    bool JoystickShown() const { return menus->IsShow<JoystickMenu>(); }
    // An object of the play screen's top bar by its path below the bar; "" is the bar.
    engine::GameObject* Bar(const std::string& path) const {
        engine::Scene* scene = world.scenes().GetSceneByName("Play");
        const std::string bar = "Canvas/SafeArea/PlayMenu/TopBar";
        return scene ? scene->Find(path.empty() ? bar : bar + "/" + path) : nullptr;
    }
    std::vector<engine::Color> ClueColours() const {
        std::vector<engine::Color> out;
        for (const auto* lines : {&controller->leftPanel->labels, &controller->topPanel->labels})
            for (const auto& line : *lines)
                for (const CellWithNumber* label : line)
                    if (label->textNumber->text() != "0") out.push_back(label->textNumber->color());
        return out;
    }

    GameplayController* controller = nullptr;
    CenterPanel* board = nullptr;
    MenusController* menus = nullptr;
    PlayMenu* play = nullptr;
    PauseMenu* pause = nullptr;
    WinMenu* win = nullptr;
};

TEST_F(PlayMenusTest, PlayIsTheStartMenuAndPauseHidesItAndTheJoystick) {
    Open("big");
    EXPECT_TRUE(Shown(play));
    EXPECT_TRUE(JoystickShown());
    play->_pauseBtn->Press();
    Frames(20);
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(play->IsShow());
    EXPECT_FALSE(JoystickShown());
    pause->_continueBtn->Press();
    Frames(20);
    EXPECT_FALSE(pause->IsShow());
    EXPECT_TRUE(Shown(play));
    EXPECT_TRUE(JoystickShown());  // brought back by the play menu in joystick mode
}

TEST_F(PlayMenusTest, RestartClearsTheBoardKeepsJoystickModeAndTheCursor) {
    Open("big");
    ASSERT_TRUE(controller->isControlJoystick);
    board->SetCursor({3, 4});
    controller->ChangeValue(0, 1, 1);
    controller->ChangeValue(2, 2, 2);
    play->OnClickPause();
    Frames(20);
    pause->_restartBtn->Press();
    Frames(20);
    const LevelInfo* level = controller->info;
    EXPECT_EQ(level->progress, std::string(225, '0'));
    EXPECT_TRUE(controller->isControlJoystick);
    EXPECT_EQ(board->cursor, (engine::Vector2{3, 4}));
    EXPECT_TRUE(Shown(play));
    EXPECT_TRUE(JoystickShown());
    for (const engine::Color& c : ClueColours()) EXPECT_EQ(c, NOT_DONE);
    for (const CellCenter* cell : board->Cells()) EXPECT_EQ(cell->State(), CellCenterState::Empty);
}

TEST_F(PlayMenusTest, TwoJoystickPressesReturnToTheFirstModeWithTwoEvents) {
    Open("plus");
    ASSERT_FALSE(controller->isControlJoystick);
    play->OnClickPause();
    Frames(20);
    auto* image = pause->_joystickBtn->GetComponent<engine::Image>();
    EXPECT_EQ(image->color(), PauseMenu::JOYSTICK_OFF);

    pause->_joystickBtn->Press();
    Frames(20);
    EXPECT_TRUE(controller->isControlJoystick);
    EXPECT_EQ(image->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(pause->_joystickText->color(), (engine::Color{0, 1, 0, 1}));
    // The joystick controls come at once and stay over the open pause menu.
    EXPECT_TRUE(JoystickShown());
    EXPECT_TRUE(Shown(pause));

    pause->_joystickBtn->Press();
    Frames(20);
    EXPECT_FALSE(controller->isControlJoystick);
    EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(pause->_joystickText->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(JoystickShown());
    ASSERT_EQ(Count("change_joystick"), 2);
    std::vector<std::string> values;
    for (const auto& e : analytics->events())
        if (e.name == "change_joystick") values.push_back(e.parameters.at(0).second);
    EXPECT_EQ(values, (std::vector<std::string>{"True", "False"}));
}

// Behind the pause menu the board takes nothing: not the joystick keys, not the pad over the
// menu, not a press; the marks and the save file stay as they were. Continue gives them back.
TEST_F(PlayMenusTest, KeysAndThePadBehindThePauseMenuChangeNoCell) {
    Open("big");
    ASSERT_TRUE(controller->isControlJoystick);
    board->SetCursor({0, 1});
    controller->ChangeValue(0, 1, 2);
    LevelsController::Instance()->Save();
    const std::string marks = controller->info->progress;
    const std::string saved = gmtest::SavedProgress("big");
    play->OnClickPause();
    Frames(20);
    ASSERT_TRUE(Shown(pause));
    auto press = [&](const char* key) {
        events.KeyDown(key);
        Frames(2);
        events.KeyUp(key);
        Frames(2);
    };
    for (const char* key : {"Left", "Space", "Down", "X", "Z"}) press(key);
    // Keys held across the pause: an arrow and the fill key, released only later.
    events.KeyDown("Left");
    events.KeyDown("Space");
    Frames(30);
    events.KeyUp("Space");
    events.KeyUp("Left");
    Frames(5);
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 1}));
    EXPECT_EQ(controller->info->progress, marks);
    EXPECT_EQ(gmtest::SavedProgress("big"), saved);
    EXPECT_FALSE(controller->isShowEndGame);

    pause->OnClickContinue();
    Frames(20);
    press("Left");
    EXPECT_EQ(board->cursor, (engine::Vector2{0, 0}));
    press("Space");
    EXPECT_EQ(controller->info->GetProgressValue(0, 0), 1);
}

// Switched on from the pause menu, the pad stands over the menu's dim and takes the presses
// made on it.
TEST_F(PlayMenusTest, ThePadSwitchedOnInThePauseMenuStandsOverItsDim) {
    Open("plus");
    play->OnClickPause();
    Frames(20);
    pause->_joystickBtn->Press();
    Frames(20);
    ASSERT_TRUE(JoystickShown());
    engine::Scene* scene = world.scenes().GetSceneByName("Play");
    for (const char* path : {"Joystick/Right", "Joystick/Up", "ControlButtons/Fill"}) {
        engine::GameObject* target =
            scene->Find(std::string("Canvas/ControlsArea/JoystickMenu/") + path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Vector2 at = target->rectTransform().worldRect().center();
        EXPECT_EQ(events.RaycastTopmost(at), target) << path;
    }
    // Over the help card the pad gives way: the card is drawn after it.
    EXPECT_GT(scene->Find("Canvas/HelpMenu")->GetSiblingIndex(),
              scene->Find("Canvas/ControlsArea")->GetSiblingIndex());
}

// A win is recorded only once the save file holds it: the solved marks are saved at the win,
// and a restart asked for before the win menu opens clears nothing.
TEST_F(PlayMenusTest, TheWinIsSavedFirstAndARestartBeforeTheWinMenuClearsNothing) {
    Open("plus");
    for (int k = 0; k < 25; ++k)
        if (PLUS[k] == '1') controller->ChangeValue(k / 5, k % 5, 1);
    ASSERT_TRUE(controller->isShowEndGame);
    const std::string solved = controller->info->progress;
    EXPECT_EQ(gmtest::SavedProgress("plus"), solved);
    pause->OnClickRestart();
    Frames(40);
    EXPECT_EQ(controller->info->progress, solved);
    EXPECT_EQ(gmtest::SavedProgress("plus"), solved);
    EXPECT_TRUE(win->IsShow());
    EXPECT_EQ(Count("win_level"), 1);
}

TEST_F(PlayMenusTest, BackKeysPauseAndContinue) {
    Open("plus");
    for (const char* key : {"Escape", "AC Back"}) {
        events.KeyDown(key);
        events.KeyUp(key);
        Frames(20);
        EXPECT_TRUE(Shown(pause)) << key;
        events.KeyDown(key);
        events.KeyUp(key);
        Frames(20);
        EXPECT_FALSE(pause->IsShow()) << key;
        EXPECT_TRUE(Shown(play)) << key;
    }
}

// On the win menu the back keys act as its continue button: back to the level screen.
TEST_F(PlayMenusTest, BackOnTheWinMenuContinues) {
    Open("plus");
    for (int k = 0; k < 25; ++k)
        if (PLUS[k] == '1') controller->ChangeValue(k / 5, k % 5, 1);
    Frames(40);
    ASSERT_TRUE(win->IsShow());
    events.KeyDown("Escape");
    events.KeyUp("Escape");
    Frames(1);
    UntilSwitched();
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "MainMenu");
}

// A puzzle solved before opens as its finished picture with the win menu's review: title,
// best time and "Play again", no new solve, no report; the board takes nothing. "Play again"
// opens it from an empty board, saved.
TEST_F(PlayMenusTest, ASolvedPuzzleReopensAsItsPictureAndPlaysAgainFromEmpty) {
    LevelInfo* plus = LevelsController::Instance()->GetLevelInfo("plus");
    plus->progress = PLUS;
    LevelsController::Instance()->Save();
    Open("plus");
    EXPECT_TRUE(win->IsShow());
    EXPECT_TRUE(win->review);
    EXPECT_EQ(win->_nameText->text(), "level_plus");
    EXPECT_TRUE(win->_againBtn->gameObject()->activeSelf());
    EXPECT_FALSE(win->_nextBtn->gameObject()->activeSelf());
    EXPECT_FALSE(win->_timeText->gameObject()->activeSelf());
    EXPECT_FALSE(win->_newBestMark->activeSelf());
    auto* view = world.FindObjectOfType<GameView>();
    EXPECT_EQ(board->CellsParent()->parent(), view->_resultParent);
    EXPECT_TRUE(controller->isShowEndGame);
    EXPECT_FALSE(controller->AcceptsInput());
    EXPECT_EQ(Count("win_level"), 0);

    win->_againBtn->Press();
    Frames(1);
    UntilSwitched();
    Frames(20);
    auto* again = GameplayController::Instance;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->info, plus);
    EXPECT_EQ(plus->progress, std::string(25, '0'));
    EXPECT_EQ(gmtest::SavedProgress("plus"), std::string(25, '0'));
    EXPECT_FALSE(again->isShowEndGame);
    EXPECT_FALSE(MenusController::Instance()->IsShow<WinMenu>());
}

// After a win "Next puzzle" opens the next open unsolved puzzle; a first solve shows its best
// time plainly, with no "New best" and no earlier best.
TEST_F(PlayMenusTest, NextPuzzleOpensTheNextOneAndAFirstSolveIsNoNewBest) {
    Open("plus");
    for (int k = 0; k < 25; ++k)
        if (PLUS[k] == '1') controller->ChangeValue(k / 5, k % 5, 1);
    Frames(40);
    ASSERT_TRUE(win->IsShow());
    EXPECT_FALSE(win->review);
    EXPECT_FALSE(win->_newBestMark->activeSelf());
    EXPECT_FALSE(win->_previousText->gameObject()->activeSelf());
    EXPECT_FALSE(win->_againBtn->gameObject()->activeSelf());
    ASSERT_TRUE(win->_nextBtn->gameObject()->activeSelf());
    ASSERT_NE(win->NextLevel(), nullptr);
    EXPECT_EQ(win->NextLevel()->name, "big");
    // The hidden rows (earlier best, daily, code) leave no gap above the buttons.
    const engine::Rect best = win->_bestText->rectTransform().worldRect();
    const engine::Rect next = win->_nextBtn->rectTransform().worldRect();
    const float scale = win->_nextBtn->rectTransform().lossyScale().y;
    EXPECT_LE((best.y - (next.y + next.height)) / scale, 40.0f);
    win->_nextBtn->Press();
    Frames(1);
    UntilSwitched();
    Frames(20);
    ASSERT_NE(GameplayController::Instance, nullptr);
    EXPECT_EQ(GameplayController::Instance->info->name, "big");
    EXPECT_EQ(LevelsController::Instance()->currentLevel->name, "big");
}

TEST_F(PlayMenusTest, WinWithCrossesOnlyTheFilledCellsTravelAndTheWinMenuNamesThePuzzle) {
    Open("plus");
    auto* view = world.FindObjectOfType<GameView>();
    ASSERT_NE(view, nullptr);
    engine::GameObject* cells = board->CellsParent();
    // Crosses on two empty cells, then every filled cell.
    controller->ChangeValue(0, 0, 2);
    controller->ChangeValue(4, 4, 2);
    for (int k = 0; k < 25; ++k)
        if (PLUS[k] == '1') controller->ChangeValue(k / 5, k % 5, 1);
    ASSERT_TRUE(controller->isShowEndGame);

    // At once: set aside, moved into the result area keeping its place, "win" triggered.
    EXPECT_EQ(cells->parent(), view->_resultParent);
    EXPECT_EQ(cells->children().size(), 9u);
    for (const auto& child : cells->children())
        EXPECT_EQ(child->GetComponent<CellCenter>()->State(), CellCenterState::Fill);
    int aside = 0;
    for (const CellCenter* cell : board->Cells())
        if (cell->gameObject()->parent() == board->gameObject()) ++aside;
    EXPECT_EQ(aside, 16);  // the two crosses and the fourteen empty cells stay with the board
    const engine::Rect boardRect = board->rectTransform().worldRect();
    const engine::Rect cellsRect = cells->rectTransform().worldRect();
    EXPECT_NEAR(cellsRect.x, boardRect.x, 0.01f);
    EXPECT_NEAR(cellsRect.y, boardRect.y, 0.01f);
    Frames(1);
    EXPECT_TRUE(view->animator()->GetCurrentState(0).IsName("win"));

    // Input stops: the pause button does nothing from the end on.
    play->OnClickPause();
    Frames(28);
    EXPECT_FALSE(win->IsShow());
    EXPECT_FALSE(pause->IsShow());
    Frames(3);  // 0.5 s: the win menu opens and the picture starts moving
    EXPECT_TRUE(win->IsShow());
    EXPECT_FALSE(play->IsShow());
    Frames(30);
    // The board, its clues and the cells set aside have faded out; the picture stays.
    auto* panelMain = world.FindObjectOfType<PanelMainPlacer>();
    ASSERT_NE(panelMain, nullptr);
    EXPECT_EQ(panelMain->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    // A 5 x 5 board of 120-unit cells is 600 units tall: it ends at 500 / 600, centred.
    const engine::RectTransform& rt = cells->rectTransform();
    EXPECT_EQ(rt.anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_NEAR(rt.localScale().y, 500.0f / 600.0f, 1e-5f);
    EXPECT_NEAR(rt.worldRect().height, 500, 0.01f);
    EXPECT_NEAR(rt.worldRect().center().x,
                view->_resultParent->rectTransform().worldRect().center().x, 0.01f);

    // The title through the localization table: without a translation, what it gives for the id.
    EXPECT_EQ(win->_nameText->text(), "level_plus");
    EXPECT_EQ(Count("win_level"), 1);
}

TEST_F(PlayMenusTest, TheTopBarStopsAndGoesWithTheWinAndComesBackOnTheNextPuzzle) {
    Open("plus");
    auto* catalogue = LevelsController::Instance();
    catalogue->IncCountHelps(3 - catalogue->CountLamps());
    // A tap on a bar button's centre, as a finger gives it.
    int finger = 0;
    auto tap = [&](const char* name) {
        const engine::Vector2 at = Bar(name)->rectTransform().worldRect().center();
        events.PointerDown(++finger, at);
        Frames(1);
        events.PointerUp(finger, at);
        Frames(1);
    };
    for (int k = 0; k < 25; ++k)
        if (PLUS[k] == '1' && k != 12) controller->ChangeValue(k / 5, k % 5, 1);
    tap("ButtonHelp");  // the hint still works before the end, and here solves the puzzle
    ASSERT_TRUE(controller->isShowEndGame);
    EXPECT_EQ(catalogue->CountLamps(), 2);
    // From the solving change on, a press spends nothing: no lamp, no pause.
    tap("ButtonHelp");
    tap("ButtonPause");
    EXPECT_EQ(catalogue->CountLamps(), 2);
    EXPECT_FALSE(pause->IsShow());
    Frames(24);
    EXPECT_EQ(Bar("")->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f)
        << "faded with the board";
    Frames(30);
    ASSERT_TRUE(win->IsShow());
    EXPECT_FALSE(Bar("ButtonHelp")->activeInHierarchy());

    win->_continueBtn->Press();
    UntilSwitched();
    Open("big");  // "plus" is solved now: it would open as its picture
    ASSERT_NE(Bar("ButtonHelp"), nullptr);
    EXPECT_TRUE(Bar("ButtonHelp")->activeInHierarchy());
    EXPECT_EQ(Bar("")->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    tap("ButtonHelp");
    EXPECT_EQ(catalogue->CountLamps(), 1) << "the next puzzle's hint button takes presses again";
}

// The help card's paragraphs take the lines each needs, one under the other with even gaps, all
// inside the card: a short paragraph leaves no hole.
TEST_F(PlayMenusTest, TheHelpCardStacksItsParagraphsEvenly) {
    Open("plus");
    play->OnClickPause();
    Frames(20);
    auto* help = dynamic_cast<HelpMenu*>(menus->Find(typeid(HelpMenu)));
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->_paragraphs.size(), 5u);
    help->Open();
    Frames(20);
    // Texts of a language: a long paragraph and a short one.
    help->_paragraphs[0]->SetText(std::string(300, 'w'));
    help->_paragraphs[1]->SetText("Short.");
    help->Arrange();
    const engine::Rect card = help->_paragraphs[0]->rectTransform().parent()->worldRect();
    std::vector<engine::Rect> rects;
    for (engine::Text* text : help->_paragraphs) rects.push_back(text->rectTransform().worldRect());
    const float scale = help->_paragraphs[0]->rectTransform().lossyScale().y;
    for (std::size_t k = 0; k + 1 < rects.size(); ++k) {
        // World y grows upward: the next paragraph's top is one gap below this one's bottom.
        EXPECT_NEAR(rects[k].y - (rects[k + 1].y + rects[k + 1].height),
                    HelpMenu::PARAGRAPH_GAP * scale, 0.01f)
            << k;
        EXPECT_GE(rects[k].height, help->_paragraphs[k]->preferredHeight() * scale) << k;
    }
    EXPECT_LT(rects[1].height, rects[0].height / 2) << "the short paragraph takes one line";
    EXPECT_LE(rects.front().y + rects.front().height, card.y + card.height);
    EXPECT_GE(rects.back().y, card.y);
}

// Pause, undo, redo, the clock and the hint keep clear of each other on phones held either way,
// whatever the clock shows (minutes grow past 59: "100:00").
TEST_F(PlayMenusTest, TheTopBarKeepsClearGapsAtEverySizeAndTime) {
    Open("plus");
    const char* order[] = {"ButtonPause", "ButtonUndo", "ButtonRedo", "Timer", "ButtonHelp"};
    auto* clock = Bar("Timer/Text")->GetComponent<engine::Text>();
    struct Window {
        int w, h;
    };
    for (Window window : {Window{540, 960}, Window{360, 640}, Window{1280, 720}, Window{1080, 2400},
                          Window{1080, 1920}}) {
        engine::Canvas::SetScreenSize(window.w, window.h);
        for (const char* time : {"00:00", "59:59", "100:00", "9999:59"}) {
            SCOPED_TRACE(std::to_string(window.w) + " x " + std::to_string(window.h) + " " + time);
            clock->SetText(time);
            Frames(2);
            // The round buttons of a row stand apart; the clock keeps at least 12 pixels from
            // each row on a 540-pixel-wide phone, in proportion elsewhere.
            const float scale = Bar("")->rectTransform().lossyScale().x;
            for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
                const engine::Rect a = Bar(order[k])->rectTransform().worldRect();
                const engine::Rect b = Bar(order[k + 1])->rectTransform().worldRect();
                const bool clock = k + 1 == 3 || k == 3;
                EXPECT_GE(b.x - (a.x + a.width), (clock ? 24 : 8) * scale)
                    << order[k] << " | " << order[k + 1];
            }
            const engine::Rect bar = Bar("")->rectTransform().worldRect();
            const engine::Rect hintRect = Bar("ButtonHelp")->rectTransform().worldRect();
            EXPECT_LE(hintRect.x + hintRect.width, bar.x + bar.width);
            EXPECT_GE(Bar("ButtonPause")->rectTransform().worldRect().x, bar.x);
            // The time fits its pill.
            EXPECT_LE(clock->preferredWidth() * scale,
                      Bar("Timer")->rectTransform().worldRect().width);
        }
    }
    // With room to spare the clock stands in the bar's middle.
    engine::Canvas::SetScreenSize(1280, 720);
    clock->SetText("12:34");
    Frames(2);
    EXPECT_NEAR(Bar("Timer")->rectTransform().worldRect().center().x,
                Bar("")->rectTransform().worldRect().center().x, 0.5f);
}

TEST_F(PlayMenusTest, MenuAndWinContinueGoBackToTheMainMenuThroughTheLoader) {
    Open("plus");
    play->OnClickPause();
    Frames(20);
    pause->_menuBtn->Press();
    UntilSwitched();
    // Exactly one scene; the catalogue and the themes are kept objects.
    ASSERT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(world.scenes().GetSceneByName("Play"), nullptr);

    // Solved, the win menu's continue goes the same way.
    Open("plus");
    for (int k = 0; k < 25; ++k)
        if (PLUS[k] == '1') controller->ChangeValue(k / 5, k % 5, 1);
    Frames(40);
    ASSERT_TRUE(win->IsShow());
    win->_continueBtn->Press();
    UntilSwitched();
    ASSERT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "MainMenu");
}

}  // namespace

namespace {

TEST_F(PlayMenusTest, PrintFromThePauseMenuWritesAPdfAndAPngAndSaysWhere) {
    if (!PauseMenu::CanPrint()) GTEST_SKIP() << "this build does not print";
    Open("plus");
    play->OnClickPause();
    Frames(20);
    ASSERT_NE(pause->_printBtn, nullptr);
    pause->_printBtn->Press();
    const auto pdf = dataFolder / "Prints" / "plus.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(std::filesystem::file_size(dataFolder / "Prints" / "plus.png"), 100u);
    // The player's marks are untouched by printing.
    EXPECT_EQ(controller->info->progress, std::string(25, '0'));

    // A file in the way of the folder: the failure is told, nothing thrown.
    std::filesystem::remove_all(dataFolder / "Prints");
    std::ofstream(dataFolder / "Prints") << "x";
    EXPECT_FALSE(pause->OnClickPrint());
}

}  // namespace
