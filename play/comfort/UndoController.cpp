// Steps of cell changes, their file, and taking them back.
#include "play/comfort/UndoController.h"

#include "play/comfort/GuessController.h"

#include "engine/platform/AtomicFile.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/SoundIds.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "model/PlayOptions.h"
#include "model/UndoStore.h"
#include "play/board/GameplayController.h"
#include "play/clues/ClueColors.h"

using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::ServiceNotice;
using org::velmora::framework::services::VibrationType;

UndoController* UndoController::Instance = nullptr;

void UndoController::Awake() {
    Instance = this;
    Follow();
}

void UndoController::Start() {
    Follow();
}

void UndoController::Follow() {
    auto* controller = GameplayController::Instance;
    if (_followed || !controller) return;
    _followed = controller;
    controller->OnCellChanged.Add(this, [this](int i, int j, int from, int to) {
        if (auto* c = GameplayController::Instance; c && c->info)
            Record(i * c->info->w + j, from, to);
    });
    controller->OnStroke.Add(this, [this](StrokePhase phase) {
        switch (phase) {
            case StrokePhase::Began:
                // The whole touch, press to release, is one step.
                Hold(true);
                break;
            case StrokePhase::Ended:
                Hold(false);
                Commit();
                break;
            case StrokePhase::Cancelled:
                DiscardPending();
                Hold(false);
                break;
        }
    });
    controller->OnRestart.Add(this, [this](const std::string& before) { RecordRestart(before); });
}

void UndoController::OnDestroy() {
    // A step still open when the screen goes (the scene left mid-stroke) is kept, without
    // auto-cross: the board is going away.
    _crossing = true;
    if (_loaded && !_pending.empty()) Commit();
    if (_followed && _followed == GameplayController::Instance) _followed->Unsubscribe(this);
    _followed = nullptr;
    if (auto* catalogue = LevelsController::Instance(); catalogue && _loaded)
        catalogue->SetMarksInFlight(nullptr, nullptr);
    if (Instance == this) Instance = nullptr;
}

void UndoController::RecordRestart(const std::string& before) {
    // The restart is one step of its own, whatever was being gathered before it; both reach
    // the history in one write. The marks stay unsaved until the next save, as without a
    // history.
    LevelInfo* level = Level();
    if (!level) return;
    Settle();
    for (std::size_t k = 0; k < before.size() && k < level->progress.size(); ++k)
        if (before[k] != level->progress[k])
            Record(static_cast<int>(k), before[k] == '0' ? 0 : before[k] == '2' ? 2 : 1, 0);
    const double seconds = GameStatistics::Instance().TimeOf(level->name);
    const bool stepped = !_pending.empty();
    Commit(false);
    if (!stepped) return;
    // The new step is the newest; steps that were beyond it (undone ones) are gone.
    const std::size_t at = _history.position() - 1;
    _restartClock.erase(_restartClock.lower_bound(at), _restartClock.end());
    _restartClock[at] = seconds;
}

LevelInfo* UndoController::Level() const {
    auto* controller = GameplayController::Instance;
    return controller ? controller->info : nullptr;
}

bool UndoController::Playable() const {
    auto* controller = GameplayController::Instance;
    return controller && controller->info && !controller->IsEndCurrentLevel();
}

UndoHistory& UndoController::Loaded() {
    LevelInfo* level = Level();
    if (level && (!_loaded || level != _level)) {
        _loaded = true;
        _level = level;
        _pending.clear();
        UndoStore::Loaded read = UndoStore::Load(*level);
        _history = std::move(read.history);
        // Saves of the marks leave out what is gathered here until it is in the history.
        if (auto* catalogue = LevelsController::Instance())
            catalogue->SetMarksInFlight(level, &_pending, [this] {
                if (!StrokeOpen()) Commit();
            });
        if (read.setAside)
            ServiceNotice::Instance().Show("notice_damaged_undo",
                                           {read.setAside->filename().string()});
        else if (!read.cannotOpen.empty())
            // Told once for each cause, whichever puzzles it stops.
            ServiceNotice::Instance().ShowOnce("notice_cannot_open_undo", {read.cannotOpen});
    }
    return _history;
}

