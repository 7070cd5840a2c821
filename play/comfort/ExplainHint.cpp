// The explained next step on the play screen: solver, sentence and highlight.
#include "play/comfort/ExplainHint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ServiceLocalization.h"
#include "framework/services/ServiceNotice.h"
#include "model/LevelInfo.h"
#include "model/solver/LineSolver.h"
#include "play/art/MenuArt.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"

using gridmark::solver::Explanation;
using gridmark::solver::ExplainVerdict;
using gridmark::solver::StepReason;
using org::velmora::framework::services::ServiceLocalization;
using org::velmora::framework::services::ServiceNotice;

// Turns the solver's next step into a notice and a highlight on the board. Explain copies the
// player's marks into a solver grid, asks for a step, shows the sentence built from Key and Args,
// and lets Draw build the bar and outlines under one layer object. Follow subscribes to the
// controller so that a changed mark, a relayout or the game's end calls Clear. The layer, bar and
// outlines live and go together.
ExplainHint* ExplainHint::Instance = nullptr;

namespace {
// A soft blue that reads on the light and the dark boards alike, apart from the marks' colours.
constexpr engine::Color kLineColour{0.16f, 0.50f, 0.95f, 0.18f};
constexpr engine::Color kOutlineColour{0.16f, 0.50f, 0.95f, 0.75f};

std::string Text(std::string_view key, const std::vector<std::string>& args = {}) {
    return ServiceNotice::Format(ServiceLocalization::Instance().GetStrById(key), args);
}
}  // namespace

void ExplainHint::Awake() {
    Instance = this;
}

void ExplainHint::Start() {
    Follow();
}

void ExplainHint::Follow() {
    auto* controller = GameplayController::Instance;
    // Start and Explain both call this, so a controller that did not exist at Start is still
    // picked up later. The _followed test keeps the handlers from being added twice.
    if (_followed || !controller) return;
    _followed = controller;
    // The highlight tells about the marks it was worked out from: any change takes it away.
    controller->OnCellChanged.Add(this, [this](int, int, int, int) { Clear(); });
    controller->OnRelayout.Add(this, [this](bool&) { Clear(); });
    controller->OnGameEnding.Add(this, [this] { Clear(); });
}

void ExplainHint::OnDestroy() {
    // The pointers are compared before anything is called, so a followed controller that is no
    // longer the current Instance is not touched.
    if (_followed && _followed == GameplayController::Instance) _followed->Unsubscribe(this);
    _followed = nullptr;
    // Another ExplainHint may have taken over Instance in its Awake; that one must stay.
    if (Instance == this) Instance = nullptr;
}

// The verdict is tested first, so the reason counts only when there is a step to explain. Key and
// Args branch alike and must change together: the arguments are a positional list for the text
// chosen here.
std::string ExplainHint::Key(const Explanation& step) {
    if (step.verdict == ExplainVerdict::Stuck) return "explain_stuck";
    if (step.verdict == ExplainVerdict::Contradiction) return "explain_contradiction";
    switch (step.reason) {
        case StepReason::NoRuns:
            return "explain_no_runs";
        case StepReason::AllPlaced:
            return "explain_all_placed";
        case StepReason::Overlap:
            return "explain_overlap";
        case StepReason::Spare:
            // With no spare cells the line fits in exactly one way, and that sentence needs no
            // numbers, so Args returns only the line for it.
            return step.a == 0 ? "explain_exact" : "explain_spare";
        case StepReason::FirstWithin:
            return "explain_first_within";
        case StepReason::LastWithin:
            return "explain_last_within";
        case StepReason::RunRange:
            return "explain_run_range";
        case StepReason::Unreachable:
            return "explain_unreachable";
        case StepReason::Combined:
            break;
    }
    return "explain_combined";
}

std::vector<std::string> ExplainHint::Args(const Explanation& step) {
    if (step.verdict == ExplainVerdict::Stuck) return {};
    // Lines count from zero in the solver and from one for the player: row 4 is named as 5.
    const std::string line =
        Text(step.row ? "explain_row" : "explain_column", {std::to_string(step.line + 1)});
    if (step.verdict == ExplainVerdict::Contradiction) return {line};
    const int count = step.Count();
    // One cell has its own text without a number, so translations need not bend a plural.
    const std::string sure =
        count == 1 ? Text("explain_sure_one") : Text("explain_sure", {std::to_string(count)});
    auto n = [](int v) { return std::to_string(v); };
    switch (step.reason) {
        case StepReason::Overlap:
            return {line, n(step.a), n(step.b), sure};
        case StepReason::Spare:
            return step.a == 0 ? std::vector<std::string>{line}
                               : std::vector<std::string>{line, n(step.a), sure};
        case StepReason::FirstWithin:
        case StepReason::LastWithin:
            return {line, n(step.a)};
        case StepReason::RunRange:
            return {line, n(step.a), n(step.b), n(step.c), sure};
        // The remaining reasons have sentences that name only the line.
        default:
            return {line};
    }
}

