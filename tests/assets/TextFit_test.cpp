// The fit check: every localized text of every shipped language, laid out in its real label
// with the game's font and the label's wrapping, stays inside the label on a phone held either
// way (1080 x 1920 and 1920 x 1080).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/DemoAdsView.h"
#include "framework/ads/ServiceAds.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LanguageId.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "model/LevelsController.h"
#include "play/menus/WinMenu.h"
#include "selection/grid/LevelCell.h"
#include "selection/menus/SelectLevelMenu.h"
#include "tests/assets/LanguageFiles.h"
#include "tests/assets/ShippedGame.h"

using org::velmora::framework::items::LocalizedTextView;
using org::velmora::framework::models::LanguageIdFromName;
using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::services::ServiceNotice;

namespace {

// One screen size in pixels and the parameter of every test here. Name() gives for example
// "1080x1920", which serves both as the prefix of failure messages and as the test name suffix.
// GoogleTest accepts only letters, digits and underscores there, so the separator has to stay a
// plain letter.
struct Screen {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Walks from the object up to its root, putting each parent's name in front: "Text" under "Panel"
// under "Canvas" becomes "Canvas/Panel/Text". Check uses the result both in its message and as
// part of the key that stops repeated reports.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Lays `text` out in `label` as the renderer draws it and says how it does not fit, or "".
// A line's em square must fit the label's height; the font's extra line gap may stick out.
std::string Misfit(engine::Text& label, const std::string& text, engine::FontLibrary& fonts) {
    const engine::Rect rect = label.rectTransform().worldRect();
    // A label without area or a text without characters counts as fitting, so callers need not
    // filter them out.
    if (rect.width <= 0 || rect.height <= 0 || text.empty()) return "";
    // Runs() works on the label's own text, so the candidate is put in just long enough to take
    // its runs and the old text then goes back. Without that, CheckLoadedScenes, which falls back
    // to label.text() for labels without a key, would measure a leftover candidate.
    const std::string shown = label.text();
    label.SetText(text);
    engine::TextBlock block;
    block.runs = label.Runs();
    label.SetText(shown);
    // The font size follows the label's vertical world scale: size 40 under a scale of 0.5 is laid
    // out at 20 px. The sign of the scale is dropped, and the result never goes below 1 px.
    block.pixelSize = std::max(
        1, static_cast<int>(std::lround(label.fontSize() *
                                        std::fabs(label.rectTransform().lossyScale().y))));
    block.boxWidth = rect.width;
    block.boxHeight = rect.height;
    block.wrap = label.horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
    // The first layout keeps every line, so that its width and height are those of the whole text
    // and not of what was left after cutting.
    block.truncate = false;
    block.lineSpacing = label.lineSpacing();
    block.mono = engine::FontLibrary::IsMonospace(label.font().family);
    const engine::TextLayoutResult layout = engine::LayoutText(block, fonts);
    TTF_Font* face = fonts.Get(block.pixelSize, false, false, block.mono);
    // What the face adds to a line beyond the em square. With no face the gap is 0, and the full
    // height is then compared.
    const float gap = face ? static_cast<float>(TTF_FontHeight(face) - block.pixelSize) : 0;
    const bool wide = layout.width > rect.width + 0.5f;
    // Takes one gap off the whole block: at 40 px with a font height of 47, a layout 94 px tall
    // counts as 87. A negative gap is treated as 0 so it can't add height. The half pixel here and
    // in the width test absorbs rounding.
    bool tall = layout.height - std::max(gap, 0.0f) > rect.height + 0.5f;
    // A label that truncates drops every line whose full height does not fit, as the renderer
    // lays it out: a second line that only nearly fits is not drawn at all.
    if (label.verticalOverflow() == engine::VerticalWrapMode::Truncate) {
        // Same block laid out again with truncation on. Fewer pieces than in the full layout means
        // some text was dropped, which counts as too tall even when the height test above passed.
        engine::TextBlock drawn = block;
        drawn.truncate = true;
        if (engine::LayoutText(drawn, fonts).pieces.size() < layout.pieces.size()) tall = true;
    }
    if (!wide && !tall) return "";
    auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    std::string why = wide ? "is wider than" : "";
    if (tall)
        why += std::string(wide ? " and " : "") +
               (label.verticalOverflow() == engine::VerticalWrapMode::Truncate ? "is cut by"
                                                                                : "overflows");
    return "\"" + text + "\" (" + px(layout.width) + " x " + px(layout.height) + " px, " +
           std::to_string(layout.lines) + " lines) " + why + " its label (" + px(rect.width) +
           " x " + px(rect.height) + " px)";
}

// Fixture run once per Screen. SetUp loads the font library and the language files, each test
// opens a scene in its own ShippedGame, and Check turns whatever Misfit returns into a non-fatal
// failure, so one run lists all the misfits it meets.
class TextFit : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts = std::make_unique<engine::FontLibrary>();
        ASSERT_TRUE(fonts->ok()) << "DejaVu Sans not found (fonts-dejavu-core)";
        files = gmtest::ShippedLanguageFiles();
        // With no language files the loops over them would check nothing and the tests could pass
        // without measuring a text.
        ASSERT_FALSE(files.empty());
    }
    void TearDown() override {
        // The library holds SDL_ttf fonts, which must be closed before TTF_Quit shuts SDL_ttf
        // down.
        fonts.reset();
        TTF_Quit();
    }

