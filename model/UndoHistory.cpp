// Undo steps, their bounds and their text form.
#include "model/UndoHistory.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "engine/platform/BoundedJson.h"

namespace {

// Keeps undo steps in a deque with a position between them: steps before it can be taken back,
// steps from it on can be made again. Push cuts off the redoable tail, appends and trims the
// oldest steps; Undo and Redo only move the position and hand out a step, leaving the caller to
// run Revert or Apply on the marks. Encode and Decode carry the same state through JSON, and
// Reconcile fits a history to the marks the puzzle really has. The running change total must
// follow each step added or dropped, because trimming relies on it.
bool IsCode(char c) {
    return c == '0' || c == '1' || c == '2';
}

// One change as one number: index * 9 + from * 3 + to.
long long Pack(const CellChange& c) {
    // Index 12 going from '0' to '2' packs to 108 + 0 + 2 = 110. The index is widened before the
    // multiplication so that a large one cannot overflow int.
    return static_cast<long long>(c.index) * 9 + (c.from - '0') * 3 + (c.to - '0');
}

}  // namespace

void UndoHistory::Push(UndoStep step) {
    if (step.empty()) return;
    // With five steps and the position at 3, the last two go. Each size is subtracted before its
    // step is popped, while it can still be read.
    while (_steps.size() > _position) {
        _changes -= _steps.back().size();
        _steps.pop_back();
    }
    _changes += step.size();
    _steps.push_back(std::move(step));
    _position = _steps.size();
    Trim();
}

void UndoHistory::Trim() {
    // Keep at least the newest step, however large.
    while (_steps.size() > 1 && (_steps.size() > MAX_STEPS || _changes > MAX_CHANGES)) {
        _changes -= _steps.front().size();
        _steps.pop_front();
        // Steps move down by one when the front goes, so the position follows to stay between the
        // same two steps.
        if (_position > 0) --_position;
    }
}

const UndoStep* UndoHistory::Undo() {
    if (!CanUndo()) return nullptr;
    // At position 3 this returns _steps[2] and leaves the position at 2, where Redo would return
    // that same step. The pointer leads into the deque, so it must not be used once Push or Clear
    // has dropped the step.
    return &_steps[--_position];
}

const UndoStep* UndoHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &_steps[_position++];
}

void UndoHistory::Clear() {
    _steps.clear();
    _position = 0;
    _changes = 0;
}

void UndoHistory::Apply(const UndoStep& step, std::string& progress) {
    for (const CellChange& c : step)
        if (c.index >= 0 && static_cast<std::size_t>(c.index) < progress.size())
            progress[static_cast<std::size_t>(c.index)] = c.to;
}

// The order matters when a step touches one cell twice: for '0' to '1' and then '1' to '2', going
// backwards restores '0', while going forwards would leave '1'.
void UndoHistory::Revert(const UndoStep& step, std::string& progress) {
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        if (it->index >= 0 && static_cast<std::size_t>(it->index) < progress.size())
            progress[static_cast<std::size_t>(it->index)] = it->from;
}

bool UndoHistory::Reconcile(const std::string& saved, const std::string& current) {
    if (saved == current) return true;
    // The marks may lag the history: its last steps were written but the marks that follow
    // them were not (a crash in between). After an undo or a redo they may also be ahead of or
    // behind its position by the steps it moved over.
    if (saved.size() == current.size()) {
        std::string state = saved;
        // The nearest matching state wins. From position 3, a match after taking back two steps is
        // found at k = 2 and sets the position to 1.
        for (std::size_t k = _position; k > 0; --k) {
            Revert(_steps[k - 1], state);
            if (state == current) {
                _position = k - 1;
                return true;
            }
        }
        // The backward walk has altered the scratch copy, so the forward walk starts again from
        // the saved marks.
        state = saved;
        for (std::size_t k = _position; k < _steps.size(); ++k) {
            Apply(_steps[k], state);
            if (state == current) {
                _position = k + 1;
                return true;
            }
        }
    }
    Clear();
    return false;
}

std::string UndoHistory::Encode(std::string_view name, std::string_view progress) const {
    nlohmann::json steps = nlohmann::json::array();
    for (const UndoStep& step : _steps) {
        nlohmann::json s = nlohmann::json::array();
        for (const CellChange& c : step) s.push_back(Pack(c));
        steps.push_back(std::move(s));
    }
    nlohmann::json root = {{"version", 1},
                           {"name", std::string(name)},
                           {"progress", std::string(progress)},
                           {"position", _position},
                           {"steps", std::move(steps)}};
    return root.dump();
}