std::string ExplainHint::Sentence(const Explanation& step) {
    return Text(Key(step), Args(step));
}

Explanation ExplainHint::Explain() {
    Follow();
    // Clearing before the checks below removes an old highlight even when no new step can be
    // worked out.
    Clear();
    auto* controller = GameplayController::Instance;
    const LevelInfo* info = controller ? controller->info : nullptr;
    Explanation step;
    // info is null whenever controller is, so the controller call at the end of this condition is
    // reached only with a valid pointer. Sizes outside 1 to kMaxLineLength are turned away before
    // any grid is built.
    if (!info || info->w <= 0 || info->h <= 0 || info->w > gridmark::solver::kMaxLineLength ||
        info->h > gridmark::solver::kMaxLineLength || controller->IsEndCurrentLevel())
        return step;
    // The clues the player reads beside the board, and the marks as the board shows them.
    const gridmark::solver::Clues clues = gridmark::solver::CluesOf(info->w, info->h, info->result);
    gridmark::solver::Grid marks{info->w, info->h, {}};
    // Starting from Unknown covers a progress string shorter than the grid: cells it does not
    // reach stay undecided.
    marks.cells.resize(static_cast<std::size_t>(info->w) * info->h,
                       gridmark::solver::Cell::Unknown);
    for (std::size_t k = 0; k < marks.cells.size() && k < info->progress.size(); ++k) {
        const char c = info->progress[k];
        // Any character other than '0' and '2' counts as filled.
        marks.cells[k] = c == '0'   ? gridmark::solver::Cell::Unknown
                         : c == '2' ? gridmark::solver::Cell::Empty
                                    : gridmark::solver::Cell::Filled;
    }
    step = gridmark::solver::ExplainNextStep(clues, marks);
    // The notice appears for every verdict, while Draw adds a highlight only when the step names a
    // line.
    ServiceNotice::Instance().Show(Key(step), Args(step));
    Draw(step);
    return step;
}

void ExplainHint::Draw(const Explanation& step) {
    auto* controller = GameplayController::Instance;
    auto* board = controller ? controller->centerPanel : nullptr;
    const LevelInfo* info = controller ? controller->info : nullptr;
    if (!board || !info || step.line < 0) return;
    const float r = static_cast<float>(board->RectSize());
    const int w = info->w, h = info->h;
    // Relies on Explain having called Clear: an earlier layer would otherwise lose its only
    // pointer here and stay on the board.
    _layer = engine::GameObject::Create("ExplainHint", board->gameObject());
    auto place = [](engine::RectTransform& rt, engine::Vector2 at, engine::Vector2 size) {
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta(size);
    };
    place(_layer->rectTransform(), {0, 0}, board->GetSize());
    _layer->SetAsLastSibling();
    auto* barObject = engine::GameObject::Create("Line", _layer);
    // Rows count down from the top but positions count up from the bottom, hence the flip: with h
    // = 10 and r = 40, row 2 starts at (10 - 1 - 2) * 40 = 280. Columns need no flip.
    if (step.row)
        place(barObject->rectTransform(), {0, static_cast<float>(h - 1 - step.line) * r},
              {static_cast<float>(w) * r, r});
    else
        place(barObject->rectTransform(), {static_cast<float>(step.line) * r, 0},
              {r, static_cast<float>(h) * r});
    _bar = barObject->AddComponent<engine::Image>();
    _bar->SetColor(kLineColour);
    // The bar lies over the cells and must not catch the pointer input meant for them; the
    // outlines do the same.
    _bar->raycastTarget = false;
    // The cells the line decides, whichever way: the player works out which.
    const auto outline = MenuArt::RoundedOutline(64, 64, 10, 5);
    // Cell indices run row by row, and the outline is inset by 0.08 of a cell on each side,
    // leaving 0.84. With w = h = 10 and r = 50, index 23 is row 2, column 3, so its outline sits
    // at (154, 354) and is 42 wide.
    auto mark = [&](int index) {
        const int i = index / w, j = index % w;
        auto* o = engine::GameObject::Create("Cell", _layer);
        place(o->rectTransform(),
              {static_cast<float>(j) * r + r * 0.08f,
               static_cast<float>(h - 1 - i) * r + r * 0.08f},
              {r * 0.84f, r * 0.84f});
        auto* image = o->AddComponent<engine::Image>();
        image->SetSprite(outline);
        image->SetColor(kOutlineColour);
        image->raycastTarget = false;
        _outlines.push_back(image);
    };
    for (int index : step.fills) mark(index);
    for (int index : step.empties) mark(index);
}

void ExplainHint::Clear() {
    // The bar and outlines are children of the layer and go with it, so their pointers are dropped
    // in the same call. With no layer a repeated call changes nothing.
    if (_layer) engine::Destroy(_layer);
    _layer = nullptr;
    _bar = nullptr;
    _outlines.clear();
}
