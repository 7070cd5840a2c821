// New puzzle sheet: steppers and grade buttons over the generator, a code field over the code
// reader; both end by putting the puzzle on top of the "generated" pack and opening it.
#include "selection/menus/NewPuzzleMenu.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenuAnimations.h"
#include "framework/menus/MenusController.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/SoundClick.h"
#include "model/GeneratedPuzzles.h"
#include "model/LevelsController.h"
#include "model/solver/PuzzleCode.h"
#include "model/solver/Generator.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionScenes.h"
#include "selection/SelectionUi.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;
using framework::services::ServiceAudio;
using framework::services::ServiceLocalization;
using framework::services::VibrationType;
using framework::template_::game::controllers::MenusController;
namespace solver = ::gridmark::solver;

namespace {

// Two routes lead to a playable puzzle: the chosen width, height and grade with a fresh seed, or a
// code that is typed or pasted and then read. Both hand a PuzzleCode::Puzzle to Open, which adds
// it to the catalogue, makes it the current level and loads the Play scene. The menu's state is
// the two sides, the grade and the code text; each change goes through a setter that ends in
// Refresh, which redraws the widgets from that state. Prefab builds the sheet and fills the widget
// pointers, which Start then connects.
constexpr float WIDTH = 840;

// The character a key puts into a code, or 0. Codes hold letters, digits and "x - . / :".
char CharOfKey(const engine::KeyEvent& key) {
    std::string_view name = key.key;
    // Keypad keys carry a prefix, so "Keypad 7" becomes "7" and passes the one-character test
    // below; longer names such as "Return" give 0.
    if (name.starts_with("Keypad ")) name.remove_prefix(7);
    if (name.size() != 1) return 0;
    const char c = name.front();
    // With shift held, a digit key stands for another character, so it adds nothing.
    if (c >= '0' && c <= '9') return key.shift ? 0 : c;
    if (c >= 'A' && c <= 'Z') return c;
    // Letters are stored in upper case whatever the shift state: 'b' becomes 'B'.
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c == ';' && key.shift) return ':';
    if (c == ':' || c == '-' || c == '.' || c == '/' || c == ',') return c;
    return 0;
}

// A seed nobody chose: the clock and a count of the plays of the run.
std::uint32_t FreshSeed() {
    // The count is raised before it is used, so two calls that read the same microsecond still mix
    // different values.
    static std::uint64_t plays = 0;
    const auto now = engine::Platform::Device().UtcNow().time_since_epoch();
    std::uint64_t z = static_cast<std::uint64_t>(
                          std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
                      0x9E3779B97F4A7C15ull * ++plays;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The remainder is taken on the full 64-bit value, and keeps the seed below SEED_LIMIT.
    return static_cast<std::uint32_t>((z ^ (z >> 31)) % PuzzleCode::SEED_LIMIT);
}

// Without a catalogue nothing is opened. The current level is set before the scene is loaded, so
// that it is in place when the Play scene starts. The catalogue keeps a pointer to the LevelInfo
// that Add returns by reference, so that object has to outlive this call.
void Open(const PuzzleCode::Puzzle& puzzle) {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue) return;
    LevelInfo& level = GeneratedPuzzles::Add(*catalogue, puzzle);
    catalogue->currentLevel = &level;
    Log::D("NewPuzzleMenu.Open", "playing " + puzzle.code);
    SelectionScenes::LoadScene("Play");
}

// Builds a rounded button with a click sound and a bold label stretched over its face; `primary`
// picks the accent colours. `text` is the English label and `key` its localization key, left empty
// for signs and digits that need no translation.
engine::Button* Pressable(engine::GameObject* parent, std::string name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, std::string_view text,
                          std::string_view key, bool primary, int fontSize = 40) {
    auto* go = SelectionUi::Box(parent, std::move(name), anchor, {0.5f, 0.5f}, position, size);
    auto* face =
        SelectionUi::Picture(go, SelectionArt::RoundedCard(size, 24),
                             primary ? &ThemePalette::accent : &ThemePalette::button, true);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = face;
    go->AddComponent<SoundClick>();
    auto* label = engine::GameObject::Create("Label", go);
    label->rectTransform().Stretch();
    SelectionUi::Label(label, text, fontSize, engine::TextAnchor::MiddleCenter,
                       primary ? &ThemePalette::onAccent : &ThemePalette::text, key)
        ->SetFontStyle(engine::FontStyle::Bold);
    return button;
}

}  // namespace

