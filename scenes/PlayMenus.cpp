// Objects, look and layout of the play screen's menus, in both themes.
#include "scenes/PlayMenus.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/SafeArea.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/SoundClick.h"
#include "play/menus/AnimatedCounter.h"
#include "play/GameView.h"
#include "play/menus/HelpMenu.h"
#include "play/art/MenuArt.h"
#include "play/menus/PauseMenu.h"
#include "play/art/PlayArt.h"
#include "play/menus/PlayMenu.h"
#include "play/menus/PlayMenusLayout.h"
#include "play/menus/PlayTimer.h"
#include "play/menus/TopBarLayout.h"
#include "play/comfort/UndoButtons.h"
#include "play/menus/WinMenu.h"
#include "selection/themes/ThemeElementView.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;
using org::velmora::framework::items::LocalizedTextView;
using org::velmora::gridmark::view::game::GameView;
using namespace org::velmora::gridmark::view::menus;

// The menus' colours under the light and the dark theme. Cards are dark in both, so the
// white and green of the joystick switch read the same way everywhere.
struct MenuPalette {
    Color dim, card, cardEdge, button, primary, text, subtle, barButton, barIcon;
};
constexpr MenuPalette LIGHT = {
    Color::FromRgba(0x1A1D2473), Color::FromRgba(0x2E3440FF), Color::FromRgba(0x4C566AFF),
    Color::FromRgba(0x434C5EFF), Color::FromRgba(0x3B7BEAFF), Color::FromRgba(0xFFFFFFFF),
    Color::FromRgba(0xC8CFDCFF), Color::FromRgba(0xE4DFD4FF), Color::FromRgba(0x2E3440FF)};
constexpr MenuPalette DARK = {
    Color::FromRgba(0x00000099), Color::FromRgba(0x262A33FF), Color::FromRgba(0x3E4452FF),
    Color::FromRgba(0x3A404CFF), Color::FromRgba(0x3B7BEAFF), Color::FromRgba(0xF2F4F8FF),
    Color::FromRgba(0xA9B1C0FF), Color::FromRgba(0x2B303AFF), Color::FromRgba(0xE5E9F0FF)};

// The pill behind a new best time.
constexpr Color NEW_BEST = Color::FromRgba(0xB7791FFF);

GameObject* Child(GameObject* parent, std::string name, Vector2 anchor, Vector2 pivot, Vector2 size,
                  Vector2 pos = {0, 0}) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto& rt = o->rectTransform();
    rt.SetPointAnchor(anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
}

GameObject* Stretched(GameObject* parent, std::string name) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    o->rectTransform().Stretch();
    return o;
}

Image* Picture(GameObject* o, std::shared_ptr<engine::Sprite> sprite, Color light, Color dark,
               bool raycast) {
    auto* image = o->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(light);
    image->raycastTarget = raycast;
    auto* look = o->AddComponent<ThemeElementView>();
    look->_lightThemeColor = light;
    look->_darkThemeColor = dark;
    return image;
}

engine::Text* Label(GameObject* o, std::string key, int size, Color light, Color dark,
                    engine::FontStyle style = engine::FontStyle::Bold) {
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetFontStyle(style);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetColor(light);
    text->raycastTarget = false;
    if (!key.empty()) o->AddComponent<LocalizedTextView>()->_localKey = std::move(key);
    if (light != dark) {
        auto* look = o->AddComponent<ThemeElementView>();
        look->_lightThemeColor = light;
        look->_darkThemeColor = dark;
    }
    return text;
}

engine::Button* MakeButton(GameObject* o, Image* face) {
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    o->AddComponent<SoundClick>();
    return button;
}

constexpr Vector2 BUTTON{620, 128};
constexpr int BUTTON_RADIUS = 64;
constexpr int ICON = 72;

