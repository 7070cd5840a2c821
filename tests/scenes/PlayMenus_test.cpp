// The play screen's menus and win sequence in a running play scene: pause, restart and the
// joystick switch, the back keys, the win with its travelling picture and win menu, and the way
// back to the main menu through the loader.
#include "scenes/PlayMenus.h"

#include <gtest/gtest.h>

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
#include "play/CellCenter.h"
#include "play/CellWithNumber.h"
#include "play/CenterPanel.h"
#include "play/ClueColors.h"
#include "play/GameView.h"
#include "play/GameplayController.h"
#include "play/JoystickMenu.h"
#include "play/LeftPanel.h"
#include "play/PanelMainPlacer.h"
#include "play/PauseMenu.h"
#include "play/PlayMenu.h"
#include "play/TopPanel.h"
#include "play/WinMenu.h"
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
