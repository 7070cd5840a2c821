// The level screen's new-puzzle sheet and daily calendar on the real scene: a size and grade
// chosen open a generated puzzle of that size from the "generated" pack; a code typed or pasted
// opens the same grid again, a bad one is refused with a message; the calendar marks solved
// days and opens an earlier day's puzzle.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/bootstrap/LocalizationsDataLoader.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceLocalization.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/GeneratedPuzzles.h"
#include "model/LevelsController.h"
#include "scenes/MainMenuScene.h"
#include "selection/menus/DailyCalendarMenu.h"
#include "selection/menus/NewPuzzleMenu.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameFixture.h"

namespace {

using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::gridmark::view::menus::DailyCalendarMenu;
using org::velmora::gridmark::view::menus::NewPuzzleMenu;

// Puts the real level screen over a tiny catalogue. Each test calls OpenLevels first, since the
// menu pointers are null until then, shows one of the two menus, and checks the outcome through
// the active scene and the catalogue's currentLevel.
class LevelScreenSheetsTest : public gmtest::GameFixture {
protected:
    LevelScreenSheetsTest() : GameFixture("level-sheets") {}
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        auto texts = org::velmora::framework::LocalizationsDataLoader::LoadDefault(&error);
        ASSERT_TRUE(texts) << error;
        // The tests compare whole displayed sentences, so the default texts are loaded. If they
        // fail to load, the ASSERT in SetUp keeps the test body from running.
        org::velmora::framework::services::ServiceLocalization::Instance().Init(texts);
    }
    void AddScenes() override {
        gmtest::AddBootScene(game, [](LevelsController& c) {
            auto pack = std::make_unique<PackInfo>();
            pack->name = "test";
            pack->isOpen = true;
            LevelInfo l;
            l.name = "l0";
            l.w = l.h = 2;
            // One character per cell, so w * h = 4 of them; here two opposite corners are filled.
            l.result = "1001";
            pack->AddLevel(std::move(l));
            c.packs.push_back(std::move(pack));
            // The day number comes from the platform device's clock, the same source the calendar
            // test uses for its own "today".
            DailyPuzzle::AddToday(c.packs,
                                  calendar::LocalDayNumber(engine::Platform::Device().UtcNow()));
            GeneratedPuzzles::AddPack(c.packs);
        });
        game.AddScene("scenes/MainMenu.scene", &scenes::BuildMainMenuScene);
        gmtest::AddPlayScenes(game);
    }
    // Loads the level screen, steps thirty frames so that its menus can be found, then looks them
    // up by type. Coming back from the play screen needs another call, as the typed-code run below
    // does.
    void OpenLevels() {
        game.LoadScene("MainMenu");
        Step(30);
        menus = MenusController::Instance();
        ASSERT_NE(menus, nullptr);
        sheet = dynamic_cast<NewPuzzleMenu*>(menus->Find(typeid(NewPuzzleMenu)));
        calendar = dynamic_cast<DailyCalendarMenu*>(menus->Find(typeid(DailyCalendarMenu)));
        ASSERT_TRUE(sheet && calendar);
    }
    // Reads the catalogue afresh on each call, so it follows the level most recently opened.
    LevelInfo* Current() const { return LevelsController::Instance()->currentLevel; }
    bool OnPlay() const {
        auto* scene = world.scenes().GetActiveScene();
        return scene && scene->name() == "Play";
    }

    // Borrowed, not owned: they belong to the level screen opened last, and OpenLevels replaces
    // them.
    MenusController* menus = nullptr;
    NewPuzzleMenu* sheet = nullptr;
    DailyCalendarMenu* calendar = nullptr;
};

TEST_F(LevelScreenSheetsTest, APickedSizeAndGradePlayAndTheCodeTypedAgainGivesTheSameGrid) {
    OpenLevels();
    menus->Show<NewPuzzleMenu>();
    Step(20);
    // Twenty presses are more than the range needs, so this also checks that the width stops at 5
    // and the button is disabled there.
    for (int k = 0; k < 20; ++k) sheet->_widthButtons[0]->Press();  // down to the smallest
    EXPECT_EQ(sheet->Width(), 5);
    EXPECT_FALSE(sheet->_widthButtons[0]->interactable());
    // Index 1 steps up: width goes from 5 to 6, and height reaches 16 from its untouched starting
    // value. Grade buttons count from 0 but grades from 1, so button 1 gives grade 2.
    sheet->_widthButtons[1]->Press();
    sheet->_heightButtons[1]->Press();
    sheet->_gradeButtons[1]->Press();
    EXPECT_EQ(sheet->_widthText->text(), "6");
    EXPECT_EQ(sheet->Height(), 16);
    EXPECT_EQ(sheet->Grade(), 2);
    EXPECT_TRUE(sheet->_gradeMarks[1]->activeSelf());
    EXPECT_FALSE(sheet->_gradeMarks[2]->activeSelf());
    sheet->_playBtn->Press();
    gmtest::UntilSwitched(game);
    ASSERT_TRUE(OnPlay());
    LevelInfo* made = Current();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->w, 6);
    EXPECT_EQ(made->h, 16);
    // Compares addresses: the level being played is the very object at the front of the pack.
    EXPECT_EQ(LevelsController::Instance()->GetPackInfo("generated")->levels.front().get(), made);
    // Code and picture are copied into strings because the level pointer is dropped before the
    // second run compares against them.
    const std::string code = *GeneratedPuzzles::CodeOf(made->name);
    EXPECT_EQ(code.substr(0, 8), "G6x16-2-");
    const std::string picture = made->result;
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "Generated.json"));

    // On another run, with nothing kept: the code typed key by key.
    std::filesystem::remove(dataFolder / "Generated.json");
    GeneratedPuzzles::ResetForTests();
    made = nullptr;
    OpenLevels();
    menus->Show<NewPuzzleMenu>();
    Step(20);
    for (char c : code) Key(std::string(1, c == '-' ? '-' : c));
    // The typed "x" shows as a capital, while the rest after the eight characters of "G6x16-2-" is
    // unchanged. The level's own code, checked below, keeps the small "x".
    EXPECT_EQ(sheet->Code(), "G6X16-2-" + code.substr(8));
    Key("Return");
    gmtest::UntilSwitched(game);
    ASSERT_TRUE(OnPlay());
    EXPECT_EQ(Current()->result, picture);
    EXPECT_EQ(*GeneratedPuzzles::CodeOf(Current()->name), code);
}