// A card button: a filled pill with an icon at its left and a localized text.
engine::Button* CardButton(GameObject* parent, std::string name, Vector2 pos, std::string key,
                           std::shared_ptr<engine::Sprite> icon, Color light, Color dark) {
    GameObject* o = Child(parent, std::move(name), {0.5f, 1}, {0.5f, 1}, BUTTON, pos);
    Image* face = Picture(
        o,
        MenuArt::RoundedRect(static_cast<int>(BUTTON.x), static_cast<int>(BUTTON.y), BUTTON_RADIUS),
        light, dark, true);
    GameObject* glyph = Child(o, "Icon", {0, 0.5f}, {0.5f, 0.5f}, {ICON, ICON}, {80, 0});
    Picture(glyph, std::move(icon), LIGHT.text, DARK.text, false);
    GameObject* caption = Child(o, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 100}, {30, 0});
    Label(caption, std::move(key), 50, LIGHT.text, DARK.text);
    return MakeButton(o, face);
}

// A button half a card button wide, its text alone: two of them share one row of a card.
engine::Button* HalfCardButton(GameObject* parent, std::string name, Vector2 pos, std::string key,
                               Color light, Color dark) {
    const Vector2 size{(BUTTON.x - 20) / 2, BUTTON.y};
    GameObject* o = Child(parent, std::move(name), {0.5f, 1}, {0.5f, 1}, size, pos);
    Image* face = Picture(
        o, MenuArt::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), BUTTON_RADIUS),
        light, dark, true);
    GameObject* caption = Child(o, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {size.x - 12, 100});
    Label(caption, std::move(key), 44, LIGHT.text, DARK.text);
    return MakeButton(o, face);
}

// The dark card of a menu, with a title at its top.
GameObject* Card(GameObject* parent, std::string name, Vector2 size, std::string titleKey,
                 engine::Text** title = nullptr) {
    GameObject* card = Child(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    // Cards are sliced: a picture of their corners serves every size.
    Picture(card, MenuArt::SlicedRoundedRect(48), LIGHT.cardEdge, DARK.cardEdge, true)
        ->SetType(engine::ImageType::Sliced);
    GameObject* inner = Stretched(card, "Face");
    inner->rectTransform().SetSizeDelta({-8, -8});
    Picture(inner, MenuArt::SlicedRoundedRect(44), LIGHT.card, DARK.card, false)
        ->SetType(engine::ImageType::Sliced);
    GameObject* head = Child(card, "Title", {0.5f, 1}, {0.5f, 1}, {size.x - 80, 110}, {0, -34});
    engine::Text* t = Label(head, std::move(titleKey), 58, LIGHT.subtle, DARK.subtle);
    if (title) *title = t;
    return card;
}

// Stretched menu root with the shared show and hide animation.
GameObject* MenuRoot(GameObject* canvas, std::string name) {
    GameObject* root = Stretched(canvas, std::move(name));
    org::velmora::framework::template_::game::menus::AddMenuAnimator(*root);
    return root;
}

PlayMenu* BuildPlayMenu(GameObject* canvas, GameObject** topBarOut) {
    GameObject* root = MenuRoot(canvas, "PlayMenu");
    GameObject* bar = GameObject::Create("TopBar", root);
    {
        auto& rt = bar->rectTransform();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, PLAY_TOP_BAR_HEIGHT});
        rt.SetAnchoredPosition({0, 0});
    }
    // The bar's layout places its buttons and the clock (TopBarLayout).
    auto* layout = bar->AddComponent<TopBarLayout>();
    // The whole bar stops and fades with the win.
    bar->AddComponent<engine::CanvasGroup>();
    GameObject* pause = Child(bar, "ButtonPause", {0, 0.5f}, {0, 0.5f}, {112, 112});
    Image* face = Picture(pause, PlayArt::Disc(), LIGHT.barButton, DARK.barButton, true);
    GameObject* icon = Child(pause, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64});
    Picture(icon, MenuArt::IconPause(64), LIGHT.barIcon, DARK.barIcon, false);
    auto* menu = root->AddComponent<PlayMenu>();
    menu->_pauseBtn = MakeButton(pause, face);

    // The clock in the bar's middle, on a pill of the buttons' colour as wide as its time.
    GameObject* clock = Child(bar, "Timer", {0.5f, 0.5f}, {0.5f, 0.5f},
                              {TopBarLayout::PILL_MIN_WIDTH, TopBarLayout::PILL_HEIGHT});
    layout->timerFace = Picture(clock, nullptr, LIGHT.barButton, DARK.barButton, false);
    GameObject* digits = Stretched(clock, "Text");
    layout->timerText = Label(digits, "", 54, LIGHT.barIcon, DARK.barIcon);
    layout->timer = &clock->rectTransform();
    auto* counter = digits->AddComponent<AnimatedCounter>();
    counter->_type = AnimatedCounterType::Time;
    auto* timer = clock->AddComponent<PlayTimer>();
    timer->counter = counter;
    timer->bar = menu;
    // Undo and redo just right of pause: round buttons like it, dimmed while there is no step.
    auto barButton = [&](std::string name, std::shared_ptr<engine::Sprite> glyph) {
        GameObject* o = Child(bar, std::move(name), {0, 0.5f}, {0, 0.5f}, {112, 112});
        Image* disc = Picture(o, PlayArt::Disc(), LIGHT.barButton, DARK.barButton, true);
        GameObject* i = Child(o, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64});
        Picture(i, std::move(glyph), LIGHT.barIcon, DARK.barIcon, false);
        engine::Button* button = MakeButton(o, disc);
        // The whole button, icon and disc, dims through its group (UndoButtons).
        button->colors.disabledColor = Color::White();
        o->AddComponent<engine::CanvasGroup>();
        return button;
    };
    auto* undo = root->AddComponent<UndoButtons>();
    undo->_undoBtn = barButton("ButtonUndo", MenuArt::IconUndo(64, false));
    undo->_redoBtn = barButton("ButtonRedo", MenuArt::IconUndo(64, true));
    layout->left = {&pause->rectTransform(), &undo->_undoBtn->rectTransform(),
                    &undo->_redoBtn->rectTransform()};
    *topBarOut = bar;
    return menu;
}

