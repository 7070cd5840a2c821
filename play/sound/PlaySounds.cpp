// Play-screen sounds from the controller's events; the other rooms play their own moments
// (hints, undo, menus) through the audio service directly.
#include "play/sound/PlaySounds.h"

#include <string>

#include "engine/core/Time.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"
#include "model/Clues.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelInfo.h"
#include "model/LineCheck.h"
#include "play/board/CenterPanel.h"
#include "play/board/GameplayController.h"
#include "play/clues/ClueColors.h"

using org::velmora::framework::services::ServiceAudio;

namespace {

void Play(std::string_view id) {
    ServiceAudio::Instance().PlaySound(id, 1);
}

// The line's marks contradict its clue: no placement of the clue's runs fits them.
bool LineWrong(const LevelInfo& level, bool row, int line) {
    // A row has `w` cells and a column has `h`. Both strings start as all '0', so a cell past the
    // end of a short `result` or `progress` counts as unmarked instead of being read out of
    // bounds.
    const int n = row ? level.w : level.h;
    std::string result(static_cast<std::size_t>(n), '0'), marks(static_cast<std::size_t>(n), '0');
    for (int t = 0; t < n; ++t) {
        // Cells are stored row after row. With w = 5, row 2 at t = 3 and column 3 at t = 2 both
        // give 2 * 5 + 3 = 13.
        const std::size_t k = row ? static_cast<std::size_t>(line) * level.w + t
                                  : static_cast<std::size_t>(t) * level.w + line;
        if (k < level.result.size()) result[static_cast<std::size_t>(t)] = level.result[k];
        if (k < level.progress.size()) marks[static_cast<std::size_t>(t)] = level.progress[k];
    }
    // The line, even a column, is now a flat string, so it is passed as a picture `n` wide and one
    // row high, whose only clue is `clue[0]`. The empty check must come before that access.
    const ClueLines clue = RowStateLines(result, n, 1, false);
    return !clue.empty() && !LineFits(clue[0], marks);
}

}  // namespace

// Primes the four records from the board as it opens, then subscribes. In the other order, or
// without the priming, a line already finished in a resumed puzzle would chime at the next change
// to it.
void PlaySounds::Start() {
    _controller = GameplayController::Instance;
    if (!_controller || !_controller->info) return;
    const LevelInfo& level = *_controller->info;
    _rowsDone.assign(static_cast<std::size_t>(std::max(level.h, 0)), false);
    _columnsDone.assign(static_cast<std::size_t>(std::max(level.w, 0)), false);
    _rowsWrong = _rowsDone;
    _columnsWrong = _columnsDone;
    // The results are dropped on purpose: these calls are made for the record they update.
    for (int i = 0; i < level.h; ++i) {
        BecameDone(true, i);
        BecameWrong(true, i);
    }
    for (int j = 0; j < level.w; ++j) {
        BecameDone(false, j);
        BecameWrong(false, j);
    }
    _controller->OnStroke.Add(
        this, [this](StrokePhase phase) { _inStroke = phase == StrokePhase::Began; });
    _controller->OnCellChanged.Add(this,
                                   [this](int i, int j, int, int to) { OnCellChanged(i, j, to); });
    _controller->OnGameEnd.Add(this, [this] { OnGameEnd(); });
}

void PlaySounds::OnDestroy() {
    // The pointers are compared before `_controller` is dereferenced, so a controller that is no
    // longer the current instance is not touched.
    if (GameplayController::Instance == _controller && _controller) _controller->Unsubscribe(this);
}

// Detects the change from not done to done. A line that stays done returns false, while one that
// is broken and finished again returns true again. An index outside the record returns false and
// changes nothing.
bool PlaySounds::BecameDone(bool row, int line) {
    auto& done = row ? _rowsDone : _columnsDone;
    if (line < 0 || line >= static_cast<int>(done.size())) return false;
    const bool now = LineFinished(row, line);
    const bool became = now && !done[static_cast<std::size_t>(line)];
    done[static_cast<std::size_t>(line)] = now;
    return became;
}

bool PlaySounds::BecameWrong(bool row, int line) {
    auto& wrong = row ? _rowsWrong : _columnsWrong;
    if (!_controller || !_controller->info || line < 0 || line >= static_cast<int>(wrong.size()))
        return false;
    const bool now = LineWrong(*_controller->info, row, line);
    const bool became = now && !wrong[static_cast<std::size_t>(line)];
    wrong[static_cast<std::size_t>(line)] = now;
    return became;
}

void PlaySounds::OnCellChanged(int i, int j, int to) {
    if (!_controller) return;
    // The single `|` is needed: `||` would skip the column when the row had just become done,
    // leaving the column's record stale. The same holds for the next line.
    const bool lineDone = BecameDone(true, i) | BecameDone(false, j);
    const bool wrong = BecameWrong(true, i) | BecameWrong(false, j);
    // A mark is the player's when a finger paints it, or on the joystick at the cursor; hints,
    // undo and restarts change cells too, and sound their own way.
    const auto* board = _controller->centerPanel;
    const bool byPlayer = _inStroke || (_controller->IsControlJoystick() && board &&
                                        static_cast<int>(board->cursor.x) == i &&
                                        static_cast<int>(board->cursor.y) == j);
    // This return comes after the records are updated, so a line finished by a hint or undo is
    // already noted and does not chime at the player's next mark.
    if (!byPlayer || _controller->IsEndCurrentLevel()) return;
    const long long frame = engine::Time::frameCount();
    if (frame != _markFrame) {
        _markFrame = frame;
        Play(to == 1 ? SoundIds::FILL : to == 2 ? SoundIds::CROSS : SoundIds::ERASE);
    }
    if (lineDone && frame != _lineFrame) {
        _lineFrame = frame;
        Play(SoundIds::LINE_DONE);
    }
    engine::Color error;
    // `error` is only an output slot; what matters is whether the call succeeds. When it returns
    // false the contradiction stays silent, and as the line is already recorded as wrong, it can
    // sound only after it has been right again.
    if (wrong && frame != _wrongFrame && CurrentClueErrorColor(error)) {
        _wrongFrame = frame;
        Play(SoundIds::CONTRADICTION);
    }
}

void PlaySounds::OnGameEnd() {
    const LevelInfo* level = _controller ? _controller->info : nullptr;
    const bool daily = level && DailyPuzzle::DayOf(level->name).has_value();
    Play(daily ? SoundIds::DAILY : SoundIds::WIN);
    // The clock records the solve as the game ends; a new best rings after the fanfare.
    if (!level) return;
    // The name is copied into the callback so that it needs neither the level nor the controller
    // when it runs. The solve is looked up then, not now.
    const std::string name = level->name;
    Invoke("NewBest", 1.3f, [name] {
        const auto solve = GameStatistics::Instance().LastSolve(name);
        if (solve && solve->newBest) Play(SoundIds::NEW_BEST);
    });
}
