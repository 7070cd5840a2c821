// Choosing each shipped language on the settings menu of the real level screen shows every
// visible text in that language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LanguageId.h"
#include "framework/services/LocalizedTextView.h"
#include "selection/menus/LanguageButtonView.h"
#include "selection/menus/SettingsMenu.h"
#include "tests/assets/LanguageFiles.h"
#include "tests/assets/ShippedGame.h"

namespace {

using org::velmora::framework::items::LanguageButtonView;
using org::velmora::framework::items::LocalizedTextView;
using org::velmora::framework::models::LanguageIdName;
using org::velmora::framework::template_::game::controllers::MenusController;

// Runs the shipped game at 1080 by 1920, opens the settings menu over the level screen and presses
// the language buttons one after another. After each press it walks the scene's objects and
// compares every active localized text whose key is in that language's file with the text written
// there. The same game instance serves all languages, so each switch starts from the one before
// it. The English file is the baseline for telling whether the texts really changed.
TEST(LanguageSwitch, EachLanguageButtonShowsEveryVisibleTextInItsLanguage) {
    const auto files = gmtest::ShippedLanguageFiles();
    gmtest::ShippedGame game(1080, 1920);
    game.OpenLevelScreen();
    ASSERT_NE(MenusController::Instance(), nullptr);
    MenusController::Instance()->Show<org::velmora::gridmark::view::menus::SettingsMenu>();
    game.Step(60);

    // Collected once, before any press, so these pointers have to stay valid through all the
    // switches.
    std::vector<LanguageButtonView*> buttons;
    game.ForEachObject([&](engine::GameObject& o) {
        if (auto* b = o.GetComponent<LanguageButtonView>()) buttons.push_back(b);
    });
    // Equal counts, together with the lookup of a file for each button below, tie the menu to the
    // shipped list.
    ASSERT_EQ(buttons.size(), files.size());
    const gmtest::LanguageFile* english = nullptr;
    for (const auto& f : files)
        if (f.language == "English") english = &f;
    ASSERT_NE(english, nullptr);

    for (auto* button : buttons) {
        const std::string language = LanguageIdName(button->Language());
        const gmtest::LanguageFile* file = nullptr;
        for (const auto& f : files)
            if (f.language == language) file = &f;
        ASSERT_NE(file, nullptr) << language << " is offered but not shipped";
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << language;
        button->GetComponent<engine::Button>()->Press();
        game.Step(2);
        EXPECT_TRUE(button->SelectedGO()->activeSelf()) << language;

        int shown = 0;
        int changed = 0;
        game.ForEachObject([&](engine::GameObject& o) {
            auto* view = o.GetComponent<LocalizedTextView>();
            auto* text = o.GetComponent<engine::Text>();
            if (!view || !text || !o.activeInHierarchy()) return;
            // A key set in _localKey wins; key() is used only when that is empty.
            const std::string key = view->_localKey.empty() ? view->key() : view->_localKey;
            const auto it = file->texts.find(key);
            // Keys absent from the file are skipped and do not count towards shown.
            if (it == file->texts.end()) return;
            ++shown;
            EXPECT_EQ(text->text(), it->second) << language << " " << o.name() << " (" << key << ")";
            changed += text->text() != english->texts.at(key);
        });
        // Guards against an empty pass: with no texts found, the comparisons above would never
        // run.
        EXPECT_GE(shown, 12) << language;  // the bar, the title and the settings menu
        // Only a few words are the same in English (Joystick, Instagram...).
        if (language != "English") {
            // Integer arithmetic: with 12 texts shown the limit is 9, so at least 10 must differ
            // from English.
            EXPECT_GT(changed, shown * 3 / 4) << language;
        }
    }
}

}  // namespace