std::optional<UndoHistory::Decoded> UndoHistory::Decode(std::string_view text, std::size_t cells,
                                                        std::string& error) {
    // Bounded as the history itself is: a hostile file never builds a large or deep tree.
    engine::JsonLimits limits;
    limits.maxBytes = text.size();
    limits.maxDepth = 3;  // the object, its steps, one step's changes
    // One value per change and per step, with 32 spare for the root object and its fields.
    limits.maxValues = MAX_CHANGES + MAX_STEPS + 32;
    // The marks take one character per cell, so the bound grows with the board; small boards still
    // leave 4096 bytes for the name.
    limits.maxStringBytes = std::max<std::size_t>(cells, 4096);
    limits.maxTreeBytes = (MAX_CHANGES + MAX_STEPS) * 64 + (std::size_t{1} << 20);
    std::string why;
    std::optional<nlohmann::json> parsed = engine::ParseBoundedJson(text, limits, why);
    if (!parsed || !parsed->is_object()) {
        error = parsed ? "not a JSON object" : "not a JSON object (" + why + ")";
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    auto field = [&](const char* key) -> const nlohmann::json* {
        auto it = root.find(key);
        return it == root.end() ? nullptr : &*it;
    };
    const auto* version = field("version");
    const auto* name = field("name");
    const auto* progress = field("progress");
    const auto* position = field("position");
    const auto* steps = field("steps");
    if (!version || !version->is_number_integer() || version->get<long long>() != 1) {
        error = "unknown version";
        return std::nullopt;
    }
    if (!name || !name->is_string() || !progress || !progress->is_string() || !position ||
        !position->is_number_unsigned() || !steps || !steps->is_array()) {
        error = "missing or mistyped field";
        return std::nullopt;
    }
    Decoded out;
    out.name = name->get<std::string>();
    out.progress = progress->get<std::string>();
    // UndoStore::Load compares the error with this exact text to leave the file in place instead
    // of setting it aside as damaged.
    if (out.progress.size() != cells) {
        error = std::string(OTHER_SIZE);
        return std::nullopt;
    }
    for (char c : out.progress)
        if (!IsCode(c)) {
            error = "marks hold a character that is not a cell code";
            return std::nullopt;
        }
    if (steps->size() > MAX_STEPS) {
        error = "more than " + std::to_string(MAX_STEPS) + " steps";
        return std::nullopt;
    }
    std::size_t changes = 0;
    // Codes add 0 to 8 to index * 9, so every value from 0 to limit - 1 unpacks to a cell on the
    // board and two valid codes. For 100 cells the largest is 899: index 99, '2' to '2'.
    const long long limit = static_cast<long long>(cells) * 9;
    for (const auto& s : *steps) {
        if (!s.is_array() || s.empty()) {
            error = "a step that is not a list of changes";
            return std::nullopt;
        }
        // Counted before the step is built, so the reserve below stays within MAX_CHANGES.
        changes += s.size();
        if (changes > MAX_CHANGES) {
            error = "more than " + std::to_string(MAX_CHANGES) + " changes";
            return std::nullopt;
        }
        UndoStep step;
        step.reserve(s.size());
        for (const auto& v : s) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() >= limit) {
                error = "a change outside the board";
                return std::nullopt;
            }
            const long long packed = v.get<long long>();
            const int from = static_cast<int>(packed % 9 / 3), to = static_cast<int>(packed % 3);
            step.push_back({static_cast<int>(packed / 9), static_cast<char>('0' + from),
                            static_cast<char>('0' + to)});
        }
        // Added directly, not through Push: the counts are already within bounds, and the position
        // comes from the text instead of ending up after the last step.
        out.history._changes += step.size();
        out.history._steps.push_back(std::move(step));
    }
    const auto pos = position->get<unsigned long long>();
    // A position equal to the number of steps is valid and means that nothing can be redone.
    if (pos > out.history._steps.size()) {
        error = "position past the last step";
        return std::nullopt;
    }
    out.history._position = static_cast<std::size_t>(pos);
    return out;
}
