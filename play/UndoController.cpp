// Steps of cell changes, their file, and taking them back.
#include "play/UndoController.h"

#include "engine/platform/AtomicFile.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/ServiceNotice.h"
#include "model/LevelsController.h"
#include "model/UndoStore.h"
#include "play/GameplayController.h"

using org::velmora::framework::debug::Log;
using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::ServiceNotice;
using org::velmora::framework::services::VibrationType;

UndoController* UndoController::Instance = nullptr;

void UndoController::Awake() {
    Instance = this;
}

void UndoController::OnDestroy() {
    // A step still open when the screen goes (the scene left mid-stroke) is kept.
    if (_loaded && !_pending.empty()) Commit();
    // If another controller has already registered itself in Awake, its pointer must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

LevelInfo* UndoController::Level() const {
    auto* controller = GameplayController::Instance;
    return controller ? controller->info : nullptr;
}

bool UndoController::Playable() const {
    auto* controller = GameplayController::Instance;
    return controller && controller->info && !controller->IsEndCurrentLevel();
}

// Reads the stored history on first use and again whenever the controller's level changes,
// dropping changes still pending for the previous level. Without a level it returns the history as
// it stands, so callers that need a level check _level afterwards.
UndoHistory& UndoController::Loaded() {
    LevelInfo* level = Level();
    if (level && (!_loaded || level != _level)) {
        _loaded = true;
        _level = level;
        _pending.clear();
        UndoStore::Loaded read = UndoStore::Load(*level);
        _history = std::move(read.history);
        if (read.setAside)
            ServiceNotice::Instance().Show("notice_damaged_undo",
                                           {read.setAside->filename().string()});
    }
    return _history;
}

void UndoController::Record(int index, int from, int to) {
    // Must come before the push: a level change clears _pending and would take the new entry with
    // it.
    Loaded();
    if (!_level) return;
    // Values are kept as digit characters, 0 as '0' and 1 as '1', so from and to must be within
    // 0..9.
    _pending.push_back({index, static_cast<char>('0' + from), static_cast<char>('0' + to)});
}

void UndoController::Hold(bool held) {
    // Holds are counted so that they can nest: after two holds, one release still keeps the step
    // open. A surplus release leaves the count at 0.
    _holds = held ? _holds + 1 : (_holds > 0 ? _holds - 1 : 0);
}

void UndoController::Update() {
    auto* controller = GameplayController::Instance;
    const bool stroke = controller && controller->joystickButton != JoystickButton::None;
    // Changes gather while a hold or a joystick stroke lasts, so the whole stroke becomes one step
    // and is undone at once.
    if (!_pending.empty() && _holds == 0 && !stroke) Commit();
}

void UndoController::Commit() {
    Loaded();
    if (!_level) return;
    if (!_pending.empty()) _history.Push(std::move(_pending));
    // A moved-from vector has no guaranteed content, so it is emptied before Record uses it again.
    _pending.clear();
    Write();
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
        UndoStore::Save(*_level, _history);
    } catch (const engine::IoError& e) {
        Log::E("UndoController.Write", e.what());
        // The player is told once per controller; later failures are only logged. The history in
        // memory is untouched, so undo goes on working.
        if (!_toldWriteFailure) {
            _toldWriteFailure = true;
            ServiceNotice::Instance().Show("notice_cannot_save_undo", {e.what()});
        }
    }
}

bool UndoController::CanUndo() {
    if (!Playable()) return false;
    // Pending changes count as undoable because Undo closes them into a step first.
    return !_pending.empty() || Loaded().CanUndo();
}

bool UndoController::CanRedo() {
    if (!Playable()) return false;
    // An open step blocks redo, since the steps ahead were recorded on a board without its
    // changes.
    return _pending.empty() && Loaded().CanRedo();
}

bool UndoController::Undo() {
    if (!Playable()) return false;
    Loaded();
    // Undo in the middle of a stroke takes back what has been painted so far: three pending cells
    // become one step and are reverted together.
    if (!_pending.empty()) _history.Push(std::move(_pending));
    _pending.clear();
    const UndoStep* step = _history.Undo();
    if (!step) return false;
    // _level is set here: Playable has confirmed the controller's level and Loaded has adopted it.
    UndoHistory::Revert(*step, _level->progress);
    Show();
    return true;
}

bool UndoController::Redo() {
    if (!Playable() || !_pending.empty()) return false;
    const UndoStep* step = Loaded().Redo();
    if (!step) return false;
    UndoHistory::Apply(*step, _level->progress);
    Show();
    return true;
}

// Undo and Redo change the progress directly, so the redraw and both saves happen here. Callers
// must have passed Playable, as the controller is used unchecked. The end of the game comes last,
// after the progress is saved.
void UndoController::Show() {
    auto* controller = GameplayController::Instance;
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    controller->RefreshView();
    if (auto* catalogue = LevelsController::Instance()) catalogue->Save();
    Write();
    // A redo may complete the picture like any other change.
    if (controller->IsEndCurrentLevel()) controller->ShowEndGame();
}
