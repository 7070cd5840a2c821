// The settings screen's parts: the social pages' one-time hints, the switch buttons, the
// language list (mark first, then the texts), a language not offered yet, and the reset.
#include "selection/menus/SettingsMenu.h"

#include <map>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/bootstrap/LocalizationsDataLoader.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/ServiceSettings.h"
#include "selection/menus/LanguageButtonView.h"
#include "selection/menus/LanguagesView.h"
#include "selection/menus/PlayOptionItem.h"
#include "selection/menus/ResetAllPuzzlesMenu.h"
#include "selection/menus/SettingsButtonItem.h"
#include "tests/selection/SelectionFixture.h"

using org::velmora::framework::items::LanguageButtonView;
using org::velmora::framework::items::LanguagesView;
using org::velmora::framework::items::LocalizedTextView;
using org::velmora::framework::models::LanguageId;
using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::services::ServiceNotice;
using org::velmora::framework::services::ServiceSettings;
using org::velmora::framework::template_::game::controllers::MenusController;
using org::velmora::framework::template_::game::menus::SettingsButtonItem;
using org::velmora::gridmark::view::menus::ResetAllPuzzlesMenu;
using org::velmora::gridmark::view::menus::SettingsMenu;

namespace {

// Sets up the settings screen as the start menu, with the reset dialog beside it, the real
// localization data and an opener that records pages instead of showing them. Tests call Step(1)
// and then press buttons directly; results are read from the catalogue, the preferences, the
// services and the active state of the menu's objects. A press is mostly checked without another
// Step, so its effects have to be complete when Press returns.
class SettingsMenuTest : public gmtest::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // The platform takes ownership of the opener, so a raw pointer is kept for reading the
        // recorded pages and changing the result. The test that installs a different opener does
        // not use this pointer afterwards. The local variable hides the member of the same name,
        // hence the this->.
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        this->opener = opener.get();
        engine::Platform::SetUrlOpener(std::move(opener));
        std::string error;
        auto data = org::velmora::framework::LocalizationsDataLoader::LoadDefault(&error);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with the
        // menu pointers still null.
        ASSERT_TRUE(data) << error;
        ServiceLocalization::Instance().Init(data);
        // Puzzle a is partly filled (1000 against a result of 1001) and b is complete, so the
        // reset test covers both kinds of progress.
        catalogue =
            MakeCatalogue({{"a", 2, 2, "1001", "1000", true}, {"b", 2, 2, "1001", "1001", true}});
        engine::World::Batch batch;
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        menu = engine::Instantiate<SettingsMenu>(&SettingsMenu::Prefab, canvas);
        // The two addresses differ, which lets the recorded list show which card was pressed.
        menu->_instagramPage = "https://example.org/insta";
        menu->_facebookPage = "https://example.org/face";
        reset = engine::Instantiate<ResetAllPuzzlesMenu>(&ResetAllPuzzlesMenu::Prefab, canvas);
        auto* menus = engine::GameObject::Create("Menus")->AddComponent<MenusController>();
        menus->_menus = std::vector<MenusController::BaseMenu*>{menu, reset};
        menus->_startMenu = menu;
    }
    // Searches below the settings menu alone; the reset dialog is a separate object under the
    // canvas and adds nothing to the result.
    template <typename T>
    std::vector<T*> All() {
        std::vector<T*> found;
        menu->gameObject()->GetComponentsInChildren(found, true);
        return found;
    }

    engine::RecordingUrlOpener* opener = nullptr;
    LevelsController* catalogue = nullptr;
    SettingsMenu* menu = nullptr;
    ResetAllPuzzlesMenu* reset = nullptr;
};

