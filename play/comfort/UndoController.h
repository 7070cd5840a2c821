// Undo and redo on the play screen: gathers the cell changes of each player action into one
// step, and keeps the puzzle's history in its own file so that it outlives the screen and
// the game.
#pragma once

#include <map>

#include <string>

#include "engine/core/Component.h"
#include "model/UndoHistory.h"

class GameplayController;
class LevelInfo;

class UndoController : public engine::Component {
public:
    // The live one on the play screen; null when none.
    static UndoController* Instance;

    // Follows the controller's events: every real change of a cell is recorded, a press on the
    // board holds the step open until it ends (then the step closes) or is cancelled (then its
    // changes are taken back), and a restart is one step of its own.

    // Records one real change of a cell while playing.
    void Record(int index, int from, int to);
    // Holds the step open (a finger on the board, a held mark button or key) or lets it close;
    // while nothing holds it, the gathered changes become one step at the end of the frame.
    void Hold(bool held);
    // Closes the step being gathered, if any, and writes the history, then (unless saveMarks is
    // false) the marks; nothing when there was no step.
    void Commit(bool saveMarks = true);
    // Closes the step being gathered into the history without writing anything: the next
    // Commit writes it with its own step.
    void Settle();
    // Adds `step`, made elsewhere (kept guesses), as one step of its own and writes the history,
    // then the marks.
    void PushStep(UndoStep step);
    // Takes back the changes gathered for the open step, which then holds nothing.
    void DiscardPending();

    // Whether there is something to undo / redo; never once the puzzle is solved.
    bool CanUndo();
    bool CanRedo();
    // Takes the last step back / makes the last undone step again: the board and the clues are
    // redrawn, the marks and the history saved. False when there was nothing to do.
    bool Undo();
    bool Redo();

    const UndoHistory& History() { return Loaded(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Subscribes to the live controller's events, once, as soon as there is one.
    void Follow();
    // The restart's clearing of every mark, as one step; `before` holds the marks it had.
    void RecordRestart(const std::string& before);

    // The history of the puzzle being played, read from its file on first use.
    UndoHistory& Loaded();
    LevelInfo* Level() const;
    // A finger on the board, a held mark button or key: the step being gathered stays open.
    bool StrokeOpen() const;
    bool Playable() const;
    // Writes the history (or removes it once the puzzle is solved); a failure is told once.
    void Write();
    // Tells the player once that the history could not be written, unless the marks could not
    // be saved either.
    void TellWriteFailure();
    // Writes the history and the marks in the order that a crash between them cannot break.
    void Persist(bool saveMarks);
    // Puts the marks of a taken back or redone step on the board.
    void Show();
    // Writes the puzzle's marks to the save file through the catalogue.
    void SaveMarks();
    // Auto-cross (the player's switch): the undecided cells of every line that `step` touched
    // and whose filled runs are exactly its clue become crosses, then of the lines those crosses
    // finish, and so on; all of it one step of its own.
    void CrossFinishedLines(const UndoStep& step);

    GameplayController* _followed = nullptr;
    UndoHistory _history;
    UndoStep _pending;
    // The clock of each restart step in this visit, by the step's place in the history: undoing
    // the restart gives the attempt its time back, redoing it clears it again.
    std::map<std::size_t, double> _restartClock;
    LevelInfo* _level = nullptr;
    bool _loaded = false;
    int _holds = 0;
    bool _toldWriteFailure = false;
    // Cause of the last failed history write, not yet told.
    std::string _writeFailure;
    bool _crossing = false;
    // A step was settled into the history that no write has carried yet.
    bool _unwritten = false;
};
