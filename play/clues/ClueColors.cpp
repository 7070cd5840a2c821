// Satisfied-clue colouring shared by the row and column panels.
#include "play/clues/ClueColors.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/LevelsController.h"
#include "model/LineCheck.h"
#include "model/PlayOptions.h"
#include "play/clues/CellWithNumber.h"

namespace {
// The colouring keeps at least this many colours per line; longer lines grow the buffer.
constexpr std::size_t MIN_COLOURS = 20;
// Both sources are plain function pointers, null until registered. Without g_source the refreshes
// leave the labels untouched; without g_errorSource only the contradiction marking is skipped.
ClueColorSource g_source = nullptr;
ClueErrorColorSource g_errorSource = nullptr;

const LevelInfo* Current() {
    auto* catalogue = LevelsController::Instance();
    return catalogue ? catalogue->currentLevel : nullptr;
}

// The solution's and the player's cells of one line, missing characters read as '0'.
void LineCells(const LevelInfo& level, bool row, int line, std::string& result,
               std::string& progress) {
    // A row has as many cells as the board is wide, a column as many as it is high.
    const int n = row ? level.w : level.h;
    result.assign(static_cast<std::size_t>(n), '0');
    progress.assign(static_cast<std::size_t>(n), '0');
    for (int t = 0; t < n; ++t) {
        // Cells are stored row after row: at width 5, cell 3 of row 2 and cell 2 of column 3 are
        // both index 13.
        const std::size_t k = row ? static_cast<std::size_t>(line) * level.w + t
                                  : static_cast<std::size_t>(t) * level.w + line;
        if (k < level.result.size()) result[static_cast<std::size_t>(t)] = level.result[k];
        if (k < level.progress.size()) progress[static_cast<std::size_t>(t)] = level.progress[k];
    }
}

// Paints every label of the line in the error colour when its marks contradict its clue.
void MarkLine(const std::vector<CellWithNumber*>& labels, const std::vector<int>& clue,
              const std::string& progress, engine::Color error) {
    // A line that fits keeps the colours it has; nothing here restores them, so the done and
    // not-done colouring has to come first.
    if (LineFits(clue, progress)) return;
    for (CellWithNumber* label : labels) label->SetColorText(error);
}
}  // namespace

void SetClueErrorColorSource(ClueErrorColorSource source) {
    g_errorSource = source;
}

bool CurrentClueErrorColor(engine::Color& error) {
    // The source is asked only when it is registered and the Contradictions option is on.
    return g_errorSource && PlayOptions::Get(PlayOptions::Option::Contradictions) &&
           g_errorSource(error);
}

void MarkContradictions(const std::vector<std::vector<CellWithNumber*>>& labels, bool row) {
    engine::Color error, done, notDone;
    const LevelInfo* level = Current();
    // Without a theme the labels keep their colours, as the plain colouring leaves them.
    if (!level || level->w <= 0 || level->h <= 0 || !CurrentClueColors(done, notDone) ||
        !CurrentClueErrorColor(error))
        return;
    thread_local std::string result, progress;
    // The shorter of the two counts bounds the loop, so labels built for another board size cannot
    // index outside the level.
    const int lines = std::min(static_cast<int>(labels.size()), row ? level->h : level->w);
    for (int l = 0; l < lines; ++l) {
        LineCells(*level, row, l, result, progress);
        // The extracted line is read as a puzzle one row high, so columns go through the same row
        // reader and clue[0] is the whole clue.
        const ClueLines clue = RowStateLines(result, static_cast<int>(result.size()), 1, false);
        MarkLine(labels[static_cast<std::size_t>(l)], clue[0], progress, error);
    }
}

// Judges the marks alone and needs no colour source; an out-of-range line counts as unfinished.
bool LineFinished(bool row, int line) {
    const LevelInfo* level = Current();
    if (!level || level->w <= 0 || level->h <= 0 || line < 0 || line >= (row ? level->h : level->w))
        return false;
    thread_local std::string result, progress;
    LineCells(*level, row, line, result, progress);
    const ClueLines clue = RowStateLines(result, static_cast<int>(result.size()), 1, false);
    return RunsMatchClue(clue[0], progress);
}