    void Check(engine::Text& label, const std::string& text, const std::string& language) {
        const std::string why = Misfit(label, text, *fonts);
        // Only a misfit reaches the insert. The key is path plus text without the language, so a
        // text that is the same in two languages is reported once, under the first of them.
        if (!why.empty() && reported.insert(PathOf(*label.gameObject()) + text).second)
            ADD_FAILURE() << GetParam().Name() << " " << language << " "
                          << PathOf(*label.gameObject()) << ": " << why;
    }

    // Every label of the loaded scenes in every language: keyed ones with each language's text
    // for their key, titles with every puzzle title, the rest with what the game wrote in them.
    void CheckLoadedScenes(gmtest::ShippedGame& game) {
        // Labels that size themselves by their text measure it as the game does.
        engine::SdlTextMeasurer measurer(*fonts);
        // The measurer is set for the whole Text class but lives on this stack frame. The guard
        // below clears it on every way out, including the early return of a failed ASSERT, and
        // being declared later it is destroyed before the measurer.
        engine::Text::SetMeasurer(&measurer);
        struct Unset {
            ~Unset() { engine::Text::SetMeasurer(nullptr); }
        } unset;
        // Titles serve as localization keys further down. The set keeps a title shared by several
        // puzzles from being laid out twice.
        std::set<std::string> titles;
        if (auto* catalogue = LevelsController::Instance())
            for (const auto& pack : catalogue->packs)
                for (const auto& level : pack->levels) titles.insert(level->title);
        // Labels that can carry any puzzle's title: the names in the level cells and the name in
        // the win menu. They are tried with every title, not only the one they hold now, and the
        // general pass skips them.
        std::vector<engine::Text*> titleLabels;
        game.ForEachObject([&](engine::GameObject& o) {
            if (auto* cell = o.GetComponent<org::velmora::gridmark::view::game::LevelCell>())
                if (cell->textName)
                    if (auto* t = cell->textName->gameObject()->GetComponent<engine::Text>())
                        titleLabels.push_back(t);
            if (auto* win = o.GetComponent<org::velmora::gridmark::view::menus::WinMenu>())
                if (win->_nameText) titleLabels.push_back(win->_nameText);
        });

        // The ad labels are left out of the general pass and get their own texts at the end of
        // each language's round. A null pointer in the set does no harm, since the pass drops
        // objects without a Text before looking here.
        std::set<engine::Text*> adLabels;
        game.ForEachObject([&](engine::GameObject& o) {
            if (auto* ads = o.GetComponent<org::velmora::framework::services::ads::DemoAdsView>())
                adLabels.insert({ads->bannerLabel, ads->cardTitle, ads->closeLabel, ads->cardKind,
                                 ads->hint, ads->countdown});
        });
        for (const auto& file : files) {
            auto id = LanguageIdFromName(file.language);
            ASSERT_TRUE(id) << file.language;
            // Switches the running game itself, so labels the game fills by code also carry this
            // language when their current text is measured.
            ServiceLocalization::Instance().ChangeLanguage(*id);
            game.ForEachObject([&](engine::GameObject& o) {
                if (auto* menu =
                        o.GetComponent<org::velmora::gridmark::view::menus::SelectLevelMenu>())
                    menu->RefreshLines();
            });
            // Lets the scene run two frames after the switch, before any label rectangle is read.
            game.Step(2);
            // A title without an entry in this language's file is skipped.
            for (auto* label : titleLabels)
                for (const auto& title : titles)
                    if (auto it = file.texts.find(title); it != file.texts.end())
                        Check(*label, it->second, file.language);
            game.ForEachObject([&](engine::GameObject& o) {
                auto* label = o.GetComponent<engine::Text>();
                if (!label || adLabels.count(label)) return;
                for (auto* t : titleLabels)
                    if (t == label) return;
                auto* view = o.GetComponent<LocalizedTextView>();
                // An explicit _localKey wins over the view's key(). When the file has no text for
                // the key, the label is checked with what it shows now.
                const std::string key = view ? (view->_localKey.empty() ? view->key()
                                                                        : view->_localKey)
                                             : "";
                if (auto it = file.texts.find(key); it != file.texts.end())
                    Check(*label, it->second, file.language);
                else
                    Check(*label, label->text(), file.language);
            });
            // Texts the demo ads and the notices write in their labels as they show.
            game.ForEachObject([&](engine::GameObject& o) {
                auto* ads = o.GetComponent<org::velmora::framework::services::ads::DemoAdsView>();
                if (!ads) return;
                // Pairs each ad label with all the keys it may carry, so both card kinds and all
                // three hints are tried whichever ad is up.
                const std::vector<std::pair<engine::Text*, std::vector<const char*>>> parts = {
                    {ads->bannerLabel, {"demo_ad_banner"}},
                    {ads->cardTitle, {"demo_ad"}},
                    {ads->closeLabel, {"demo_ad_close"}},
                    {ads->cardKind, {"demo_ad_video", "demo_ad_interstitial"}},
                    {ads->hint, {"demo_ad_reward", "demo_ad_watch", "demo_ad_interstitial_hint"}}};
                // The card and the banner are laid out when they show.
                for (const auto& [label, keys] : parts)
                    for (const char* key : keys)
                        if (label && label->gameObject()->activeInHierarchy() &&
                            file.texts.count(key))
                            Check(*label, file.texts.at(key), file.language);
            });
        }
    }

