// Level tile: state by trigger, the progress picture, the press and the unlock.
#include "selection/grid/LevelCell.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelInfo.h"
#include "model/LevelsController.h"
#include "model/PuzzleGrade.h"
#include "selection/SelectionArt.h"
#include "selection/SelectionScenes.h"
#include "selection/SelectionUi.h"

namespace org::velmora::gridmark::view::game {

using framework::services::ServiceAudio;
using framework::services::VibrationType;

namespace {

// Draws one puzzle as a tile and reacts to its press. SetInfo is the centre: it fills the labels,
// grade pips, ribbon and picture from the puzzle's record, then fires one animator trigger, and
// the animator's clips decide which parts are visible. Click makes the puzzle current and either
// loads the play scene or raises the shared locked-click event; UnlockLevel is the way back from
// there. Prefab builds the parts under the names that the clips address as paths, so a part
// renamed in one place must be renamed in the other.
constexpr std::array<std::string_view, 5> TRIGGERS = {
    LevelCell::TRIGGER_DONE, LevelCell::TRIGGER_PROGRESS, LevelCell::TRIGGER_IDLE,
    LevelCell::TRIGGER_LOCKED, LevelCell::TRIGGER_UNLOCK};

// The preview frame at the top of the tile, and the picture's largest side inside it.
constexpr float BOX = 144;
// Leaves (144 - 124) / 2 = 10 units of frame on each side of a full-size picture.
constexpr float PICTURE = 124;
// Where the size label sits in the band under the frame: under the title, or alone and centred.
constexpr engine::Vector2 SIZE_UNDER_TITLE{0, 6};
constexpr engine::Vector2 SIZE_ALONE{0, 22};
// A grade pip and the distance from one to the next.
constexpr float PIP = 14;
constexpr float PIP_STEP = 19;

}  // namespace

std::string LevelCell::SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

void LevelCell::Awake() {
    _animator = GetComponent<engine::Animator>();
}

// A tile bound before Awake had no animator, so its trigger was dropped; binding again here fires
// it. A tile without a puzzle is left as it is.
void LevelCell::Start() {
    SetInfo(_info);
}

// Gives "15x10", or for a solved puzzle with a recorded time the same text, two spaces and the
// time. A solved puzzle without a record shows the size alone.
void LevelCell::RefreshSize() {
    if (!_info || !textSize) return;
    std::string size = SizeText(_info->w, _info->h);
    // A solved puzzle's tile carries its best time beside the size.
    if (_info->IsDone())
        if (auto best = GameStatistics::Instance().BestOf(_info->name))
            size += "  " + GameStatistics::ClockText(*best);
    textSize->SetText(std::move(size));
}

void LevelCell::SetTrigger(std::string_view name) {
    if (!_animator) return;
    // A pooled tile may be bound twice before its animator steps: only the last state counts.
    for (std::string_view t : TRIGGERS) _animator->ResetTrigger(t);
    _animator->SetTrigger(name);
}

void LevelCell::SetInfo(LevelInfo* value) {
    // Null is stored too: the tile keeps its old look, but Click and UnlockLevel then do nothing.
    _info = value;
    if (!value) return;
    if (textName) textName->SetText(value->title, true);
    RefreshSize();
    // The grade may have to be worked out here, which can be slow; LevelCellsView therefore puts
    // grades into the records ahead of binding where it can.
    const int grade = PuzzleGrade::Of(*value);
    if (gradeRoot) gradeRoot->SetActive(grade > 0 && value->isOpen);
    // Pips fill from the left: a grade of 3 turns on pips 0, 1 and 2 and turns the rest off, which
    // also clears what a reused tile showed before.
    for (std::size_t k = 0; k < gradePips.size(); ++k)
        if (gradePips[k]) gradePips[k]->SetActive(static_cast<int>(k) < grade);
    if (dailyRibbon) dailyRibbon->SetActive(DailyPuzzle::DayOf(value->name).has_value());
    // Done and in-progress are tested before the lock, so isOpen decides the look only of a puzzle
    // that is neither.
    if (value->IsDone()) {
        SetTrigger(TRIGGER_DONE);
        if (imagePreview)
            imagePreview->SetSprite(CreatePreviewSprite(value->w, value->h, value->progress));
        FitPreview();
    } else if (value->IsProgress()) {
        SetTrigger(TRIGGER_PROGRESS);
        if (imagePreview)
            imagePreview->SetSprite(CreatePreviewSprite(value->w, value->h, value->progress));
        FitPreview();
        // Replaces the title set further up, so it has to come after it. The clip for this state
        // shows the title part, and the name stays hidden until the puzzle is done.
        if (textName) textName->SetText("???", false);
    } else {
        SetTrigger(value->isOpen ? TRIGGER_IDLE : TRIGGER_LOCKED);
    }
}

std::shared_ptr<engine::Sprite> LevelCell::CreatePreviewSprite(int w, int h,
                                                               std::string_view value) {
    auto texture = engine::Texture::Create(w, h);
    // Filled and empty differ only in alpha, so the frame behind the picture shows through the
    // empty cells.
    const engine::Color filled{1, 1, 1, 1};
    const engine::Color empty{1, 1, 1, 0};
    // Both sides count as at least 1, so a zero or negative size still gives a buffer of one clear
    // pixel instead of a wrapped-around length.
    std::vector<engine::Color> pixels(static_cast<std::size_t>(std::max(w, 1)) * std::max(h, 1),
                                      empty);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const std::size_t index = static_cast<std::size_t>(i) * w + j;
            // A progress string shorter than w * h is allowed: the cells it does not reach stay
            // empty.
            const bool on = index < value.size() && value[index] == '1';
            // The cells run from the top row down while texture rows run from the bottom up, so
            // rows are mirrored: with h = 10, row 0 is written to row 9.
            pixels[static_cast<std::size_t>(h - 1 - i) * w + j] = on ? filled : empty;
        }
    texture->SetPixels(pixels);
    texture->Apply();
    // Without point filtering the few pixels, one per cell, would blur into each other when
    // stretched to the picture's size.
    texture->SetFilterMode(engine::FilterMode::Point);
    return engine::Sprite::Create(texture,
                                  engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                                  {0.5f, 0.5f}, 1.0f);
}

