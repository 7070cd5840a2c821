// A puzzle's undo history as plain data: steps of cell changes, a position between them, and
// the text form kept in the data folder.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One cell's change: index into the progress string and the codes before and after ('0', '1'
// or '2').
struct CellChange {
    int index = 0;
    char from = '0';
    char to = '0';
    bool operator==(const CellChange&) const = default;
};

// Every change of one player action (a tap, a drag, a stroke, a hint, a restart, an auto-cross).
using UndoStep = std::vector<CellChange>;

class UndoHistory {
public:
    // Bounds that keep one puzzle's history small on disk: the oldest steps go first.
    static constexpr std::size_t MAX_STEPS = 1000;
    static constexpr std::size_t MAX_CHANGES = 200000;

    // Adds a step after the current position, dropping whatever could be redone. An empty step
    // is ignored.
    void Push(UndoStep step);
    bool CanUndo() const { return _position > 0; }
    bool CanRedo() const { return _position < _steps.size(); }
    // The step to take back (its changes reverted, last first) and moves the position back;
    // null when there is nothing to undo.
    const UndoStep* Undo();
    // The step to make again and moves the position forward; null when nothing is undone.
    const UndoStep* Redo();
    void Clear();

    std::size_t size() const { return _steps.size(); }
    std::size_t position() const { return _position; }
    std::size_t changeCount() const { return _changes; }

    // Writes the changes of `step` into `progress` / takes them back; changes whose index lies
    // outside the string are skipped.
    static void Apply(const UndoStep& step, std::string& progress);
    static void Revert(const UndoStep& step, std::string& progress);

    // Makes the history fit a puzzle whose marks are `current`, when the history was written
    // for marks `saved` at its position: the position moves back to the step whose state is
    // `current` (later steps become redoable), or forward over redoable steps to it, or, when
    // no state of the history matches, the history is cleared. Returns whether it was kept.
    bool Reconcile(const std::string& saved, const std::string& current);

    // The text form: a JSON object with the puzzle's name, its marks at the position, the
    // position and the steps.
    std::string Encode(std::string_view name, std::string_view progress) const;
    struct Decoded;
    // Decode's error for a well-formed history of a board of another size.
    static constexpr std::string_view OTHER_SIZE = "marks of another size";
    // Reads the text form; nothing and `error` set when it is not a well-formed history (bounds
    // on every count; changes must be cell codes at indices inside `cells`).
    static std::optional<Decoded> Decode(std::string_view text, std::size_t cells,
                                         std::string& error);

private:
    void Trim();

    std::deque<UndoStep> _steps;
    std::size_t _position = 0;
    std::size_t _changes = 0;
};

struct UndoHistory::Decoded {
    std::string name;
    std::string progress;
    UndoHistory history;
};