void NewPuzzleMenu::Start() {
    // Stored sizes are clamped on reading, because the preference may hold a value outside the
    // solver's limits; 15 is the default for a first run.
    _width =
        std::clamp(engine::Preferences::GetInt(WIDTH_KEY, 15), solver::kMinSide, solver::kMaxSide);
    _height =
        std::clamp(engine::Preferences::GetInt(HEIGHT_KEY, 15), solver::kMinSide, solver::kMaxSide);
    _grade = std::clamp(engine::Preferences::GetInt(GRADE_KEY, 3), 1, 5);
    // Widgets that were not set are skipped, so a sheet with some controls left out still starts.
    auto hook = [this](engine::Button* b, auto fn) {
        if (b) b->onClick.Add(this, fn);
    };
    // The handlers rely on order: index 0 lowers the value and index 1 raises it, so a list of any
    // other length is left unconnected.
    if (_widthButtons.size() == 2) {
        hook(_widthButtons[0], [this] { ChangeWidth(-1); });
        hook(_widthButtons[1], [this] { ChangeWidth(1); });
    }
    if (_heightButtons.size() == 2) {
        hook(_heightButtons[0], [this] { ChangeHeight(-1); });
        hook(_heightButtons[1], [this] { ChangeHeight(1); });
    }
    // The index is captured by value, since the loop variable is gone by the time of a press;
    // index 0 sets grade 1.
    for (std::size_t g = 0; g < _gradeButtons.size(); ++g)
        hook(_gradeButtons[g], [this, g] { SetGrade(static_cast<int>(g) + 1); });
    hook(_playBtn, [this] { OnClickPlay(); });
    hook(_pasteBtn, [this] { OnClickPaste(); });
    hook(_clearBtn, [this] { SetCode(""); });
    hook(_playCodeBtn, [this] { OnClickPlayCode(); });
    hook(_closeBtn, [this] { OnClickClose(); });
    // The event system is kept so that OnDestroy removes the key handler from the same one, and
    // does so only while it is still current.
    if ((_keys = engine::EventSystem::current()))
        _keys->onKey.Add(this, [this](const engine::KeyEvent& k) { OnKey(k); });
    Refresh();
}

void NewPuzzleMenu::OnDestroy() {
    if (_keys && engine::EventSystem::current() == _keys) _keys->onKey.Remove(this);
}

// A message left from the previous visit is cleared, while the typed code and the settings stay.
void NewPuzzleMenu::ShowStart() {
    ShowMessage({});
    Refresh();
}

// The result is clamped, so a step past a limit leaves the width as it was; the value is saved at
// once and is there on the next start.
void NewPuzzleMenu::ChangeWidth(int delta) {
    _width = std::clamp(_width + delta, solver::kMinSide, solver::kMaxSide);
    engine::Preferences::SetInt(WIDTH_KEY, _width);
    Refresh();
}

void NewPuzzleMenu::ChangeHeight(int delta) {
    _height = std::clamp(_height + delta, solver::kMinSide, solver::kMaxSide);
    engine::Preferences::SetInt(HEIGHT_KEY, _height);
    Refresh();
}

// Grades run from 1 to 5, and a value outside is pulled to the nearer end before it is saved.
void NewPuzzleMenu::SetGrade(int grade) {
    _grade = std::clamp(grade, 1, 5);
    engine::Preferences::SetInt(GRADE_KEY, _grade);
    Refresh();
}