TEST_F(SettingsMenuTest, EachSocialPageGivesTwentyHintsOnceAndStaysPressedOut) {
    Step(1);
    // The starting number of hints is read rather than assumed, and the checks below use the
    // difference from it.
    const int lamps = catalogue->CountLamps();
    menu->_instagramButton->Press();
    EXPECT_EQ(catalogue->CountLamps(), lamps + 20);
    EXPECT_EQ(engine::Preferences::GetInt("CountLamps"), lamps + 20);
    EXPECT_EQ(engine::Preferences::GetInt("InstagramHelps"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("FacebookHelps"), 0);
    // Comparing the whole list also proves that one press opens one page.
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://example.org/insta"});
    EXPECT_FALSE(menu->_instagramButton->interactable());
    EXPECT_TRUE(menu->_facebookButton->interactable());
    // The total stays at lamps + 20 instead of reaching lamps + 40, so a reward cannot be
    // collected twice by pressing again.
    menu->_instagramButton->Press();  // not pressable any more
    EXPECT_EQ(catalogue->CountLamps(), lamps + 20);

    menu->_facebookButton->Press();
    EXPECT_EQ(catalogue->CountLamps(), lamps + 40);
    EXPECT_EQ(engine::Preferences::GetInt("FacebookHelps"), 1);
    EXPECT_EQ(opener->opened().back(), "https://example.org/face");
    EXPECT_FALSE(menu->_facebookButton->interactable());
}

// A browser that cannot open the page tells the player on screen; a run without a browser (the
// headless game) declines quietly. The hints are given either way.
TEST_F(SettingsMenuTest, APageTheBrowserCannotOpenIsToldOnlyWhenThereIsABrowser) {
    Step(1);
    const int lamps = catalogue->CountLamps();
    // Makes the recording opener report failure, which stands for a browser that is present but
    // cannot open the page.
    opener->result = false;
    menu->_instagramButton->Press();
    EXPECT_NE(ServiceNotice::Instance().current().find("https://example.org/insta"),
              std::string::npos)
        << ServiceNotice::Instance().current();
    // The first notice has to go, or the check for an empty one after the second press would see
    // it.
    ServiceNotice::Instance().Dismiss();

    // From here the platform has no browser at all. Both the current notice and the pending queue
    // are checked, so a message waiting its turn would fail the test too.
    engine::Platform::SetUrlOpener(std::make_unique<engine::NoUrlOpener>());
    menu->_facebookButton->Press();
    EXPECT_EQ(ServiceNotice::Instance().current(), "");
    EXPECT_EQ(ServiceNotice::Instance().pending(), 0u);
    // Both rewards of 20 arrive although neither page was opened.
    EXPECT_EQ(catalogue->CountLamps(), lamps + 40);
}

// The reward label a player sees on a social card: the active one of its two looks.
engine::Text* ShownReward(engine::GameObject* offer, engine::GameObject* taken) {
    // Exactly one look may be active. With both on or both off the test fails here, but the
    // function still returns a label, since EXPECT does not stop it.
    EXPECT_NE(offer->activeSelf(), taken->activeSelf());
    return (offer->activeSelf() ? offer : taken)->GetComponentInChildren<engine::Text>(true);
}

TEST_F(SettingsMenuTest, ATakenRewardNoLongerReadsAsAnOfferNowOrAfterARestart) {
    Step(1);
    // The accent colour marks a reward that can still be collected, so a taken one must differ
    // from it in colour as well as in text.
    const engine::Color accent = engine::Color::FromRgba(0x3B82F6FF);
    auto* offered = ShownReward(menu->_instagramOffer, menu->_instagramTaken);
    EXPECT_EQ(offered->text(), "+20");
    EXPECT_EQ(offered->color(), accent);

    menu->_instagramButton->Press();
    Step(1);
    // The label is looked up again because the two looks are separate objects: the pointer in
    // offered still refers to the one that is now hidden.
    auto* taken = ShownReward(menu->_instagramOffer, menu->_instagramTaken);
    EXPECT_EQ(taken->text(), "\u2713 +20");
    EXPECT_NE(taken->color(), accent);
    EXPECT_EQ(ShownReward(menu->_facebookOffer, menu->_facebookTaken)->color(), accent);

    // A fresh menu, as after a restart, reads the taken state from the preferences.
    engine::World::Batch batch;
    auto* canvas = engine::GameObject::Create("Canvas2");
    canvas->AddComponent<engine::Canvas>();
    // This second menu shares nothing with the first but the stored state. It is checked with no
    // Step after Instantiate, so the taken look must already be in place by then.
    auto* again = engine::Instantiate<SettingsMenu>(&SettingsMenu::Prefab, canvas);
    EXPECT_FALSE(again->_instagramButton->interactable());
    EXPECT_TRUE(again->_facebookButton->interactable());
    EXPECT_EQ(ShownReward(again->_instagramOffer, again->_instagramTaken)->text(), "\u2713 +20");
    EXPECT_EQ(ShownReward(again->_facebookOffer, again->_facebookTaken)->text(), "+20");
}

TEST_F(SettingsMenuTest, ASwitchFlipsItsSettingAndShowsExactlyOneLook) {
    Step(1);
    auto items = All<SettingsButtonItem>();
    // One switch each for sound, music and vibration, all of them on at the start.
    ASSERT_EQ(items.size(), 3u);
    for (SettingsButtonItem* item : items) {
        // Adds the switch's type to failure messages, as the same checks run for each of them.
        SCOPED_TRACE(static_cast<int>(item->_type));
        EXPECT_TRUE(item->_enabledGO->activeSelf());
        EXPECT_FALSE(item->_disabledGO->activeSelf());
        item->GetComponent<engine::Button>()->Press();
        EXPECT_FALSE(item->_enabledGO->activeSelf());
        EXPECT_TRUE(item->_disabledGO->activeSelf());
    }
    auto& settings = ServiceSettings::Instance();
    EXPECT_FALSE(settings.IsSound());
    EXPECT_FALSE(settings.IsMusic());
    EXPECT_FALSE(settings.IsVibration());
    // A stored 0 means off; the default of -1 would show that the press wrote nothing.
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsSound", -1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsVibration", -1), 0);
}

