// Settings menu: the social pages' one-time hints, close, and the panel's layout.
#include "selection/menus/SettingsMenu.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/bootstrap/AppData.h"
#include "framework/bootstrap/AppStart.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceNotice.h"
#include "model/LevelsController.h"
#include "selection/menus/LanguageButtonView.h"
#include "selection/menus/LanguagesView.h"
#include "selection/menus/PlayOptionItem.h"
#include "selection/menus/ResetAllPuzzlesMenu.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionUi.h"
#include "selection/menus/SettingsButtonItem.h"

namespace org::velmora::gridmark::view::menus {

using framework::services::ServiceNotice;
using framework::template_::game::controllers::MenusController;
using framework::template_::game::menus::SettingsButtonItem;

namespace {

// The maker's page addresses, from the running application's configuration.
std::string PageAddress(bool instagram) {
    // A missing application or missing data gives an empty address instead of a null access.
    auto* app = org::velmora::framework::AppStart::Instance();
    const AppData* data = app ? app->currentApp() : nullptr;
    if (!data) return {};
    return instagram ? data->InstagramPage : data->FacebookPage;
}

}  // namespace

void SettingsMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    if (_instagramButton) _instagramButton->onClick.Add(this, [this] { OnClickInstagram(); });
    if (_facebookButton) _facebookButton->onClick.Add(this, [this] { OnClickFacebook(); });
    if (_resetBtn)
        _resetBtn->onClick.Add(this, [] {
            // Nothing is cleared here: the button only opens the confirmation dialog, and the
            // reset happens if the player agrees there.
            if (auto* menus = MenusController::Instance()) menus->Show<ResetAllPuzzlesMenu>();
        });
}

// Marks the page as visited, opens it, adds the hints and redraws the offers. The key is written
// but not read here, so the once-only rule rests on RefreshButtons disabling the button after the
// first visit. The hints do not depend on whether the page opened.
void SettingsMenu::Visit(std::string_view key, std::string_view address) {
    engine::Preferences::SetInt(key, 1);
    // A browser that fails to open the page is worth telling; a run without one is not.
    engine::IUrlOpener& opener = engine::Platform::UrlOpener();
    // HasBrowser is asked only after a failed open. The notice carries the address, so the player
    // can still see where the button was meant to lead.
    if (!opener.OpenURL(address) && opener.HasBrowser())
        ServiceNotice::Instance().Show("notice_cannot_open_page", {std::string(address)});
    if (auto* catalogue = LevelsController::Instance()) catalogue->IncCountHelps(SOCIAL_HELPS);
    // Must come after the key is written, since the buttons' state is read back from the
    // preferences.
    RefreshButtons();
}

void SettingsMenu::OnClickInstagram() {
    Visit(INSTAGRAM_HELPS_KEY, _instagramPage);
}

void SettingsMenu::OnClickFacebook() {
    Visit(FACEBOOK_HELPS_KEY, _facebookPage);
}

namespace {

void ShowOffer(std::string_view key, engine::Button* button, engine::GameObject* offer,
               engine::GameObject* taken) {
    // A key that was never written reads as 0 and counts as offered: the button is pressable, the
    // reward shown, the check mark hidden. Once Visit has stored 1, all three turn round. Each of
    // the three objects may be null.
    const bool offered = engine::Preferences::GetInt(key, 0) == 0;
    if (button) button->SetInteractable(offered);
    if (offer) offer->SetActive(offered);
    if (taken) taken->SetActive(!offered);
}

}  // namespace

void SettingsMenu::RefreshButtons() {
    ShowOffer(INSTAGRAM_HELPS_KEY, _instagramButton, _instagramOffer, _instagramTaken);
    ShowOffer(FACEBOOK_HELPS_KEY, _facebookButton, _facebookOffer, _facebookTaken);
}

void SettingsMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<SettingsMenu>();
}