void LevelCell::FitPreview() {
    // The size check also keeps the division by side below from dividing by zero.
    if (!imagePreview || !_info || _info->w <= 0 || _info->h <= 0) return;
    // The longer side gets the full 124 units and the other shrinks in proportion: 15 x 10 becomes
    // 124 x 82.7.
    const float side = static_cast<float>(std::max(_info->w, _info->h));
    imagePreview->rectTransform().SetSizeDelta(
        {PICTURE * _info->w / side, PICTURE * _info->h / side});
}

void LevelCell::Click() {
    auto* catalogue = LevelsController::Instance();
    if (!catalogue || !_info) return;
    // Set for a locked puzzle as well, before the event is raised, so its handlers already see
    // this puzzle as the current one.
    catalogue->currentLevel = _info;
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    if (_info->isOpen) {
        ServiceAudio::Instance().PlaySound(SoundIds::TILE, 1);
        SelectionScenes::LoadScene("Play");
        return;
    }
    OnLockedClick().Invoke(this);
}

engine::Event<LevelCell*>& LevelCell::OnLockedClick() {
    // One event serves all tiles, created on first use and living as long as the program, so a
    // listener subscribes once and not again for tiles the pool adds later.
    static engine::Event<LevelCell*> event;
    return event;
}

void LevelCell::OpenLevel(LevelInfo& level) {
    // Changed before Save so that the saved catalogue includes it; without a catalogue the puzzle
    // is open in memory only.
    level.isOpen = true;
    if (auto* catalogue = LevelsController::Instance()) catalogue->Save();
}

void LevelCell::UnlockLevel() {
    if (!_info) return;
    OpenLevel(*_info);
    // Fires the trigger directly instead of calling SetInfo, which would send an untouched puzzle
    // straight to "idle" and skip the lock's animation.
    SetTrigger(TRIGGER_UNLOCK);
}