PauseMenu* BuildPauseMenu(GameObject* canvas, engine::RectTransform** cardOut) {
    GameObject* root = MenuRoot(canvas, "PauseMenu");
    // The dim takes every press outside the card: the board waits while paused.
    Picture(Stretched(root, "Dim"), nullptr, LIGHT.dim, DARK.dim, true);
    constexpr float STEP = BUTTON.y + 28;
    // Printing is for builds that have it (not the web build).
    const int buttons = PauseMenu::CanPrint() ? 7 : 6;
    GameObject* card = Card(root, "Panel", {760, 170 + buttons * STEP + 40}, "pause_title");
    auto* menu = root->AddComponent<PauseMenu>();
    menu->_continueBtn = CardButton(card, "ButtonContinue", {0, -160}, "pause_continue",
                                    MenuArt::IconPlay(ICON), LIGHT.primary, DARK.primary);
    menu->_restartBtn = CardButton(card, "ButtonRestart", {0, -160 - STEP}, "pause_restart",
                                   MenuArt::IconRestart(ICON), LIGHT.button, DARK.button);

    // The joystick switch: an outline with its icon, and its text beside, all in one colour
    // (white off, green on).
    GameObject* joy =
        Child(card, "ButtonJoystick", {0.5f, 1}, {0.5f, 1}, BUTTON, {0, -160 - 2 * STEP});
    auto* outline = joy->AddComponent<Image>();
    outline->SetSprite(MenuArt::RoundedOutline(static_cast<int>(BUTTON.x),
                                               static_cast<int>(BUTTON.y), BUTTON_RADIUS, 5));
    GameObject* joyIcon = Child(joy, "Icon", {0, 0.5f}, {0.5f, 0.5f}, {ICON, ICON}, {80, 0});
    auto* joyIconImage = joyIcon->AddComponent<Image>();
    joyIconImage->SetSprite(MenuArt::IconJoystick(ICON));
    joyIconImage->raycastTarget = false;
    GameObject* joyCaption = Child(joy, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 100}, {30, 0});
    menu->_joystickText = Label(joyCaption, "pause_joystick", 50, Color::White(), Color::White());
    menu->_joystickBtn = MakeButton(joy, outline);
    menu->_joystickIcon = joyIconImage;

    menu->_menuBtn = CardButton(card, "ButtonMenu", {0, -160 - 3 * STEP}, "pause_menu",
                                MenuArt::IconMenu(ICON), LIGHT.button, DARK.button);
    // Two hints that fill nothing, side by side: the next step explained (free) and the marks
    // checked against the picture (one lamp); each goes back to the board and shows it there.
    const float half = (BUTTON.x + 20) / 4;
    menu->_explainBtn = HalfCardButton(card, "ButtonExplain", {-half, -160 - 4 * STEP},
                                       "pause_explain", LIGHT.button, DARK.button);
    menu->_checkBtn = HalfCardButton(card, "ButtonCheck", {half, -160 - 4 * STEP}, "pause_check",
                                     LIGHT.button, DARK.button);
    // Guessing: "Try" starts it; while it goes on, "Keep" and "Drop" take its place.
    menu->_tryBtn = CardButton(card, "ButtonTry", {0, -160 - 5 * STEP}, "pause_try",
                               MenuArt::IconPlay(ICON), LIGHT.button, DARK.button);
    menu->_keepBtn = HalfCardButton(card, "ButtonKeep", {-half, -160 - 5 * STEP}, "pause_keep",
                                    LIGHT.primary, DARK.primary);
    menu->_dropBtn = HalfCardButton(card, "ButtonDrop", {half, -160 - 5 * STEP}, "pause_drop",
                                    LIGHT.button, DARK.button);
    if (PauseMenu::CanPrint())
        menu->_printBtn = CardButton(card, "ButtonPrint", {0, -160 - 6 * STEP}, "pause_print",
                                     MenuArt::IconPrint(ICON), LIGHT.button, DARK.button);
    *cardOut = &card->rectTransform();
    return menu;
}

