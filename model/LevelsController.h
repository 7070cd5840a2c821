// The level catalogue: owns every pack and puzzle for the run, the lamps and the grid filters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "model/CrossSize.h"
#include "model/CrossState.h"
#include "model/LevelInfo.h"
#include "model/PackInfo.h"
#include "model/PackSavedData.h"
#include "model/SaveJournal.h"
#include "model/UndoHistory.h"

class GuessLayer;

// Something about the player's progress that the player should hear of, not only the log.
struct StorageProblem {
    enum class Kind {
        CannotSave,           // a save failed: `reason` says why, `folder` where
        DamagedFileSetAside,  // the save file did not decode and was renamed to `keptAs`
        StatisticsSetAside,   // the statistics file did not read and was renamed to `keptAs`
        GeneratedSetAside,    // the list of made puzzles did not read and was renamed to `keptAs`
        StatisticsCannotOpen  // the statistics file cannot be opened (`reason`); it is left as it
                              // is and this run's statistics are not saved over it
    };
    Kind kind = Kind::CannotSave;
    std::string reason;
    std::string folder;
    std::string keptAs;
};

// A run-wide component: the first one created becomes Instance and survives scene changes; a later
// copy destroys its own object. Its built-in `packs` must be set before it wakes (in the scene
// build, or inside an engine::World::Batch), because waking loads the save file into them.
class LevelsController : public engine::Component {
public:
    static constexpr std::string_view FILENAME = "LevelsData.gd";
    static constexpr std::string_view SIZE_FILTER_KEY = "SIZE_FILTER_KEY";
    static constexpr std::string_view STATE_FILTER_KEY = "STATE_FILTER_KEY";
    static constexpr std::string_view COUNT_LAMPS_KEY = "CountLamps";

    // The live catalogue, or null before the first one wakes and after it is destroyed.
    static LevelsController* Instance() { return _instance; }

    // Built-in catalogue in display order. Packs live on the heap so views keep plain pointers.
    std::vector<std::unique_ptr<PackInfo>> packs;
    // The puzzle chosen for play; null until the first choice.
    LevelInfo* currentLevel = nullptr;

    int CountLamps() const { return _countLamps; }
    void SetCountLamps(int value) { _countLamps = value; }
    CrossSize FilterSize() const { return _filterSize; }
    void SetFilterSize(CrossSize value) { _filterSize = value; }
    CrossState FilterState() const { return _filterState; }
    void SetFilterState(CrossState value) { _filterState = value; }

    // Raised once per run and cause when progress cannot be saved, and when a damaged save file
    // was set aside. Static, so that it can be subscribed to before the catalogue wakes.
    static engine::Event<const StorageProblem&>& OnStorageProblem();

    // Start-up merge: filters, lamps, the save file into the built-in packs, marks normalised to
    // the solution's length, then Save. A file that cannot be decoded is renamed aside and the
    // catalogue starts as on a first start. Saved packs and puzzles the built-in catalogue does
    // not hold are kept as read and written back after the known ones, so that a content fix
    // brings them back. With no puzzle in the built-in catalogue nothing is read or written.
    void Load();
    // Writes every pack and puzzle to the save file, replacing it atomically, unless the bytes
    // are those on disk already, and returns once it is written. A failed write is logged and
    // reported through OnStorageProblem (once per cause); the next save tries again from
    // memory. Its cost grows with the catalogue: a change of one puzzle saves with SaveLevel.
    void Save();
    // Saves a change of one puzzle (its marks, its open flag) at a cost that does not grow with
    // the catalogue: the puzzle's state is appended to the journal beside the save file (see
    // SaveJournal), which a writer thread folds into the save file a moment later. A puzzle
    // whose state is saved already writes nothing. Errors as Save's.
    void SaveLevel(const LevelInfo& level);
    // True while the player's marks do not reach the save file: the last write failed, or the
    // file that could not be read stays untouched for this run.
    bool SaveFailing() const { return _saveBlocked || _lastSaveFailed; }
    // False when the built-in catalogue held no puzzle at load: the game has nothing to show.
    bool HasContent() const { return _hasContent; }

    // The changes gathered on `level` that are not yet in its undo history. Every save first
    // calls `settle`, which may close them into the history (and save through this catalogue);
    // what is still open after it (a stroke in progress) is left out of the saved marks unless
    // it solves the puzzle, so that the marks on disk never run ahead of the history. Null for
    // none; the pointer must stay valid until it is cleared.
    // Guesses on `level`'s board (or none): the save file is given its marks without them.
    void SetGuesses(const LevelInfo* level, const GuessLayer* guesses) {
        _guessLevel = level;
        _guesses = guesses;
    }
    void SetMarksInFlight(const LevelInfo* level, const UndoStep* pending,
                          std::function<void()> settle = {});