TEST_F(SettingsMenuTest, APlaySwitchShowsItsStoredOptionAndFlipsItInThePreferences) {
    Step(1);
    // Key and first value of each option: the counter and zoom start on, the board helpers off.
    const std::map<PlayOptions::Option, std::pair<std::string_view, bool>> options = {
        {PlayOptions::Option::RunCounter, {"PlayRunCounter", true}},
        {PlayOptions::Option::Contradictions, {"PlayContradictions", false}},
        {PlayOptions::Option::AutoCross, {"PlayAutoCross", false}},
        {PlayOptions::Option::Zoom, {"PlayZoom", true}},
        {PlayOptions::Option::StraightTouch, {"PlayStraightTouch", false}},
        {PlayOptions::Option::ThickFromTop, {"PlayThickFromTop", false}}};
    auto items = All<PlayOptionItem>();
    // The count must match the table, so an option added to the menu without a row here fails the
    // test.
    ASSERT_EQ(items.size(), options.size());
    for (PlayOptionItem* item : items) {
        // An option missing from the table makes at() throw instead of being checked against a
        // made-up value.
        const auto& [key, on] = options.at(item->_option);
        SCOPED_TRACE(std::string(key));
        EXPECT_EQ(item->_enabledGO->activeSelf(), on);
        EXPECT_EQ(item->_disabledGO->activeSelf(), !on);
        item->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(item->_enabledGO->activeSelf(), !on);
        EXPECT_EQ(item->_disabledGO->activeSelf(), on);
        // The stored value is the opposite of the first one: PlayZoom starts on and becomes 0,
        // PlayAutoCross starts off and becomes 1. A result of -1 would mean that the key was not
        // written.
        EXPECT_EQ(engine::Preferences::GetInt(key, -1), on ? 0 : 1);
    }
}