// The help card: a title, one short paragraph per way of playing, and a close button.
HelpMenu* BuildHelpMenu(GameObject* canvas, engine::RectTransform** cardOut) {
    GameObject* root = MenuRoot(canvas, "HelpMenu");
    Picture(Stretched(root, "Dim"), nullptr, LIGHT.dim, DARK.dim, true);
    const char* keys[] = {"help_touch", "help_mouse", "help_keys", "help_undo", "help_zoom"};
    // Room for four lines of text per paragraph in every language; the menu stacks them by the
    // lines each takes.
    constexpr float LINE = 190;
    const float height = 170 + LINE * 5 + 40 + BUTTON.y + 40;
    GameObject* card = Card(root, "Panel", {1000, height}, "help_title");
    auto* menu = root->AddComponent<HelpMenu>();
    float top = -150;
    menu->_textTop = -top;
    for (const char* key : keys) {
        GameObject* line = Child(card, key, {0.5f, 1}, {0.5f, 1}, {920, LINE - 14}, {0, top});
        engine::Text* text = Label(line, key, 35, LIGHT.text, DARK.text, engine::FontStyle::Normal);
        text->SetAlignment(engine::TextAnchor::UpperLeft);
        menu->_paragraphs.push_back(text);
        top -= LINE;
    }
    menu->_textBottom = -top;
    menu->_closeBtn = CardButton(card, "ButtonClose", {0, top - 20}, "help_close",
                                 MenuArt::IconPlay(ICON), LIGHT.primary, DARK.primary);
    *cardOut = &card->rectTransform();
    return menu;
}