TEST_F(LevelScreenSheetsTest, PastedCodesPlayOrAreRefusedWithTheReason) {
    OpenLevels();
    menus->Show<NewPuzzleMenu>();
    Step(20);
    // Every row and column has a single filled cell, which both diagonals (1001 and 0110) satisfy,
    // hence the refusal for more than one solution. The trailing newline must not reach the code
    // field.
    engine::Platform::Clipboard().SetText("2x2:1/1/1/1\n");
    sheet->OnKey({"V", true, true, false});
    EXPECT_EQ(sheet->Code(), "2x2:1/1/1/1");
    sheet->_playCodeBtn->Press();
    Step(2);
    EXPECT_FALSE(OnPlay());
    EXPECT_EQ(sheet->_messageText->text(),
              "These clues have more than one solution, so this puzzle cannot be played.");
    // Unlike the clues above, this cannot be read as a code at all, so it gets a different
    // message.
    sheet->SetCode("hello");
    sheet->OnClickPlayCode();
    EXPECT_EQ(sheet->_messageText->text(), "This is not a puzzle code.");
    Key("Backspace");
    EXPECT_EQ(sheet->Code(), "hell");
    sheet->_clearBtn->Press();
    EXPECT_FALSE(sheet->_playCodeBtn->interactable());

    // Ten clue groups for five rows and five columns; a dot separates runs within one line. Both
    // halves must count the same cells: 1+2+4+3+3 = 13 and 2+1+3+3+4 = 13.
    engine::Platform::Clipboard().SetText("5x5:1/1.1/4/3/3/2/1/3/3/4");
    sheet->_pasteBtn->Press();
    sheet->_playCodeBtn->Press();
    gmtest::UntilSwitched(game);
    ASSERT_TRUE(OnPlay());
    EXPECT_EQ(Current()->title, "entered_title");
    EXPECT_EQ(Current()->w, 5);
}

TEST_F(LevelScreenSheetsTest, TheCalendarMarksSolvedDaysAndOpensAnEarlierOne) {
    const int today = calendar::LocalDayNumber(engine::Platform::Device().UtcNow());
    // Recorded before the screen opens. Today itself stays unsolved, yet the streak text still
    // counts the two days before it.
    GameStatistics::Instance().AddDailySolved(today - 1);
    GameStatistics::Instance().AddDailySolved(today - 2);
    OpenLevels();
    menus->Show<DailyCalendarMenu>();
    Step(20);
    const auto* yesterday = calendar->CellOf(today - 1);
    ASSERT_NE(yesterday, nullptr);
    EXPECT_TRUE(yesterday->solvedMark->activeSelf());
    EXPECT_FALSE(calendar->CellOf(today - 3)->solvedMark->activeSelf());
    EXPECT_TRUE(calendar->CellOf(today)->todayMark->activeSelf());
    EXPECT_FALSE(calendar->CellOf(today - 1)->todayMark->activeSelf());
    // The calendar covers thirty days, from today - 29 to today; CellOf gives null for a day
    // outside them, whether older or still to come.
    EXPECT_NE(calendar->CellOf(today - 29), nullptr);
    EXPECT_EQ(calendar->CellOf(today - 30), nullptr);
    EXPECT_EQ(calendar->CellOf(today + 1), nullptr);
    EXPECT_EQ(calendar->_streakText->text(), "2 days in a row");

    calendar->CellOf(today - 5)->button->Press();
    gmtest::UntilSwitched(game);
    ASSERT_TRUE(OnPlay());
    EXPECT_EQ(Current()->name, DailyPuzzle::NameFor(today - 5));
    // Generating the same day number again must give the same picture, so the expected result is
    // computed here instead of stored.
    EXPECT_EQ(Current()->result, DailyPuzzle::Generate(today - 5).result);
}

}  // namespace