std::shared_ptr<const engine::AnimatorController> LevelCell::CreateAnimatorController() {
    using engine::AnimationClip;
    using engine::Vector2;
    using engine::Vector3;
    // Which parts each still state shows: picture, empty grid, lock, check badge, title; the
    // size label is always on, under the title or alone.
    struct Look {
        const char* name;
        bool preview, empty, lock, check, title;
    };
    static const Look looks[] = {{"done", true, false, false, true, true},
                                 {"progress", true, false, false, false, true},
                                 {"idle", false, true, false, false, false},
                                 {"locked", false, false, true, false, false}};
    auto controller = std::make_shared<engine::AnimatorController>();
    // Sets the same parts in all states, shown or not, so nothing is left over from the state
    // before. The lock's scale and alpha are included because the unlock clip ends with them at
    // 1.6 and 0.
    auto pose = [](AnimationClip& clip, const Look& look) {
        clip.Active("Box/Preview", {{0, look.preview}})
            .Active("Box/Empty", {{0, look.empty}})
            .Active("Box/Lock", {{0, look.lock}})
            .Active("Box/Check", {{0, look.check}})
            .Active("Title", {{0, look.title}})
            .Position("Size", {{0, look.title ? SIZE_UNDER_TITLE : SIZE_ALONE}})
            .Scale("Box/Lock", {{0, Vector3{1, 1, 1}}})
            .Alpha("Box/Lock", {{0, 1.0f}});
    };
    for (const Look& look : looks) {
        auto clip = std::make_shared<AnimationClip>(look.name, 0.2f);
        pose(*clip, look);
        if (look.check)
            clip->Scale("Box/Check", {{0, Vector3{0.4f, 0.4f, 1}}, {0.2f, Vector3{1, 1, 1}}});
        if (look.preview) clip->Alpha("Box/Preview", {{0, 0.0f}, {0.15f, 1.0f}});
        controller->AddState(look.name, clip);
        // State and trigger share a name, and the transition starts from any state, so a pooled
        // tile can go from whatever it showed last to its new look directly.
        controller->AddAnyStateTransition(look.name, look.name, false);
    }
    // The lock grows and fades, then the tile settles as an open puzzle.
    auto unlock = std::make_shared<AnimationClip>("unlock", 0.4f);
    // The flags follow Look's order: the empty grid and the lock are on. The grid is therefore
    // already behind the lock as it fades, and "idle" takes over without a jump.
    pose(*unlock, {"unlock", false, true, true, false, false});
    unlock->Scale("Box/Lock", {{0, Vector3{1, 1, 1}}, {0.4f, Vector3{1.6f, 1.6f, 1}}})
        .Alpha("Box/Lock", {{0, 1.0f}, {0.4f, 0.0f}});
    controller->AddState("unlock", unlock);
    controller->AddAnyStateTransition("unlock", "unlock", false);
    // No trigger is needed here: once the clip has played, the tile moves on to "idle" by itself.
    controller->AddExitTransition("unlock", "idle");
    controller->SetDefaultState("idle");
    return controller;
}