WinMenu* BuildWinMenu(GameObject* canvas, engine::RectTransform** cardOut) {
    GameObject* root = MenuRoot(canvas, "WinMenu");
    GameObject* card = Card(root, "Panel", {820, 1010}, "win_title");
    // Two lines for a long title.
    GameObject* name = Child(card, "Name", {0.5f, 1}, {0.5f, 1}, {740, 190}, {0, -135});
    auto* menu = root->AddComponent<WinMenu>();
    menu->_nameText = Label(name, "", 76, LIGHT.text, DARK.text);
    // The grade: five pips, the first `grade` of them lit.
    constexpr float PIP = 26, PIP_STEP = 40;
    GameObject* grade =
        Child(card, "Grade", {0.5f, 1}, {0.5f, 1}, {4 * PIP_STEP + PIP, PIP}, {0, -332});
    for (int k = 0; k < 5; ++k) {
        GameObject* slot = Child(grade, "Pip" + std::to_string(k), {0, 0.5f}, {0, 0.5f}, {PIP, PIP},
                                 {k * PIP_STEP, 0});
        Picture(slot, MenuArt::RoundedRect(26, 26, 13), LIGHT.button, DARK.button, false);
        GameObject* on = Stretched(slot, "On");
        Picture(on, MenuArt::RoundedRect(26, 26, 13), NEW_BEST, NEW_BEST, false);
        menu->_gradePips.push_back(on);
    }
    menu->_gradeRoot = grade;
    GameObject* time = Child(card, "Time", {0.5f, 1}, {0.5f, 1}, {740, 64}, {0, -370});
    menu->_timeText = Label(time, "", 46, LIGHT.text, DARK.text, engine::FontStyle::Normal);
    GameObject* best = Child(card, "Best", {0.5f, 1}, {0.5f, 1}, {740, 64}, {0, -438});
    GameObject* mark = Child(best, "NewBest", {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 64});
    Picture(mark, MenuArt::SlicedRoundedRect(32), NEW_BEST, NEW_BEST, false)
        ->SetType(engine::ImageType::Sliced);
    menu->_newBestMark = mark;
    GameObject* bestText = Stretched(best, "Text");
    menu->_bestText = Label(bestText, "", 42, LIGHT.text, DARK.text, engine::FontStyle::Normal);
    // Under a new best the time it beat; on the daily puzzle the streak and the next one's wait.
    GameObject* previous = Child(card, "PreviousBest", {0.5f, 1}, {0.5f, 1}, {740, 52}, {0, -500});
    menu->_previousText =
        Label(previous, "", 34, LIGHT.subtle, DARK.subtle, engine::FontStyle::Normal);
    GameObject* daily = Child(card, "Daily", {0.5f, 1}, {0.5f, 1}, {740, 52}, {0, -552});
    menu->_dailyText = Label(daily, "", 34, LIGHT.text, DARK.text, engine::FontStyle::Normal);
    // A made puzzle's code and its copy button.
    GameObject* code = Child(card, "Code", {0.5f, 1}, {0.5f, 1}, {740, 76}, {0, -610});
    GameObject* codeText = Child(code, "Text", {0, 0.5f}, {0, 0.5f}, {460, 70}, {0, 0});
    menu->_codeText = Label(codeText, "", 36, LIGHT.text, DARK.text, engine::FontStyle::Normal);
    menu->_codeText->SetAlignment(engine::TextAnchor::MiddleLeft);
    GameObject* copy = Child(code, "ButtonCopy", {1, 0.5f}, {1, 0.5f}, {270, 76}, {0, 0});
    Image* copyFace =
        Picture(copy, MenuArt::RoundedRect(270, 76, 38), LIGHT.button, DARK.button, true);
    GameObject* copyText = Stretched(copy, "Text");
    Label(copyText, "win_copy", 36, LIGHT.text, DARK.text);
    menu->_copyBtn = MakeButton(copy, copyFace);
    menu->_codeRoot = code;
    // After a win the next puzzle; on a puzzle opened solved, in the same place, playing it again.
    menu->_nextBtn = CardButton(card, "ButtonNext", {0, -700}, "win_next", MenuArt::IconPlay(ICON),
                                LIGHT.primary, DARK.primary);
    menu->_againBtn = CardButton(card, "ButtonAgain", {0, -700}, "win_again",
                                 MenuArt::IconRestart(ICON), LIGHT.primary, DARK.primary);
    menu->_againBtn->gameObject()->SetActive(false);
    menu->_continueBtn = CardButton(card, "ButtonContinue", {0, -848}, "win_continue",
                                    MenuArt::IconMenu(ICON), LIGHT.button, DARK.button);
    *cardOut = &card->rectTransform();
    return menu;
}