namespace {
// Guesses stay out of the history until they are kept.
const GuessController* Guessing() {
    auto* guesses = GuessController::Instance;
    return guesses && guesses->Trying() ? guesses : nullptr;
}
}  // namespace

void UndoController::Record(int index, int from, int to) {
    Loaded();
    if (!_level || Guessing()) return;
    _pending.push_back({index, static_cast<char>('0' + from), static_cast<char>('0' + to)});
}

void UndoController::Hold(bool held) {
    _holds = held ? _holds + 1 : (_holds > 0 ? _holds - 1 : 0);
}

bool UndoController::StrokeOpen() const {
    auto* controller = GameplayController::Instance;
    return _holds > 0 || (controller && controller->joystickButton != JoystickButton::None);
}

void UndoController::Update() {
    if (_pending.empty() || StrokeOpen()) return;
    // A stroke of the pad or the keys ends here, with no touch on the board to save it: the
    // step and the marks go to their files now, as a finger's do when it lifts.
    Commit();
}

void UndoController::SaveMarks() {
    auto* catalogue = LevelsController::Instance();
    if (catalogue && _level) catalogue->SaveLevel(*_level);
}

void UndoController::Settle() {
    Loaded();
    if (!_level || _pending.empty()) return;
    _history.Push(std::move(_pending));
    _pending.clear();
    _unwritten = true;
}

void UndoController::Commit(bool saveMarks) {
    Loaded();
    if (!_level) return;
    UndoStep step = std::move(_pending);
    _pending.clear();
    // Nothing new: both files already hold this state.
    if (step.empty() && !_unwritten) return;
    if (!step.empty()) {
        _history.Push(step);
        if (!_crossing && PlayOptions::Get(PlayOptions::Option::AutoCross))
            CrossFinishedLines(step);
    }
    Persist(saveMarks);
}

void UndoController::Persist(bool saveMarks) {
    _unwritten = false;
    if (!saveMarks) {
        Write();
        TellWriteFailure();
        return;
    }
    if (_level->IsDone()) {
        // The win reaches the save file before the history goes: a crash in between leaves a
        // solved puzzle and a history that its next load drops.
        SaveMarks();
        Write();
        return;
    }
    // The history first: a crash before the marks follow leaves a history ahead of them, which
    // its next load walks back to the marks (the step then waits to be redone).
    Write();
    SaveMarks();
    TellWriteFailure();
}

void UndoController::CrossFinishedLines(const UndoStep& step) {
    auto* controller = GameplayController::Instance;
    if (!controller || !_level || _level->w <= 0 || _level->h <= 0) return;
    const int w = _level->w, h = _level->h;
    _crossing = true;
    std::vector<int> touched;
    // A cell cleared by the player is not crossed again behind their back.
    for (const CellChange& c : step)
        if (c.to != '0') touched.push_back(c.index);
    // Each round crosses cells, which may finish lines across them; a line is crossed once.
    std::vector<bool> rowDone(static_cast<std::size_t>(h)), columnDone(static_cast<std::size_t>(w));
    while (!touched.empty() && !controller->IsEndCurrentLevel()) {
        std::vector<int> rows, columns;
        for (int index : touched) {
            const int i = index / w, j = index % w;
            if (i >= h) continue;
            if (!rowDone[static_cast<std::size_t>(i)]) rows.push_back(i);
            if (!columnDone[static_cast<std::size_t>(j)]) columns.push_back(j);
        }
        touched.clear();
        auto cross = [&](bool row, int line) {
            const std::size_t slot = static_cast<std::size_t>(line);
            if ((row ? rowDone[slot] : columnDone[slot]) || !LineFinished(row, line)) return;
            (row ? rowDone[slot] : columnDone[slot]) = true;
            const int n = row ? w : h;
            for (int t = 0; t < n; ++t) {
                const int i = row ? line : t, j = row ? t : line;
                if (_level->GetProgressValue(i, j) != 0) continue;
                controller->ChangeValue(i, j, 2);
                touched.push_back(i * w + j);
            }
        };
        for (int i : rows) cross(true, i);
        for (int j : columns) cross(false, j);
    }
    if (!_pending.empty()) _history.Push(std::move(_pending));
    _pending.clear();
    _crossing = false;
}