void NewPuzzleMenu::OnClickPlay() {
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    // The seed is drawn anew on each press, so the same size and grade can give another puzzle
    // each time.
    Open(PuzzleCode::FromGenerated({_width, _height, _grade, FreshSeed()}));
}

// Paste, clear, backspace and typed keys all change the code through here, which keeps the field,
// the message and the play button in step with it.
void NewPuzzleMenu::SetCode(std::string text) {
    if (text.size() > MAX_FIELD) text.resize(MAX_FIELD);
    // One line: a pasted code may end in a line break or carry spaces from a message.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; });
    _code = std::move(text);
    // A refusal shown earlier was about the previous text, so it goes as soon as the code changes.
    ShowMessage({});
    Refresh();
}

// The clipboard text replaces the whole field; it is not added to what was typed.
void NewPuzzleMenu::OnClickPaste() {
    SetCode(engine::Platform::Clipboard().GetText());
}

// The code is read only on a press, not while it is typed. A refused code leaves the sheet open
// with a message and the text untouched, so the player can correct it; an accepted one is opened.
void NewPuzzleMenu::OnClickPlayCode() {
    if (_code.empty()) {
        ShowMessage("newpuzzle_code_empty");
        return;
    }
    const PuzzleCode::Puzzle puzzle = PuzzleCode::Read(_code);
    if (!puzzle.ok()) {
        Log::D("NewPuzzleMenu.OnClickPlayCode",
               "refused: the code " + std::string(PuzzleCode::Describe(puzzle.problem)) +
                   (puzzle.detail.empty() ? "" : " (" + puzzle.detail + ")"));
        // Problems with a message of their own are those where the code could be understood but
        // the puzzle is not accepted; any other problem gets the general "bad code" text.
        switch (puzzle.problem) {
            case PuzzleCode::Problem::TooLarge:
                ShowMessage("newpuzzle_code_large");
                break;
            case PuzzleCode::Problem::NoSolution:
                ShowMessage("newpuzzle_code_none");
                break;
            case PuzzleCode::Problem::ManySolutions:
                ShowMessage("newpuzzle_code_many");
                break;
            case PuzzleCode::Problem::TooHard:
                ShowMessage("newpuzzle_code_hard");
                break;
            default:
                ShowMessage("newpuzzle_code_bad");
                break;
        }
        ServiceAudio::Instance().Vibration(VibrationType::WARNING);
        return;
    }
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    Open(puzzle);
}

void NewPuzzleMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<NewPuzzleMenu>();
}

// Key events reach this handler even while the sheet is hidden, so releases and hidden states are
// dropped first.
void NewPuzzleMenu::OnKey(const engine::KeyEvent& key) {
    if (!key.down || !IsShow()) return;
    // Paste is tested ahead of the general ctrl check, which would otherwise swallow it.
    if (key.ctrl && (key.key == "V" || key.key == "v")) {
        OnClickPaste();
        return;
    }
    // Without this, a shortcut such as ctrl with C would type the letter into the code.
    if (key.ctrl) return;
    if (key.key == "Backspace") {
        if (!_code.empty()) SetCode(_code.substr(0, _code.size() - 1));
        return;
    }
    if (key.key == "Delete") {
        SetCode("");
        return;
    }
    if (key.key == "Return" || key.key == "Keypad Enter") {
        // With an empty field the key does nothing, whereas a press on the play button's handler
        // would show the "empty" message.
        if (!_code.empty()) OnClickPlayCode();
        return;
    }
    // A full field ignores further characters, so the code and any message under it stay as they
    // are.
    if (const char c = CharOfKey(key); c && _code.size() < MAX_FIELD) SetCode(_code + c);
}

// An empty key blanks the line; any other key is looked up in the current language at the moment
// of the call.
void NewPuzzleMenu::ShowMessage(std::string_view key) {
    if (!_messageText) return;
    _messageText->SetText(key.empty() ? std::string()
                                      : ServiceLocalization::Instance().GetStrById(key));
}