// The play screen's "win": the main panel (clue panels, board and the cells set aside) and the
// top bar's controls fade out while the picture, moved out of the panel, stays.
// `paths` are the faded objects' paths from the animated object ("SafeArea/PanelMain").
std::shared_ptr<const engine::AnimatorController> WinAnimations(
    const std::vector<std::string>& paths) {
    constexpr float T = 0.45f;
    auto win = std::make_shared<engine::AnimationClip>("win", T);
    for (const std::string& path : paths) win->Alpha(path, {{0, 1}, {T, 0}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("play", nullptr).AddState("win", win);
    c->SetDefaultState("play");
    c->AddAnyStateTransition("win", "win");
    return c;
}

// The path of `object` below `root`, "" when it is not below it.
std::string PathBelow(const GameObject* root, const GameObject* object) {
    std::string path;
    for (const GameObject* o = object; o && o != root; o = o->parent()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
        if (!o->parent()) return "";
    }
    return path;
}

}  // namespace

PlayMenus BuildPlayMenus(GameObject* canvas, GameObject* safeArea, GameObject* panelMain,
                         GameObject* joystickMenu,
                         org::velmora::gridmark::view::game::CenterPanel* board) {
    PlayMenus out;
    panelMain->AddComponent<engine::CanvasGroup>();
    GameObject* result = Stretched(canvas, "ResultParent");

    engine::RectTransform* pauseCard = nullptr;
    engine::RectTransform* winCard = nullptr;
    // The top bar keeps clear of a notch and the banner, as the board does.
    out.play = BuildPlayMenu(safeArea ? safeArea : canvas, &out.topBar);
    out.pause = BuildPauseMenu(canvas, &pauseCard);
    // The joystick controls stand over the pause menu's dim (switched on from the pause menu they
    // show at once, and their presses are theirs, not the dim's): a safe area of their own, drawn
    // after the pause menu and before the help card and the win menu.
    if (joystickMenu) {
        GameObject* controlsArea = Stretched(canvas, "ControlsArea");
        controlsArea->AddComponent<org::velmora::framework::extensions::SafeArea>();
        joystickMenu->SetParent(controlsArea, false);
    }
    engine::RectTransform* helpCard = nullptr;
    out.help = BuildHelpMenu(canvas, &helpCard);
    // The help button at the pause card's upper right, beside its title.
    {
        GameObject* o = Child(pauseCard ? pauseCard->gameObject() : canvas, "ButtonHowToPlay",
                              {1, 1}, {1, 1}, {96, 96}, {-30, -30});
        Image* disc = Picture(o, PlayArt::Disc(), LIGHT.button, DARK.button, true);
        GameObject* glyph = Child(o, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64});
        Picture(glyph, MenuArt::IconHelp(64), LIGHT.text, DARK.text, false);
        engine::Button* open = MakeButton(o, disc);
        HelpMenu* help = out.help;
        open->onClick.Add(help, [help] { help->Open(); });
    }
    out.win = BuildWinMenu(canvas, &winCard);

    canvas->AddComponent<engine::Animator>()->SetController(
        WinAnimations({PathBelow(canvas, panelMain), PathBelow(canvas, out.topBar)}));
    out.view = canvas->AddComponent<GameView>();
    out.view->_centerPanel = board;
    out.view->_resultParent = result;
    out.view->_playControls = out.topBar->GetComponent<engine::CanvasGroup>();

    auto* layout = canvas->AddComponent<PlayMenusLayout>();
    layout->resultArea = &result->rectTransform();
    layout->winCard = winCard;
    out.win->_layout = layout;
    layout->pauseCard = pauseCard;
    layout->helpCard = helpCard;
    layout->topBarHeight = PLAY_TOP_BAR_HEIGHT;
    return out;
}

}  // namespace scenes