void UndoController::Write() {
    if (!_level) return;
    // The win stands: a solved puzzle keeps no history.
    if (_level->IsDone()) {
        _history.Clear();
        UndoStore::Remove(*_level);
        return;
    }
    try {
        // The history reaches the marks the save file holds, never the guesses over them.
        if (const GuessController* guesses = Guessing())
            UndoStore::Save(*_level, _history, guesses->Layer().Without(_level->progress));
        else
            UndoStore::Save(*_level, _history);
    } catch (const engine::IoError& e) {
        Log::E("UndoController.Write", e.what());
        _writeFailure = engine::IoErrorCause(e.what());
    }
}

void UndoController::TellWriteFailure() {
    if (_writeFailure.empty()) return;
    const std::string cause = std::move(_writeFailure);
    _writeFailure.clear();
    // When the marks cannot be saved either, the catalogue's notice says so, and this one
    // would wrongly reassure.
    auto* catalogue = LevelsController::Instance();
    if (!_toldWriteFailure && !(catalogue && catalogue->SaveFailing())) {
        _toldWriteFailure = true;
        ServiceNotice::Instance().Show("notice_cannot_save_undo", {cause});
    }
}

void UndoController::DiscardPending() {
    if (_pending.empty() || !_level) return;
    UndoHistory::Revert(_pending, _level->progress);
    _pending.clear();
    if (auto* controller = GameplayController::Instance) controller->RefreshView();
}

void UndoController::PushStep(UndoStep step) {
    Loaded();
    if (!_level || step.empty()) return;
    _pending.insert(_pending.end(), step.begin(), step.end());
    Commit();
}

bool UndoController::CanUndo() {
    if (!Playable() || Guessing()) return false;
    return !_pending.empty() || Loaded().CanUndo();
}

bool UndoController::CanRedo() {
    if (!Playable() || Guessing()) return false;
    return _pending.empty() && Loaded().CanRedo();
}

bool UndoController::Undo() {
    if (!Playable() || Guessing()) return false;
    Loaded();
    if (!_pending.empty()) _history.Push(std::move(_pending));
    _pending.clear();
    const UndoStep* step = _history.Undo();
    if (!step) return false;
    UndoHistory::Revert(*step, _level->progress);
    // A restart taken back gives the attempt its clock back.
    if (auto it = _restartClock.find(_history.position()); it != _restartClock.end())
        GameStatistics::Instance().RestoreTime(_level->name, it->second);
    Show();
    ServiceAudio::Instance().PlaySound(SoundIds::UNDO, 1);
    return true;
}

bool UndoController::Redo() {
    if (!Playable() || !_pending.empty() || Guessing()) return false;
    const UndoStep* step = Loaded().Redo();
    if (!step) return false;
    UndoHistory::Apply(*step, _level->progress);
    if (_restartClock.count(_history.position() - 1)) GameStatistics::Instance().ResetTime(_level->name);
    Show();
    ServiceAudio::Instance().PlaySound(SoundIds::REDO, 1);
    return true;
}

void UndoController::Show() {
    auto* controller = GameplayController::Instance;
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    controller->RefreshView();
    Persist(true);
    // A redo may complete the picture like any other change.
    if (controller->IsEndCurrentLevel()) controller->ShowEndGame();
}