TEST_F(SettingsMenuTest, ChoosingALanguageMovesTheMarkBeforeTheTextsChangeAndReportsIt) {
    Step(1);
    auto buttons = All<LanguageButtonView>();
    // The six shipped languages, each offered under its own name.
    const std::vector<std::pair<LanguageId, std::string>> offered = {
        {LanguageId::English, "English"},  {LanguageId::Russian, "Русский"},
        {LanguageId::German, "Deutsch"},   {LanguageId::French, "Français"},
        {LanguageId::Spanish, "Español"},  {LanguageId::Portuguese, "Português"}};
    ASSERT_EQ(buttons.size(), offered.size());
    LanguageButtonView* russian = nullptr;
    LanguageButtonView* english = nullptr;
    // Buttons are matched by language id, so their order in the list does not matter.
    for (const auto& [id, name] : offered) {
        LanguageButtonView* found = nullptr;
        for (auto* b : buttons)
            if (b->Language() == id) found = b;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_TRUE(found->GetComponent<engine::Button>()->interactable()) << name;
        EXPECT_EQ(found->gameObject()->Find("Label")->GetComponent<engine::Text>()->text(), name);
        // English is the language at the start, so its mark alone is active.
        EXPECT_EQ(found->SelectedGO()->activeSelf(), id == LanguageId::English) << name;
        if (id == LanguageId::Russian) russian = found;
        if (id == LanguageId::English) english = found;
    }
    auto* title = menu->gameObject()->Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Settings");

    bool markMovedFirst = false;
    int token = 0;
    // The handler records the marks at the moment the event is raised. If they moved only after
    // the event, the flag would stay false even though the final screen looked right. The address
    // of token identifies the subscription, which has to be removed before the test ends because
    // the lambda refers to local variables.
    ServiceLocalization::Instance().OnChangeLanguage.Add(&token, [&] {
        markMovedFirst =
            russian->SelectedGO()->activeSelf() && !english->SelectedGO()->activeSelf();
    });
    russian->GetComponent<engine::Button>()->Press();
    ServiceLocalization::Instance().OnChangeLanguage.Remove(&token);
    EXPECT_TRUE(markMovedFirst);
    // The title changes within the press itself, with no Step in between.
    EXPECT_EQ(title->text(), "Настройки");
    EXPECT_TRUE(Logged(LogType::SUCCESS, "ChangeLanguage = Russian", ""));
    ASSERT_FALSE(analytics->events().empty());
    EXPECT_EQ(analytics->events().back().name, "change_language");
    EXPECT_EQ(analytics->events().back().parameters.at(0),
              (std::pair<std::string, std::string>{"language", "Russian"}));
    // The log, the report and the preferences all use the English id name, not the native name
    // shown on the button.
    EXPECT_EQ(engine::Preferences::GetString("CurrentLanguage"), "Russian");
}

TEST_F(SettingsMenuTest, ALanguageNotOfferedFadesItsChildrenToOneFifth) {
    LanguageButtonView* button = All<LanguageButtonView>().at(0);
    // The shipped languages are all offered, so the test switches one off itself, before the first
    // step.
    button->GetComponent<engine::Button>()->SetInteractable(false);
    Step(1);
    EXPECT_FLOAT_EQ(button->SelectedGO()->GetComponent<engine::Image>()->color().a, 0.2f);
    auto* label = button->gameObject()->Find("Label")->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(label->color().a, 0.2f);
    // The fade applies to the mark and the label, while the button's own image keeps full opacity.
    EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->color().a, 1.0f);  // its own face
}

TEST_F(SettingsMenuTest, ResetAsksFirstThenClearsEveryPuzzleAndSaves) {
    Step(1);
    menu->_resetBtn->Press();
    Step(1);
    ASSERT_TRUE(reset->IsShow());
    EXPECT_TRUE(menu->IsShow());  // the dialog opens over the settings
    // Cancelling must leave the data alone; b is checked because its full progress would show a
    // reset at once.
    reset->_cancelBtn->Press();
    EXPECT_EQ(catalogue->GetLevelInfo("b")->progress, "1001");

    menu->_resetBtn->Press();
    // With the save file deleted, finding it again below proves that the confirmed reset wrote it.
    // Removing a file that does not exist is no error, so this works whether or not it was saved
    // before.
    std::filesystem::remove(dataDir / "LevelsData.gd");
    reset->_okBtn->Press();
    EXPECT_EQ(catalogue->GetLevelInfo("a")->progress, "0000");
    EXPECT_EQ(catalogue->GetLevelInfo("b")->progress, "0000");
    // A reset empties the progress but does not lock the puzzle again.
    EXPECT_TRUE(catalogue->GetLevelInfo("b")->isOpen);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "LevelsData.gd"));
    EXPECT_FALSE(reset->IsShow());
}

}  // namespace