namespace {

// A wide card button with a label on its left; returns the card.
engine::GameObject* WideCard(engine::GameObject* panel, const char* name, float top,
                             const char* key, const char* text, engine::Button** button) {
    // The card goes back as the return value, for callers that add things to it, and its button
    // through the out parameter, which must not be null.
    auto* card = SelectionUi::Box(panel, name, {0.5f, 1}, {0.5f, 1}, {0, top}, {780, 110});
    *button = SelectionUi::CardButton(card);
    auto* label = SelectionUi::Box(card, "Label", {0, 0.5f}, {0, 0.5f}, {40, 0}, {520, 90});
    SelectionUi::Label(label, text, 40, engine::TextAnchor::MiddleLeft, &ThemePalette::text, key);
    return card;
}

// A pill on the right of a card saying "On" (accent) or "Off".
engine::GameObject* Pill(engine::GameObject* card, const char* name, bool on) {
    // The "On" and "Off" pills of a card get the same offset and size, so they cover one spot and
    // only one should be visible at a time.
    auto* pill = SelectionUi::Box(card, name, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {160, 76});
    SelectionUi::Picture(pill, SelectionArt::RoundedCard({160, 76}),
                         on ? &ThemePalette::accent : &ThemePalette::muted);
    auto* label = engine::GameObject::Create("Label", pill);
    label->rectTransform().Stretch();
    SelectionUi::Label(label, on ? "On" : "Off", 34, engine::TextAnchor::MiddleCenter,
                       on ? &ThemePalette::onAccent : &ThemePalette::textSoft,
                       on ? "settings_on" : "settings_off");
    return pill;
}

// A wide card with a switch: the `Item` that flips it, and its "On" and "Off" pills.
template <typename Item>
Item* SwitchCard(engine::GameObject* panel, const char* name, float top, const char* key,
                 const char* text) {
    engine::Button* button = nullptr;
    auto* card = WideCard(panel, name, top, key, text, &button);
    // Item can be any component with _enabledGO and _disabledGO fields. It is returned so that the
    // caller can still set which option it stands for.
    auto* item = card->AddComponent<Item>();
    item->_enabledGO = Pill(card, "On", true);
    item->_disabledGO = Pill(card, "Off", false);
    return item;
}

void Switch(engine::GameObject* panel, const char* name, float top, const char* key,
            const char* text, SettingsButtonItem::Type type) {
    // The item starts out as SOUND and gets its real type only here, after it was attached, so its
    // type must not be relied on while the card is being built.
    SwitchCard<SettingsButtonItem>(panel, name, top, key, text)->_type = type;
}

void PlaySwitch(engine::GameObject* panel, const char* name, float top, const char* key,
                const char* text, PlayOptions::Option option) {
    SwitchCard<PlayOptionItem>(panel, name, top, key, text)->_option = option;
}

// The languages offered, each under its own name, in the order of the list.
struct OfferedLanguage {
    // The name of the game object, kept in plain letters; the player sees the next field.
    const char* object;
    const char* name;
    framework::models::LanguageId id;
};
// The position in this array decides the cell, filled row by row. A seventh entry would open a
// third row, and Prefab moves everything below the list by itself.
constexpr OfferedLanguage OFFERED_LANGUAGES[] = {
    {"English", "English", framework::models::LanguageId::English},
    {"Russian", "Русский", framework::models::LanguageId::Russian},
    {"German", "Deutsch", framework::models::LanguageId::German},
    {"French", "Français", framework::models::LanguageId::French},
    {"Spanish", "Español", framework::models::LanguageId::Spanish},
    // Brazilian Portuguese.
    {"Portuguese", "Português", framework::models::LanguageId::Portuguese},
};
// The sizes fit together: three columns of 250 with two gaps of 15 make 780, the width of the list
// and of the cards. Changing one of them means adjusting the others.
constexpr int LANGUAGE_COLUMNS = 3;
constexpr float LANGUAGE_WIDTH = 250;
constexpr float LANGUAGE_HEIGHT = 90;
constexpr float LANGUAGE_GAP = 15;

framework::items::LanguageButtonView* LanguageButton(engine::GameObject* list,
                                                     const OfferedLanguage& language,
                                                     engine::Vector2 position) {
    const engine::Vector2 size{LANGUAGE_WIDTH, LANGUAGE_HEIGHT};
    auto* go = SelectionUi::Box(list, language.object, {0.5f, 1}, {0.5f, 1}, position, size);
    SelectionUi::CardButton(go);
    auto* mark = engine::GameObject::Create("Selected", go);
    mark->rectTransform().Stretch();
    SelectionUi::Picture(mark, SelectionArt::RoundedCard(size), &ThemePalette::accent);
    auto* label = engine::GameObject::Create("Label", go);
    label->rectTransform().Stretch();
    // No text key is passed, unlike for the other labels of this menu, because a language is shown
    // under its own name whatever language is chosen.
    SelectionUi::Label(label, language.name, 38, engine::TextAnchor::MiddleCenter,
                       &ThemePalette::text);
    auto* view = go->AddComponent<framework::items::LanguageButtonView>();
    // The accent picture covers the whole button and is handed to the view as its mark of the
    // chosen language.
    view->_selectedGO = mark;
    view->_language = language.id;
    return view;
}

}  // namespace