// Every widget is set from the stored state, with null checks for those not provided, so it can be
// called at any time and repeated freely.
void NewPuzzleMenu::Refresh() {
    if (_widthText) _widthText->SetText(std::to_string(_width));
    if (_heightText) _heightText->SetText(std::to_string(_height));
    if (_widthButtons.size() == 2) {
        // The minus button goes off at the smallest side and the plus button at the largest,
        // matching the clamp in ChangeWidth.
        if (_widthButtons[0]) _widthButtons[0]->SetInteractable(_width > solver::kMinSide);
        if (_widthButtons[1]) _widthButtons[1]->SetInteractable(_width < solver::kMaxSide);
    }
    if (_heightButtons.size() == 2) {
        if (_heightButtons[0]) _heightButtons[0]->SetInteractable(_height > solver::kMinSide);
        if (_heightButtons[1]) _heightButtons[1]->SetInteractable(_height < solver::kMaxSide);
    }
    // Marks are indexed from 0 and grades from 1: grade 3 shows the mark at index 2 and hides the
    // rest.
    for (std::size_t g = 0; g < _gradeMarks.size(); ++g)
        if (_gradeMarks[g]) _gradeMarks[g]->SetActive(static_cast<int>(g) + 1 == _grade);
    if (_codeText) {
        // The end of a long code stays in view while it is typed.
        constexpr std::size_t SHOWN = 30;
        // An empty code shows the hint instead. A code of 42 characters is cut to an ellipsis and
        // its last 30, those from index 12 on; `_code` itself stays whole.
        _codeText->SetText(_code.empty()
                               ? ServiceLocalization::Instance().GetStrById("newpuzzle_code_hint")
                           : _code.size() > SHOWN ? "…" + _code.substr(_code.size() - SHOWN)
                                                  : _code);
    }
    if (_playCodeBtn) _playCodeBtn->SetInteractable(!_code.empty());
}

