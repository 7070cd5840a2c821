// The guess layer on the play screen: what it notes, draws, keeps and drops.
#include "play/comfort/GuessController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/Log.h"
#include "model/LevelsController.h"
#include "play/art/PlayArt.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "play/comfort/UndoController.h"

using org::velmora::framework::debug::Log;

GuessController* GuessController::Instance = nullptr;

namespace {
// The themes' accent colour (the same in the light and the dark one).
constexpr engine::Color kAccent{0x3B / 255.0f, 0x82 / 255.0f, 0xF6 / 255.0f, 1};
}  // namespace

void GuessController::Awake() {
    Instance = this;
}

void GuessController::Start() {
    Follow();
}

LevelInfo* GuessController::Level() const {
    auto* controller = GameplayController::Instance;
    return controller && controller->info ? controller->info : _level;
}

void GuessController::Follow() {
    auto* controller = GameplayController::Instance;
    if (_followed || !controller || !controller->info) return;
    _followed = controller;
    _level = controller->info;
    controller->OnCellChanged.Add(this, [this](int i, int j, int from, int) {
        if (!Trying()) return;
        auto* c = GameplayController::Instance;
        if (!c || !c->info) return;
        const int index = i * c->info->w + j;
        _layer.Note(index, static_cast<char>('0' + from));
        _dirty = true;
        Redraw(index);
    });
    // The picture completed with guesses: they are kept, the win stands with its marks.
    controller->OnGameEnding.Add(this, [this] {
        if (Trying()) Keep();
    });
    controller->OnRestart.Add(this, [this](const std::string&) {
        if (Trying()) End();
    });
    controller->OnRelayout.Add(this, [this](bool&) { RedrawAll(); });
    // A layer left by the last visit comes back on the board.
    if (LevelInfo* level = controller->info; level && !_loaded) {
        _loaded = true;
        // The history is read against the marks without guesses, as it was written.
        if (auto* undo = UndoController::Instance) undo->History();
        if (auto layer = GuessStore::Load(*level)) {
            _layer = std::move(*layer);
            if (auto* catalogue = LevelsController::Instance())
                catalogue->SetGuesses(level, &_layer);
            controller->RefreshView();
            RedrawAll();
        }
    }
}

void GuessController::OnDestroy() {
    if (_dirty && _level) {
        _dirty = false;
        try {
            GuessStore::Save(*_level, _layer);
        } catch (const engine::IoError& e) {
            Log::E("GuessController.OnDestroy", e.what());
        }
    }
    // Off the play screen the puzzle is what the save file holds: the level screen's picture
    // and the next visit (which puts the guesses back from their file) start from it.
    if (_level && Trying()) _level->progress = _layer.Without(_level->progress);
    if (auto* catalogue = LevelsController::Instance()) catalogue->SetGuesses(nullptr, nullptr);
    if (_followed && _followed == GameplayController::Instance) _followed->Unsubscribe(this);
    _followed = nullptr;
    if (Instance == this) Instance = nullptr;
}

void GuessController::Try() {
    Follow();
    auto* controller = GameplayController::Instance;
    LevelInfo* level = Level();
    if (Trying() || !level || controller->IsEndCurrentLevel()) return;
    // What was gathered before belongs to the marks, not to the guesses.
    if (auto* undo = UndoController::Instance) undo->Commit();
    _layer.Start(level->progress.size());
    if (auto* catalogue = LevelsController::Instance()) catalogue->SetGuesses(level, &_layer);
    _dirty = true;
    Write();
}

void GuessController::Keep() {
    LevelInfo* level = Level();
    if (!Trying() || !level) return;
    const UndoStep step = _layer.Changes(level->progress);
    // The guesses are marks from here on: the history and the marks are written with them, and
    // only then does the guess file go (a kill before that finds the file's marks outdated).
    _layer.Clear();
    if (auto* catalogue = LevelsController::Instance()) catalogue->SetGuesses(nullptr, nullptr);
    if (auto* undo = UndoController::Instance; undo && !step.empty())
        undo->PushStep(step);
    else if (auto* catalogue = LevelsController::Instance())
        catalogue->Save();
    End();
}