SettingsMenu* SettingsMenu::Prefab(engine::GameObject& parent) {
    auto* root = engine::GameObject::Create("SettingsMenu", &parent);
    root->rectTransform().Stretch();
    SelectionUi::Picture(root, nullptr, &ThemePalette::background, true);
    framework::template_::game::menus::AddMenuAnimator(*root);

    SelectionUi::Header(root, "Settings", "settings_title", 40, 700);
    auto* closeBtn = SelectionUi::CloseButton(root, {1, 1}, {-30, -40});

    // A column centred in a scroll view below the title: a landscape screen scrolls to its end.
    auto* scroll = SelectionUi::ScrollView(root, "ScrollView", 170);
    auto* panel =
        SelectionUi::Box(scroll->gameObject(), "Column", {0.5f, 1}, {0.5f, 1}, {0, 0}, {820, 1580});
    // The column is the scrolled content, so its height decides how far the player can scroll. The
    // height given above is provisional and is replaced once the list's size is known.
    scroll->content = &panel->rectTransform();
    Switch(panel, "Sound", 0, "settings_sound", "Sound", SettingsButtonItem::Type::SOUND);
    // Cards are 110 high and placed 130 apart, which leaves a gap of 20.
    Switch(panel, "Music", -130, "settings_music", "Music", SettingsButtonItem::Type::MUSIC);
    Switch(panel, "Vibration", -260, "settings_vibration", "Vibration",
           SettingsButtonItem::Type::VIBRATION);

    // Rounds up, so a partly filled last row still counts: 6 languages give (6 + 2) / 3 = 2 rows,
    // 7 would give 3.
    constexpr int rows = (std::size(OFFERED_LANGUAGES) + LANGUAGE_COLUMNS - 1) / LANGUAGE_COLUMNS;
    // There is one gap fewer than there are rows: 2 * 90 + 1 * 15 = 195.
    constexpr float listHeight = rows * LANGUAGE_HEIGHT + (rows - 1) * LANGUAGE_GAP;
    auto* languages =
        SelectionUi::Box(panel, "Languages", {0.5f, 1}, {0.5f, 1}, {0, -400}, {780, listHeight});
    auto* list = languages->AddComponent<framework::items::LanguagesView>();
    for (int i = 0; i < static_cast<int>(std::size(OFFERED_LANGUAGES)); ++i) {
        const int column = i % LANGUAGE_COLUMNS;
        const int row = i / LANGUAGE_COLUMNS;
        // Subtracting 1 centres exactly three columns, at -265, 0 and 265, so another column count
        // needs another offset here. Spanish, at index 4, lands in column 1 of row 1, at (0,
        // -105).
        const engine::Vector2 position{(column - 1) * (LANGUAGE_WIDTH + LANGUAGE_GAP),
                                       -row * (LANGUAGE_HEIGHT + LANGUAGE_GAP)};
        list->_buttons.push_back(LanguageButton(languages, OFFERED_LANGUAGES[i], position));
    }
    // What follows the list moves down by the list's extra rows.
    const float below = listHeight - 110;
    // With two rows, below is 195 - 110 = 85 and the column becomes 1925 high. The last card
    // starts at 1785 and ends at 1895, so 30 remain under it. A further card needs this height
    // raised too.
    panel->rectTransform().SetSizeDelta({820, 1840 + below});

    // The menu is attached before the social cards are built, because they write their objects
    // straight into its fields.
    auto* menu = root->AddComponent<SettingsMenu>();
    // A social card: its reward in the accent colour while offered; once taken, a check mark
    // and the amount in the soft text colour, so the greyed card no longer reads as an offer.
    auto social = [&](const char* name, float top, const char* key, const char* text,
                      engine::GameObject** offer, engine::GameObject** taken) {
        engine::Button* button = nullptr;
        auto* card = WideCard(panel, name, top, key, text, &button);
        *offer = SelectionUi::Box(card, "Reward", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {200, 76});
        // The amount is plain text here and in the taken label; it does not follow SOCIAL_HELPS,
        // so a new amount has to be changed in all three places.
        SelectionUi::Label(*offer, "+20", 38, engine::TextAnchor::MiddleRight,
                           &ThemePalette::accent)
            ->SetFontStyle(engine::FontStyle::Bold);
        *taken = SelectionUi::Box(card, "Taken", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {200, 76});
        SelectionUi::Label(*taken, "\u2713 +20", 38, engine::TextAnchor::MiddleRight,
                           &ThemePalette::textSoft);
        return button;
    };
    // The offset keeps a gap of 30 under the list whatever its height: with 195 the list runs from
    // 400 to 595 and this card starts at 625.
    menu->_instagramButton = social("Instagram", -540 - below, "settings_instagram",
                                    "Our Instagram", &menu->_instagramOffer, &menu->_instagramTaken);
    menu->_facebookButton = social("Facebook", -670 - below, "settings_facebook", "Our Facebook",
                                   &menu->_facebookOffer, &menu->_facebookTaken);
    // Needs both buttons and all four reward objects in place, so it comes after the two social
    // cards. Without it a card would show its offer and its check mark together until the next
    // refresh.
    menu->RefreshButtons();
    engine::Button* reset = nullptr;
    // Stands 40 below the Facebook card instead of the usual 20, which sets it a little apart.
    WideCard(panel, "ResetAll", -820 - below, "settings_reset", "Reset all puzzles", &reset);

    // Play comfort, each switchable for a player who wants the plain game.
    auto* playTitle =
        SelectionUi::Box(panel, "PlayTitle", {0.5f, 1}, {0.5f, 1}, {0, -960 - below}, {780, 80});
    SelectionUi::Label(playTitle, "While playing", 40, engine::TextAnchor::MiddleLeft,
                       &ThemePalette::textSoft, "settings_play")
        ->SetFontStyle(engine::FontStyle::Bold);
    PlaySwitch(panel, "RunCounter", -1050 - below, "settings_run_counter", "Run counter",
               PlayOptions::Option::RunCounter);
    PlaySwitch(panel, "Contradictions", -1180 - below, "settings_contradictions",
               "Show contradictions", PlayOptions::Option::Contradictions);
    PlaySwitch(panel, "AutoCross", -1310 - below, "settings_auto_cross", "Cross finished lines",
               PlayOptions::Option::AutoCross);
    PlaySwitch(panel, "Zoom", -1440 - below, "settings_zoom", "Zoom big boards",
               PlayOptions::Option::Zoom);
    PlaySwitch(panel, "StraightTouch", -1570 - below, "settings_straight_touch",
               "Straight strokes for touch", PlayOptions::Option::StraightTouch);
    PlaySwitch(panel, "ThickFromTop", -1700 - below, "settings_thick_top",
               "Thick lines from the top", PlayOptions::Option::ThickFromTop);
    menu->_resetBtn = reset;
    menu->_closeBtn = closeBtn;
    // The addresses are read once, while the menu is built; later visits use these copies.
    menu->_instagramPage = PageAddress(true);
    menu->_facebookPage = PageAddress(false);
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