// Lays the sheet out from top to bottom with `y` as a running offset from its top edge, and stores
// each widget in the menu as it is made. Texts and pressable states are left for Refresh to fill
// in.
NewPuzzleMenu* NewPuzzleMenu::Prefab(engine::GameObject& parent) {
    using SelectionUi::Box;
    using SelectionUi::Label;
    auto* root = engine::GameObject::Create("NewPuzzleMenu", &parent);
    root->rectTransform().Stretch();
    framework::template_::game::menus::AddMenuAnimator(*root);
    auto* sheet = engine::GameObject::Create("Sheet", root);
    sheet->rectTransform().Stretch();
    SelectionUi::Picture(sheet, nullptr, &ThemePalette::bar, true);
    SelectionUi::Header(sheet, "New puzzle", "newpuzzle_title", 15, WIDTH);
    auto* menu = root->AddComponent<NewPuzzleMenu>();
    menu->_closeBtn = SelectionUi::CloseButton(sheet, {0.5f, 1}, {WIDTH / 2, -15});

    float y = -170;
    // A caption at the left, "-", the value, "+" at the right.
    auto stepper = [&](const char* name, const char* key, const char* english, engine::Text*& value,
                       std::vector<engine::Button*>& buttons) {
        auto* row = Box(sheet, name, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {WIDTH, 110});
        auto* caption = Box(row, "Caption", {0, 0.5f}, {0, 0.5f}, {0, 0}, {360, 90});
        Label(caption, english, 40, engine::TextAnchor::MiddleLeft, &ThemePalette::text, key);
        // Minus has to be pushed before plus, as Start and Refresh address them by index 0 and 1.
        buttons.push_back(
            Pressable(row, "Minus", {1, 0.5f}, {-420, 0}, {110, 100}, "−", {}, false, 56));
        auto* shown = Box(row, "Value", {1, 0.5f}, {0.5f, 0.5f}, {-255, 0}, {200, 100});
        value = Label(shown, "", 56, engine::TextAnchor::MiddleCenter, &ThemePalette::text);
        value->SetFontStyle(engine::FontStyle::Bold);
        buttons.push_back(
            Pressable(row, "Plus", {1, 0.5f}, {-90, 0}, {110, 100}, "+", {}, false, 56));
        // `y` is captured by reference, so each call moves the layout on: width sits at -170,
        // height at -300, and the grade row follows at -430.
        y -= 130;
    };
    stepper("Width", "newpuzzle_width", "Width", menu->_widthText, menu->_widthButtons);
    stepper("Height", "newpuzzle_height", "Height", menu->_heightText, menu->_heightButtons);

    auto* gradeRow = Box(sheet, "Grade", {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {WIDTH, 110});
    auto* gradeCaption = Box(gradeRow, "Caption", {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 90});
    Label(gradeCaption, "Grade", 40, engine::TextAnchor::MiddleLeft, &ThemePalette::text,
          "newpuzzle_grade");
    for (int g = 1; g <= 5; ++g) {
        // Centres are 108 apart, measured from the row's right edge: grade 1 at -475, grade 2 at
        // -367, grade 5 at -43.
        const float x = -520 + 108.0f * static_cast<float>(g - 1) + 45;
        // The mark is made before its button and is larger, 104 against 90, so the chosen grade
        // shows a rim of 7 around the button.
        auto* mark = Box(gradeRow, "Chosen" + std::to_string(g), {1, 0.5f}, {0.5f, 0.5f}, {x, 0},
                         {104, 104});
        SelectionUi::Picture(mark, SelectionArt::RoundedCard({104, 104}, 26),
                             &ThemePalette::accent);
        menu->_gradeMarks.push_back(mark);
        menu->_gradeButtons.push_back(Pressable(gradeRow, "Grade" + std::to_string(g), {1, 0.5f},
                                                {x, 0}, {90, 90}, std::to_string(g), {}, false,
                                                44));
    }
    y -= 150;
    menu->_playBtn = Pressable(sheet, "PlayButton", {0.5f, 1}, {0, y}, {WIDTH, 120}, "Play",
                               "newpuzzle_play", true, 48);
    y -= 150;

    // The code field and its buttons.
    auto* codeHeader = Box(sheet, "CodeHeader", {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {WIDTH, 70});
    Label(codeHeader, "Enter a code", 40, engine::TextAnchor::MiddleLeft, &ThemePalette::textSoft,
          "newpuzzle_enter_code")
        ->SetFontStyle(engine::FontStyle::Bold);
    y -= 95;
    auto* field = Box(sheet, "CodeField", {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {WIDTH, 100});
    SelectionUi::Picture(field, SelectionArt::RoundedCard({WIDTH, 100}, 20), &ThemePalette::well,
                         true);
    auto* fieldText = Box(field, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {WIDTH - 50, 80});
    menu->_codeText = Label(fieldText, "", 36, engine::TextAnchor::MiddleLeft, &ThemePalette::text);
    y -= 130;
    // Three buttons of 270 with centres 285 apart leave gaps of 15 and span -420 to 420, exactly
    // the sheet's WIDTH of 840.
    menu->_pasteBtn = Pressable(sheet, "PasteButton", {0.5f, 1}, {-285, y}, {270, 110}, "Paste",
                                "newpuzzle_paste", false);
    menu->_clearBtn = Pressable(sheet, "ClearButton", {0.5f, 1}, {0, y}, {270, 110}, "Clear",
                                "newpuzzle_clear", false);
    menu->_playCodeBtn = Pressable(sheet, "PlayCodeButton", {0.5f, 1}, {285, y}, {270, 110}, "Play",
                                   "newpuzzle_play", true);
    y -= 120;
    auto* message = Box(sheet, "Message", {0.5f, 1}, {0.5f, 1}, {0, y}, {WIDTH, 110});
    menu->_messageText =
        Label(message, "", 34, engine::TextAnchor::UpperLeft, &ThemePalette::accent);
    // Translated messages can be longer than one line, so they wrap within the box.
    menu->_messageText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