    // Held by pointer because it has to be created after TTF_Init and destroyed before TTF_Quit,
    // within the fixture's lifetime.
    std::unique_ptr<engine::FontLibrary> fonts;
    std::vector<gmtest::LanguageFile> files;
    // Path and text of each misfit already reported. GoogleTest makes a new fixture for each test,
    // so another test may report the same misfit again.
    std::set<std::string> reported;
};

TEST_P(TextFit, LevelScreenAndItsMenus) {
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    game.OpenLevelScreen();
    CheckLoadedScenes(game);
}

// A hidden menu is not laid out, so each one is shown in turn and checked as the player sees it.
void CheckEveryMenuShown(gmtest::ShippedGame& game,
                         const std::function<void(gmtest::ShippedGame&)>& check) {
    using org::velmora::framework::template_::game::controllers::MenusController;
    auto* menus = MenusController::Instance();
    ASSERT_TRUE(menus && menus->_menus);
    // A copy of the list, so the loop does not depend on the controller's own container while
    // menus are shown and hidden.
    const auto all = *menus->_menus;
    for (auto* menu : all) {
        menus->Show(menu);
        // Gives the menu 60 frames to appear before it is measured, and the same again after Hide,
        // so that the next one is checked without it.
        game.Step(60);
        check(game);
        menus->Hide(menu);
        game.Step(60);
    }
}

TEST_P(TextFit, LevelScreenMenusAsTheyShow) {
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    game.OpenLevelScreen();
    CheckEveryMenuShown(game, [this](gmtest::ShippedGame& g) { CheckLoadedScenes(g); });
}

// A filter that no puzzle passes leaves the grid empty but for the line that says so.
TEST_P(TextFit, EmptyLevelGrid) {
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    ASSERT_NE(LevelsController::Instance(), nullptr);
    // The filter is set after the game has booted, when the controller exists, and before the
    // level screen opens and builds its grid.
    LevelsController::Instance()->SetFilterState(CrossState::DONE);
    game.OpenLevelScreen();
    bool shown = false;
    game.ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "NoMatch" && o.activeInHierarchy()) shown = true;
    });
    // Proves that the filter really emptied the grid; otherwise the check below would pass on an
    // ordinary level screen.
    ASSERT_TRUE(shown);
    CheckLoadedScenes(game);
}

TEST_P(TextFit, PlayScreenAndItsMenus) {
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    ASSERT_TRUE(game.OpenPlay("animals_fish"));
    CheckLoadedScenes(game);
    // A board big enough for the joystick and its buttons.
    ASSERT_TRUE(game.OpenPlay(gmtest::ShippedGame::BiggestPuzzle()));
    // Both puzzles run in one game and one fixture, so a misfit with the same path and text on
    // both boards is reported once.
    CheckLoadedScenes(game);
}

TEST_P(TextFit, PlayScreenMenusAsTheyShow) {
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    ASSERT_TRUE(game.OpenPlay(gmtest::ShippedGame::BiggestPuzzle()));
    CheckEveryMenuShown(game, [this](gmtest::ShippedGame& g) { CheckLoadedScenes(g); });
}