LevelCell* LevelCell::Prefab(engine::GameObject& parent) {
    using SelectionUi::Box;
    // Built once, on the first tile, and shared by all later ones; the controller is const, and
    // each tile has its own Animator.
    static const auto controller = CreateAnimatorController();

    auto* root = engine::GameObject::Create("LevelCell", &parent);
    auto& rt = root->rectTransform();
    // Anchored at the content's top-left with the pivot at the tile's lower-left, which is how
    // LevelCellData keeps its rectangles, so SetCell can use their x and y unchanged.
    rt.SetPointAnchor({0, 1});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({TILE_WIDTH, TILE_HEIGHT});
    auto* button = SelectionUi::CardButton(root);

    auto* box = Box(root, "Box", {0.5f, 1}, {0.5f, 1}, {0, -8}, {BOX, BOX});
    SelectionUi::Picture(box, SelectionArt::RoundedCard({BOX, BOX}, 14), &ThemePalette::well);
    auto* preview = Box(box, "Preview", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PICTURE, PICTURE});
    auto* picture = SelectionUi::Picture(preview, nullptr, &ThemePalette::text);
    auto* empty = Box(box, "Empty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PICTURE, PICTURE});
    SelectionUi::Picture(empty, SelectionArt::EmptyGrid(), &ThemePalette::thinLine);
    auto* lock = Box(box, "Lock", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {84, 84});
    SelectionUi::Picture(lock, SelectionArt::Lock(), &ThemePalette::textSoft);
    auto* check = Box(box, "Check", {1, 1}, {0.5f, 0.5f}, {-12, -12}, {40, 40});
    SelectionUi::Picture(check, SelectionArt::Check(), &ThemePalette::accent);

    // Room for a title of two lines between the picture and the size; one line sits low.
    auto* title = Box(root, "Title", {0.5f, 0}, {0.5f, 0}, {0, 38}, {TILE_WIDTH - 6, 56});
    auto* titleText =
        SelectionUi::Label(title, "", 24, engine::TextAnchor::LowerCenter, &ThemePalette::text);
    titleText->SetFontStyle(engine::FontStyle::Bold);
    titleText->SetLineSpacing(0.9f);
    auto* titleView = title->AddComponent<framework::items::LocalizedTextView>();
    auto* size = Box(root, "Size", {0.5f, 0}, {0.5f, 0}, SIZE_ALONE, {TILE_WIDTH - 10, 32});
    auto* sizeText =
        SelectionUi::Label(size, "", 21, engine::TextAnchor::MiddleCenter, &ThemePalette::textSoft);

    // Grade pips along the frame's top-left edge: a faint track with the filled ones over it.
    auto* grade = Box(box, "Grade", {0, 1}, {0, 1}, {10, -8}, {5 * PIP_STEP, PIP});
    std::vector<engine::GameObject*> pips;
    for (int k = 0; k < PuzzleGrade::MAX_GRADE; ++k) {
        auto* slot = Box(grade, "Pip" + std::to_string(k), {0, 0.5f}, {0, 0.5f}, {k * PIP_STEP, 0},
                         {PIP, PIP});
        SelectionUi::Picture(slot, SelectionArt::RoundedCard({PIP, PIP}, PIP / 2),
                             &ThemePalette::thinLine);
        auto* on = Box(slot, "On", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PIP, PIP});
        SelectionUi::Picture(on, SelectionArt::RoundedCard({PIP, PIP}, PIP / 2),
                             &ThemePalette::accent);
        // Only the filled part is kept for SetInfo to switch; the faint slot under it stays
        // visible as long as the grade row is.
        pips.push_back(on);
    }
    // The daily puzzle's ribbon across the frame's foot.
    auto* ribbon = Box(box, "Daily", {0.5f, 0}, {0.5f, 0.5f}, {0, 4}, {120, 34});
    SelectionUi::Picture(ribbon, SelectionArt::RoundedCard({120, 34}, 17), &ThemePalette::accent);
    auto* ribbonText = Box(ribbon, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {116, 34});
    SelectionUi::Label(ribbonText, "Daily", 22, engine::TextAnchor::MiddleCenter,
                       &ThemePalette::onAccent, "daily_ribbon")
        ->SetFontStyle(engine::FontStyle::Bold);

    // The animator goes on before the cell because LevelCell::Awake looks it up on the same
    // object; without it no trigger would have any effect.
    root->AddComponent<engine::Animator>()->SetController(controller);
    auto* cell = root->AddComponent<LevelCell>();
    cell->gradeRoot = grade;
    cell->gradePips = std::move(pips);
    cell->dailyRibbon = ribbon;
    cell->textName = titleView;
    cell->textSize = sizeText;
    cell->imagePreview = picture;
    button->onClick.Add(cell, [cell] { cell->Click(); });
    return cell;
}

}  // namespace org::velmora::gridmark::view::game
