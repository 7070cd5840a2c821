// The play screen's menus on a 5 x 5 puzzle in the real game: pause and restart (the cleared board
// reaches the save file with the next release), the joystick switch, then solving it: the picture
// set apart, the win menu with the localized title, and its continue back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/driver/GameTest.h"
#include "tests/support/TestFolder.h"

namespace e2e {
namespace {

// The places a player taps, found once: the board, the pause button and two of its menu's.
struct Places {
    bool found = false;
    Rect board, pause, restart, joystick;
};

class PlayMenusTest : public GameTest {
protected:
    const Puzzle fish = ReadPuzzle("animals_fish");

    // Where everything is: the board and the pause button from the open screen, the pause
    // menu's buttons from a dump with the menu open. Found once for the suite.
    void SetUp() override {
        GameTest::SetUp();
        if (!places_.found) FindPlaces();
        ASSERT_TRUE(places_.found) << "the play screen's places were not found";
        std::filesystem::remove_all(data);
    }
    void FindPlaces() {
        ASSERT_TRUE(Clean(PlayLevel(fish.name, "dump-ui open.json\n")));
        const UiDump open = Dump("open.json");
        ASSERT_TRUE(open.RectOf("/PanelMain/Board")) << "no board in the dump";
        ASSERT_TRUE(open.RectOf("/PlayMenu/TopBar/ButtonPause")) << "no pause button in the dump";
        const Rect pauseButton = *open.RectOf("/PlayMenu/TopBar/ButtonPause");
        ASSERT_TRUE(Clean(PlayLevel(fish.name, Tap(pauseButton) + "wait 20\ndump-ui paused.json\n")));
        const UiDump paused = Dump("paused.json");
        for (const char* b : {"Continue", "Restart", "Joystick", "Menu"})
            ASSERT_TRUE(paused.RectOf(std::string("/PauseMenu/Panel/Button") + b))
                << "no " << b << " button in the pause menu";
        ASSERT_FALSE(paused.RectOf("/PlayMenu/TopBar/ButtonPause")) << "pause button while paused";
        places_ = {true, *open.RectOf("/PanelMain/Board"), pauseButton,
                   *paused.RectOf("/PauseMenu/Panel/ButtonRestart"),
                   *paused.RectOf("/PauseMenu/Panel/ButtonJoystick")};
    }

    std::string TapCell(int i, int j) const { return Tap(fish.CellPoint(board, i, j)); }
    // Taps on every filled cell of the picture.
    std::string Solve() const {
        std::string script;
        for (int k = 0; k < fish.w * fish.h; ++k)
            if (fish.result[k] == '1') script += TapCell(k / fish.w, k % fish.w);
        return script;
    }

    static inline Places places_;
    const Rect& board = places_.board;
    const Rect& pause = places_.pause;
    const Rect& restart = places_.restart;
    const Rect& joystick = places_.joystick;
};

TEST_F(PlayMenusTest, RestartClearsTheBoardAtOnceAndTheSaveWithTheNextRelease) {
    // Two marks, pause, restart: the board is clear at once and the play menu is back.
    const std::string marks = TapCell(0, 0) + TapCell(4, 4) + TapCell(4, 4);
    const std::string restartNow = Tap(pause) + "wait 20\n" + Tap(restart) + "wait 20\n";
    ASSERT_TRUE(Clean(PlayLevel(fish.name, marks + restartNow + "dump-ui restarted.json\n")));
    const UiDump restarted = Dump("restarted.json");
    EXPECT_EQ(restarted.Cells(), std::string(25, '.'));
    EXPECT_TRUE(restarted.RectOf("/PlayMenu/TopBar/ButtonPause")) << "no play menu after the restart";

    // Restart, then a tap on (4, 4) whose release saves: only that mark is saved.
    ASSERT_TRUE(Clean(PlayLevel(fish.name, TapCell(0, 0) + restartNow + TapCell(4, 4) + "wait 2\n")));
    EXPECT_EQ(ProgressOf(ReadSave(SaveFile()), fish.name), "0000000000000000000000001");
}

TEST_F(PlayMenusTest, TheJoystickSwitchShowsAndHidesTheControlsOverThePauseMenu) {
    std::filesystem::remove(data / "analytics.jsonl");
    const std::string script = Tap(pause) + "wait 20\n" + Tap(joystick) + "wait 20\n" +
                               "dump-ui on.json\nscreenshot on.png\n" + Tap(joystick) +
                               "wait 20\ndump-ui off.json\n";
    ASSERT_TRUE(Clean(PlayLevel(fish.name, script)));
    const UiDump on = Dump("on.json"), off = Dump("off.json");
    EXPECT_TRUE(on.RectOf("/JoystickMenu/ControlButtons/Fill")) << "no controls with the joystick on";
    EXPECT_FALSE(off.RectOf("/JoystickMenu/ControlButtons/Fill")) << "controls left with it off";
    EXPECT_TRUE(on.RectOf("/PauseMenu/Panel")) << "the pause menu closed when the joystick went on";
    EXPECT_TRUE(off.RectOf("/PauseMenu/Panel")) << "the pause menu closed when it went off";
    const auto events = EventsNamed(data / "analytics.jsonl", "change_joystick");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["params"]["is_on"], "True");
    EXPECT_EQ(events[1]["params"]["is_on"], "False");
}

TEST_F(PlayMenusTest, SolvingShowsTheWinMenuInThePlayersLanguageAndItsContinueLeadsToTheMainMenu) {
    // A cross on an empty cell first: it stays with the board while the picture travels.
    const std::string win = TapCell(0, 0) + TapCell(0, 0) + Solve() + "wait 60\ndump-ui won.json\n";
    struct Case {
        const char* language;
        const char* name;
        const char* title;
    };
    for (const Case& c : {Case{"English", "Fish", "Solved!"}, Case{"Russian", "Рыбка", "Решено!"}}) {
        SCOPED_TRACE(c.language);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        gmtest::WriteText(data / "preferences.json",
                          std::string("{\"CurrentLanguage\": \"") + c.language + "\"}");
        ASSERT_TRUE(Clean(PlayLevel(fish.name, win + "screenshot won-" + c.language + ".png\n")));
        const UiDump won = Dump("won.json");
        const auto filled = static_cast<std::size_t>(std::count(fish.result.begin(), fish.result.end(), '1'));
        EXPECT_EQ(won.Cells(), std::string(filled, 'F')) << "the cells that travelled";
        EXPECT_TRUE(won.RectOf("/Board/CellX")) << "the crossed cell did not stay with the board";
        EXPECT_EQ(won.TextOf("/WinMenu/Panel/Name"), c.name);
        EXPECT_EQ(won.TextOf("/WinMenu/Panel/Title"), c.title);
        EXPECT_EQ(EventsNamed(data / "analytics.jsonl", "win_level").size(), 1u);
    }

    // Continue: back to the main menu, with nothing of the play screen left.
    const auto cont = Dump("won.json").RectOf("/WinMenu/Panel/ButtonContinue");
    ASSERT_TRUE(cont) << "no continue button on the win menu";
    std::filesystem::remove_all(data);
    ASSERT_TRUE(Clean(PlayLevel(fish.name, win + Tap(*cont) + "wait 60\ndump-ui back.json\n")));
    const UiDump back = Dump("back.json");
    for (const char* gone : {"/PanelMain/Board", "/WinMenu/Panel", "Loader"})
        EXPECT_FALSE(back.Find(gone)) << gone << " after the win menu's continue";
    const auto scenes = back.Scenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "MainMenu"), scenes.end());
    EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Play"), scenes.end());
}

}  // namespace
}  // namespace e2e