// Matches runs from the front until the first mismatch, then from the back. Clue 3 1 2 with runs 3
// 2: the front pass accepts 3 and stops at 1 against 2, the back pass accepts 2 and stops at 1, so
// only the 1 stays not done. The state is consumed on the way, so callers pass one they no longer
// need.
void ColorClueLine(const std::vector<int>& clue, std::vector<int>& state,
                   std::vector<engine::Color>& colours, engine::Color done, engine::Color notDone) {
    // The buffer is reused between lines, so every entry is reset, not just the clue's own.
    colours.assign(std::max(MIN_COLOURS, clue.size()), notDone);
    const std::size_t nc = clue.size();
    const std::size_t np = state.size();
    for (std::size_t t = 0; t < nc; ++t) {
        if (t >= np) break;
        // A zero clue needs no run to match, but it still needs a state entry at its position; an
        // empty state leaves it not done.
        if (clue[t] == 0) {
            colours[t] = done;
        } else if (state[t] != 0 && state[t] == clue[t]) {
            colours[t] = done;
            // A run used here cannot satisfy a second clue number from the other end.
            state[t] = 0;
        } else {
            break;
        }
    }
    for (std::size_t s = 0; s < nc; ++s) {
        // Also keeps np - 1 - s from wrapping around, as both are unsigned.
        if (s >= np) break;
        const int a = clue[nc - 1 - s];
        // Aligned on the last entries, so the two lists may differ in length. With clue 2 2 and
        // the single run 2, the front pass has already zeroed that run, and the second 2 stays not
        // done.
        const int b = state[np - 1 - s];
        if (a == 0) {
            colours[nc - 1 - s] = done;
        } else if (b != 0 && b == a) {
            colours[nc - 1 - s] = done;
        } else {
            break;
        }
    }
}

void ColorClueLabels(const std::vector<std::vector<CellWithNumber*>>& labels,
                     const ClueLines& clues, ClueLines& states, engine::Color done,
                     engine::Color notDone) {
    // One buffer for every line of a refresh: this runs after every board change.
    thread_local std::vector<engine::Color> colours;
    // The three lists are walked in step, so the shortest one decides; labels of further lines
    // keep their colours.
    const std::size_t lines = std::min({labels.size(), clues.size(), states.size()});
    for (std::size_t l = 0; l < lines; ++l) {
        ColorClueLine(clues[l], states[l], colours, done, notDone);
        const auto& line = labels[l];
        const std::size_t n = std::min(line.size(), colours.size());
        for (std::size_t t = 0; t < n; ++t) line[t]->SetColorText(colours[t]);
    }
}

void SetClueColorSource(ClueColorSource source) {
    g_source = source;
}

bool CurrentClueColors(engine::Color& done, engine::Color& notDone) {
    // When this is false the two colours must not be used, and callers return before touching a
    // label.
    return g_source && g_source(done, notDone);
}

void RefreshClueLabels(const std::vector<std::vector<CellWithNumber*>>& labels,
                       const PointsForState& pointsForState) {
    engine::Color done, notDone;
    if (!CurrentClueColors(done, notDone)) return;
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* level = catalogue ? catalogue->currentLevel : nullptr;
    if (!level) return;
    // The clues are worked out from the solution and the states from the player's marks, both
    // afresh on each call, so the colouring may consume the states.
    const ClueLines clues = pointsForState(level->result, level->w, level->h, false);
    ClueLines states = pointsForState(level->progress, level->w, level->h, true);
    ColorClueLabels(labels, clues, states, done, notDone);
}

// Recolours one line with the same matching as the full refresh, without reading the rest of the
// board. Unlike RefreshClueLabels, it also applies the contradiction colour itself.
void RefreshClueLabelLine(const std::vector<std::vector<CellWithNumber*>>& labels, bool row,
                          int line) {
    engine::Color done, notDone;
    if (!CurrentClueColors(done, notDone)) return;
    auto* catalogue = LevelsController::Instance();
    const LevelInfo* level = catalogue ? catalogue->currentLevel : nullptr;
    if (!level || level->w <= 0 || level->h <= 0 || line < 0) return;
    // The line is checked against the labels and the level separately, since either may be the
    // shorter.
    if (static_cast<std::size_t>(line) >= labels.size() || line >= (row ? level->h : level->w))
        return;
    // The line's cells as a one-line puzzle; missing characters read as '0', as the whole-board
    // reading pads them.
    const int n = row ? level->w : level->h;
    thread_local std::string result, progress;
    LineCells(*level, row, line, result, progress);
    const ClueLines clue = RowStateLines(result, n, 1, false);
    ClueLines state = RowStateLines(progress, n, 1, true);
    thread_local std::vector<engine::Color> colours;
    ColorClueLine(clue[0], state[0], colours, done, notDone);
    const auto& labelsOfLine = labels[static_cast<std::size_t>(line)];
    const std::size_t count = std::min(labelsOfLine.size(), colours.size());
    for (std::size_t t = 0; t < count; ++t) labelsOfLine[t]->SetColorText(colours[t]);
    engine::Color error;
    // Comes after the loop above, which would otherwise paint over the error colour. It reads the
    // marks from progress, which the matching leaves intact, and not from the consumed state.
    if (CurrentClueErrorColor(error)) MarkLine(labelsOfLine, clue[0], progress, error);
}