void GuessController::Drop() {
    LevelInfo* level = Level();
    if (!Trying() || !level) return;
    level->progress = _layer.Without(level->progress);
    End();
    if (auto* controller = GameplayController::Instance) controller->RefreshView();
}

void GuessController::End() {
    LevelInfo* level = Level();
    _layer.Clear();
    _dirty = false;
    if (auto* catalogue = LevelsController::Instance()) catalogue->SetGuesses(nullptr, nullptr);
    if (level) GuessStore::Remove(*level);
    RedrawAll();
}

void GuessController::Write() {
    LevelInfo* level = Level();
    if (!level) return;
    _dirty = false;
    try {
        GuessStore::Save(*level, _layer);
    } catch (const engine::IoError& e) {
        // The guesses stay on the board; the next change writes again.
        Log::E("GuessController.Write", e.what());
        _dirty = true;
    }
}

void GuessController::Update() {
    const bool trying = Trying();
    if (tryButton && tryButton->activeSelf() == trying) tryButton->SetActive(!trying);
    for (engine::GameObject* b : {keepButton, dropButton})
        if (b && b->activeSelf() != trying) b->SetActive(trying);
    if (!_dirty) return;
    auto* controller = GameplayController::Instance;
    // Written once a stroke is over, as the marks are.
    const bool painting = controller && controller->centerPanel &&
                          (controller->centerPanel->IsTouching() ||
                           controller->joystickButton != JoystickButton::None);
    if (!painting) Write();
}

int GuessController::DrawnGuesses() const {
    int n = 0;
    for (const engine::Image* image : _cells)
        if (image && image->gameObject()->activeSelf()) ++n;
    return n;
}

void GuessController::RedrawAll() {
    if (_marks) engine::Destroy(_marks);
    _marks = nullptr;
    _cells.clear();
    LevelInfo* level = Level();
    if (!Trying() || !level) return;
    for (std::size_t k = 0; k < level->progress.size(); ++k)
        if (_layer.Guessed(k, level->progress)) Redraw(static_cast<int>(k));
}

void GuessController::Redraw(int index) {
    auto* controller = GameplayController::Instance;
    LevelInfo* level = Level();
    auto* board = controller ? controller->centerPanel : nullptr;
    if (!board || !level || level->w <= 0 || index < 0) return;
    const std::size_t k = static_cast<std::size_t>(index);
    if (!_marks) {
        _marks = engine::GameObject::Create("Guesses", board->gameObject());
        auto& rt = _marks->rectTransform();
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({0, 0});
        rt.SetSizeDelta(board->GetSize());
    }
    _marks->SetAsLastSibling();
    if (_cells.size() < level->progress.size()) _cells.resize(level->progress.size(), nullptr);
    engine::Image*& image = _cells[k];
    const bool guessed = _layer.Guessed(k, level->progress);
    if (!guessed) {
        if (image) image->gameObject()->SetActive(false);
        return;
    }
    const float r = static_cast<float>(board->RectSize());
    if (!image) {
        auto* o = engine::GameObject::Create("Guess", _marks);
        auto& rt = o->rectTransform();
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        const int i = index / level->w, j = index % level->w;
        rt.SetAnchoredPosition(
            {static_cast<float>(j) * r, static_cast<float>(level->h - 1 - i) * r});
        rt.SetSizeDelta({r, r});
        image = o->AddComponent<engine::Image>();
        image->raycastTarget = false;
    }
    image->gameObject()->SetActive(true);
    // Drawn over the cell's own mark, in the accent colour.
    // A guessed clearing shows as a faint square.
    image->SetSprite(level->progress[k] == '2' ? PlayArt::CellX() : PlayArt::CellFill());
    engine::Color c = kAccent;
    if (level->progress[k] == '0') c.a = 0.25f;
    image->SetColor(c);
}