    // First pack named packName, or null.
    PackInfo* GetPackInfo(std::string_view packName) const;
    // First puzzle named name, over all packs in order, or null. Looked up in an index of
    // names, rebuilt when the number of packs or puzzles changed since it was built.
    LevelInfo* GetLevelInfo(std::string_view name) const;
    // The pack that holds `level`, or null.
    PackInfo* PackOf(const LevelInfo& level) const;
    // Appends a new empty pack (even when the name exists) and returns it.
    PackInfo* CreateNewPack(std::string name, bool isOpen);
    // Appends a puzzle to the named pack and returns the stored record; throws
    // std::invalid_argument when no pack has that name.
    LevelInfo& AddedLevelToPack(std::string_view packName, LevelInfo levelInfo);
    // Puts `level` at the top of `pack` after the load (a new day's puzzle while the game runs),
    // taking over the open flag and marks the save file kept under its name, then saves.
    LevelInfo& AddLevelAtTop(PackInfo& pack, LevelInfo level);
    // As AddLevelAtTop, at position `index` of the pack (its end when past it).
    LevelInfo& AddLevelAt(PackInfo& pack, std::size_t index, LevelInfo level);
    // Clears the marks of every puzzle, then saves; open flags, lamps and filters stay.
    void ResetAllLevels();
    // Opens the pack and all its puzzles, then saves; throws std::invalid_argument when absent.
    void UnlockPack(std::string_view name);
    // Opens the puzzle, then saves; throws std::invalid_argument when info is null.
    void UnlockLevel(LevelInfo* info);
    // Adds value (may be negative) to the lamps and stores the new count.
    void IncCountHelps(int value);
    // The puzzle a player goes on to after `after`: the next open, unsolved puzzle in the level
    // grid's order (packs, then their puzzles) that the current filters show, wrapping round to
    // the start; null when there is none.
    LevelInfo* NextToPlay(const LevelInfo* after) const;
    // Reads both filter preferences; unknown text leaves a filter as it is.
    void InitFilters();
    // Sets the filter and stores its member name.
    void ChangeFilterSize(CrossSize value);
    void ChangeFilterState(CrossState value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Saves when the game goes to the background or quits; errors are logged, not thrown.
    void SaveOnTheWayOut();
    // Renames an undecodable save file aside and reports it; blocks saving if the rename fails.
    void KeepDamagedFile(const std::string& why);
    // Merges one saved pack into the built-in packs, keeping what they do not hold.
    void MergeSavedPack(const PackSavedData& savedPack);
    // The records Save writes: known packs with their kept puzzles, then the kept packs.
    std::vector<PackSavedData> SavedData();
    // `progress` (the marks of `level` about to be saved) becomes the saved marks that did not
    // fit the puzzle's size while the player has not marked it; once they have, those go.
    void KeepMarksThatDoNotFit(const LevelInfo& level, std::string& progress);
    // Drops kept puzzles that the catalogue holds now (added after the load).
    void ForgetKeptEntriesNowKnown();
    // Logs and raises a save problem once per cause.
    void ReportCannotSave(const std::string& reason);
    // Without a writer: the save file holds everything now, the journal nothing.
    void EmptyJournal();
    // After a fold on the writer: the outcome, reported as Save's.
    void FinishFold(const std::string& error);
    // Reports what the writer thread could not write.
    void PollWriter();
    // Lets changes gathered outside a stroke reach the undo history (see SetMarksInFlight).
    void SettleInFlight();
    // The marks of `level` as a save writes them: without a stroke in flight, with saved marks
    // that do not fit kept.
    std::string SavedProgressOf(const LevelInfo& level);
    // Opens the journal and starts the writer after the load; without one, saves go whole.
    void StartJournal();
    // Applies journal records to the catalogue itself (a first start whose save never landed).
    void ApplyToCatalogue(const std::vector<JournalEntry>& entries);
    // Keeps the name index in step with `packs`.
    void EnsureIndex() const;

    static LevelsController* _instance;

    int _countLamps = 0;
    CrossSize _filterSize = CrossSize::ALL;
    CrossState _filterState = CrossState::ALL;
    // Set when a damaged save file could not be moved aside: saving would overwrite it.
    bool _saveBlocked = false;
    bool _lastSaveFailed = false;
    bool _hasContent = true;
    // Saved puzzles of a known pack that no pack holds, written after the pack's own puzzles.
    std::unordered_map<const PackInfo*, std::vector<LevelSavedData>> _keptLevels;
    // Saved marks whose length does not fit their puzzle's size (its content changed).
    std::unordered_map<const LevelInfo*, std::string> _keptMarks;
    // Saved packs that the catalogue does not hold, with their unknown puzzles only.
    std::vector<PackSavedData> _keptPacks;
    // Number of puzzles in the catalogue when the kept entries were last checked against it.
    std::size_t _checkedLevelCount = 0;
    // The bytes on disk as last read or written, and the file's stamp then; a save of the same
    // bytes to the same untouched file writes nothing.
    std::optional<std::string> _onDisk;
    std::optional<std::string> _onDiskStamp;
    // The journal of changed puzzles and its writer; null until the load and when it cannot be
    // opened (then every save writes the whole file).
    std::unique_ptr<SaveJournal> _journal;
    // Checksum of each puzzle's state as last appended to the journal.
    std::unordered_map<const LevelInfo*, std::uint64_t> _savedState;
    // Name -> first puzzle of that name and its pack, for the numbers of packs and puzzles
    // counted when it was built.
    mutable std::unordered_map<std::string, std::pair<LevelInfo*, PackInfo*>> _index;
    mutable std::unordered_map<const LevelInfo*, PackInfo*> _packOf;
    mutable std::size_t _indexedLevels = static_cast<std::size_t>(-1);
    mutable std::size_t _indexedPacks = 0;
    // The stroke in flight (see SetMarksInFlight).
    const LevelInfo* _inFlightLevel = nullptr;
    const LevelInfo* _guessLevel = nullptr;
    const GuessLayer* _guesses = nullptr;
    const UndoStep* _inFlight = nullptr;
    std::function<void()> _settleInFlight;
    bool _settling = false;
    // Causes of failed saves already reported in this run.
    std::vector<std::string> _reportedCauses;
};