// Notices about the player's files, with a long reason, a deep folder or a kept name, show in
// full in every language.
TEST_P(TextFit, Notices) {
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    game.OpenLevelScreen();
    // Shown once with real arguments only to find the label: the search below recognizes it by the
    // folder inside its text. All other notices are then laid out in that same label without being
    // shown.
    ServiceNotice::Instance().Show("notice_cannot_save",
                                   {"No space left on device",
                                    "/home/player/.local/share/Velmora/Gridmark"});
    game.Step(5);
    engine::Text* label = nullptr;
    game.ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "Text" && o.parent() && o.GetComponent<engine::Text>() &&
            o.GetComponent<engine::Text>()->text().find("/home/player") != std::string::npos)
            label = o.GetComponent<engine::Text>();
    });
    ASSERT_NE(label, nullptr);
    for (const auto& file : files)
        for (const char* key :
             {"notice_cannot_save", "notice_damaged_save", "notice_damaged_prefs",
              "notice_cannot_open_prefs", "notice_cannot_open_stats", "notice_cannot_open_undo"}) {
            // A key missing from a language is laid out as the key itself.
            std::string text = file.texts.count(key) ? file.texts.at(key) : key;
            auto put = [&](const std::string& mark, const std::string& with) {
                // 3 is the length of a mark such as "{0}". Only the first occurrence is replaced,
                // and a text without the mark stays as it is.
                if (auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, with);
            };
            // A std::string, so the comparisons below compare characters and not the addresses of
            // two literals.
            const std::string k = key;
            // Each notice gets a long value of the kind it reports; the last one serves the three
            // "cannot open" notices.
            put("{0}", k == "notice_cannot_save"    ? "No space left on device"
                       : k == "notice_damaged_save" ? "LevelsData.gd.damaged-20261223-185000"
                       : k == "notice_damaged_prefs"
                           ? "preferences.json.damaged-20261223T185000Z"
                           : "it is a named pipe, which is not a regular file");
            put("{1}", "/home/player/.local/share/Velmora/Gridmark");
            Check(*label, text, file.language);
        }
}

// The demo ads' banner and cards, laid out as they show, with every text they can carry.
TEST_P(TextFit, DemoAdCards) {
    using org::velmora::framework::services::ServiceAds;
    using org::velmora::framework::services::ads::DemoAdsView;
    gmtest::ShippedGame game(GetParam().width, GetParam().height);
    game.OpenLevelScreen();
    game.Step(300);  // the demo loads take a moment
    DemoAdsView* ads = nullptr;
    game.ForEachObject([&](engine::GameObject& o) {
        if (auto* v = o.GetComponent<DemoAdsView>()) ads = v;
    });
    ASSERT_NE(ads, nullptr);
    // The rewarded ad must be ready before it is asked for, or there would be no card to measure.
    ASSERT_TRUE(ServiceAds::Instance().IsRewardAvailable("Lamps"));
    // Checks the labels visible at this moment and returns how many texts it laid out. Callers
    // expect more than 0, because hidden labels are skipped and a card that never appeared would
    // otherwise pass unnoticed.
    auto checkShown = [&](const std::vector<std::pair<engine::Text*, std::vector<const char*>>>& parts) {
        int checked = 0;
        for (const auto& [label, keys] : parts) {
            if (!label || !label->gameObject()->activeInHierarchy()) continue;
            for (const auto& file : files)
                for (const char* key : keys)
                    if (file.texts.count(key)) {
                        Check(*label, file.texts.at(key), file.language);
                        ++checked;
                    }
        }
        return checked;
    };
    ServiceAds::Instance().ShowVideoRewarded("Lamps", nullptr, nullptr);
    game.Step(10);
    EXPECT_GT(checkShown({{ads->bannerLabel, {"demo_ad_banner"}},
                          {ads->cardTitle, {"demo_ad"}},
                          {ads->closeLabel, {"demo_ad_close"}},
                          {ads->cardKind, {"demo_ad_video"}},
                          {ads->hint, {"demo_ad_watch", "demo_ad_reward"}}}),
              0);
    // 2400 frames.
    game.Step(60 * 40);  // to the end of the video, and closed
    if (ads->closeButton) ads->closeButton->Press();
    game.Step(300);
    ServiceAds::Instance().ShowInterstitial("Interstitial");
    game.Step(10);
    // Only the texts that differ from the rewarded card; the banner, title and close texts were
    // listed in the first call.
    EXPECT_GT(checkShown({{ads->cardKind, {"demo_ad_interstitial"}},
                          {ads->hint, {"demo_ad_interstitial_hint"}}}),
              0);
}

// Runs every test above once upright and once sideways, named by size, as in
// "Screens/TextFit.Notices/1080x1920".
INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         ::testing::Values(Screen{1080, 1920}, Screen{1920, 1080}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
