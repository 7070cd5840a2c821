// The level catalogue: start-up merge of the save file, saving, lookups, unlocks and preferences.
#include "model/LevelsController.h"

#include "model/GuessLayer.h"

#include "model/DailyPuzzle.h"
#include "model/GeneratedPuzzles.h"

#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/nrbf/Reader.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "framework/debug/Log.h"
#include "model/ServiceSaveData.h"

using org::velmora::framework::debug::Log;

// Null until an Awake claims it, and null again once that same object is destroyed.
LevelsController* LevelsController::_instance = nullptr;

void LevelsController::Awake() {
    // A second controller destroys its own game object and returns before it subscribes or loads,
    // so the first one keeps its handlers and the progress it holds in memory.
    if (_instance && _instance != this) {
        engine::World::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // A phone may kill a backgrounded game without warning: save on the way out too.
    engine::AppLifecycle::OnWillEnterBackground().Add(this, [this] { SaveOnTheWayOut(); });
    engine::AppLifecycle::OnQuitting().Add(this, [this] { SaveOnTheWayOut(); });
    Load();
}

void LevelsController::OnDestroy() {
    if (_instance != this) return;
    engine::AppLifecycle::OnWillEnterBackground().Remove(this);
    engine::AppLifecycle::OnQuitting().Remove(this);
    if (_journal) {
        // The end of the run: everything goes into the save file, and the journal goes.
        try {
            if (SaveJournal::Threaded()) {
                _journal->Close(SavedData());
            } else {
                Save();
                if (!_lastSaveFailed) _journal->Close({});
            }
        } catch (const std::exception& e) {
            Log::E("LevelsController.Save", e.what());
        }
        _journal.reset();
    }
    _instance = nullptr;
}

void LevelsController::SaveOnTheWayOut() {
    // Raised from the platform's event handling, where an error has nobody to go to but the log.
    try {
        // Save handles a failed write itself; the catch below is for whatever else is thrown, such
        // as an error while encoding.
        Save();
    } catch (const std::exception& e) {
        Log::E("LevelsController.Save", e.what());
    }
}

engine::Event<const StorageProblem&>& LevelsController::OnStorageProblem() {
    static engine::Event<const StorageProblem&> event;
    return event;
}

namespace {

// Serves both as the test for an empty catalogue and as a cheap sign that puzzles were added since
// the last look.
std::size_t CountLevels(const std::vector<std::unique_ptr<PackInfo>>& packs) {
    std::size_t n = 0;
    for (const auto& pack : packs) n += pack->levels.size();
    return n;
}

}  // namespace

void LevelsController::Load() {
    InitFilters();
    _countLamps = engine::Preferences::GetInt(COUNT_LAMPS_KEY, 0);

    const std::string filename(FILENAME);
    if (CountLevels(packs) == 0) {
        // Nothing to merge the progress into: a missing or broken content folder. Saving now
        // would write an empty list over the player's progress.
        _hasContent = false;
        Log::E("LevelsController.Load",
               "the content folder " + engine::Storage::ContentFolder().string() +
                   " holds no puzzle (Levels/PacksLevels.plist missing, empty or unreadable); " +
                   filename + " is left as it is");
        return;
    }

    std::optional<std::vector<PackSavedData>> saved;
    try {
        std::optional<std::string> bytes = ServiceSaveData::ReadFile(filename);
        if (bytes) {
            saved = ServiceSaveData::DecodePacks(*bytes);
            _onDisk = std::move(bytes);
            _onDiskStamp = ServiceSaveData::FileStamp(ServiceSaveData::GetPath(filename));
        }
    } catch (const engine::nrbf::DecodeError& e) {
        KeepDamagedFile(e.what());
    } catch (const SaveDataTypeError& e) {
        KeepDamagedFile(e.what());
    } catch (const engine::IoError& e) {
        // A file that cannot be read at all (no permission, a failing disk, a folder in its
        // place) is not known to be damaged: it stays as it is, and this run starts as on a
        // first start without saving over it.
        _saveBlocked = true;
        Log::E("LevelsController.Load",
               filename + " cannot be read (" + e.what() +
                   "); starting from the built-in catalogue, this run's progress will not be saved "
                   "so that the file stays as it is");
        ReportCannotSave(filename + " cannot be read: " + engine::IoErrorCause(e.what()));
    }

    // Changes the journal holds that did not reach the save file (the game was killed).
    std::vector<JournalEntry> replayed;
    if (!_saveBlocked) {
        std::string problem;
        replayed = SaveJournal::ReadAll(&problem);
        if (!problem.empty())
            Log::E("LevelsController.Load", "journal: " + problem + "what was read before stays");
        if (!replayed.empty()) {
            Log::D("LevelsController.Load",
                   "replaying " + std::to_string(replayed.size()) + " saved changes");
            if (saved) SaveJournal::Apply(*saved, replayed);
        }
    }

    if (saved) {
        for (const PackSavedData& savedPack : *saved) MergeSavedPack(savedPack);
    } else {
        for (const auto& pack : packs)
            if (pack->isOpen)
                for (const auto& level : pack->levels) level->isOpen = true;
        ApplyToCatalogue(replayed);
    }

    for (const auto& pack : packs)
        for (const auto& level : pack->levels)
            if (level->progress.size() != level->result.size())
                level->progress.assign(level->result.size(), '0');
    _checkedLevelCount = CountLevels(packs);

    StartJournal();
}

void LevelsController::ApplyToCatalogue(const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& e : entries) {
        if (LevelInfo* level = GetLevelInfo(e.level.name)) {
            level->isOpen = e.level.isOpen;
            level->progress = e.level.progress;
        }
    }
}

void LevelsController::StartJournal() {
    if (!_hasContent || _saveBlocked) return;
    try {
        std::optional<std::string> onDisk;
        if (SaveJournal::Threaded()) onDisk = std::move(_onDisk);
        _journal = std::make_unique<SaveJournal>(
            SaveJournal::Threaded() ? SavedData() : std::vector<PackSavedData>{},
            std::move(onDisk));
    } catch (const engine::IoError& e) {
        Log::E("LevelsController.Load",
               std::string("no journal (") + e.what() + "); every save writes the whole file");
        _journal.reset();
    }
    // The file matches the catalogue once the load is done: the writer writes it now if the
    // load changed it; without a writer, so does Save.
    if (_journal && SaveJournal::Threaded())
        FinishFold(_journal->Flush());
    else
        Save();
}

void LevelsController::FinishFold(const std::string& error) {
    if (error.empty()) {
        _lastSaveFailed = false;
        return;
    }
    Log::E("LevelsController.Save", "not saved: " + error);
    _lastSaveFailed = true;
    ReportCannotSave(engine::IoErrorCause(error));
}

void LevelsController::MergeSavedPack(const PackSavedData& savedPack) {
    const std::string filename(FILENAME);
    // A pack the catalogue no longer holds keeps its record; its puzzles are still looked up by
    // name, as they may have moved to another pack.
    PackInfo* pack = GetPackInfo(savedPack.name);
    if (pack) pack->isOpen = savedPack.isOpen;
    std::vector<LevelSavedData> unknown;
    for (const LevelSavedData& savedLevel : savedPack.levels) {
        LevelInfo* level = GetLevelInfo(savedLevel.name);
        if (!level && pack && pack->name == DailyPuzzle::PACK_NAME &&
            DailyPuzzle::DayOf(savedLevel.name)) {
            // An earlier day's puzzle: only today's is in the catalogue, the rest stay as saved.
            unknown.push_back(savedLevel);
            continue;
        }
        if (!level && pack && pack->name == GeneratedPuzzles::PACK_NAME &&
            GeneratedPuzzles::ListIsAuthoritative())
            continue;  // dropped from the list of made puzzles: its marks go with it
        if (!level) {
            Log::E("LevelsController.Load",
                   "saved puzzle \"" + savedLevel.name + "\" of pack \"" + savedPack.name +
                       "\" is not in the catalogue; kept in " + filename + " as it was read");
            unknown.push_back(savedLevel);
            continue;
        }
        level->isOpen = (pack && pack->isOpen) ? true : savedLevel.isOpen;
        if (!savedLevel.progress.empty() && savedLevel.progress.size() != level->result.size()) {
            // The puzzle's size changed in the content folder: play starts afresh, and the
            // saved marks stay in the file until the player marks the new board, so that a
            // content fix brings them back.
            Log::D("LevelsController.Load",
                   "saved marks of puzzle \"" + savedLevel.name + "\" have " +
                       std::to_string(savedLevel.progress.size()) + " cells, the puzzle has " +
                       std::to_string(level->result.size()) + "; kept in " + filename +
                       " as they were read");
            _keptMarks[level] = savedLevel.progress;
            level->progress.assign(level->result.size(), '0');
            continue;
        }
        level->progress = savedLevel.progress;
    }
    if (pack) {
        if (!unknown.empty()) {
            auto& kept = _keptLevels[pack];
            kept.insert(kept.end(), std::make_move_iterator(unknown.begin()),
                        std::make_move_iterator(unknown.end()));
        }
        return;
    }
    Log::E("LevelsController.Load", "saved pack \"" + savedPack.name +
                                        "\" is not in the catalogue; kept in " + filename +
                                        " as it was read");
    _keptPacks.push_back({savedPack.name, savedPack.isOpen, std::move(unknown)});
}

LevelInfo& LevelsController::AddLevelAtTop(PackInfo& pack, LevelInfo level) {
    return AddLevelAt(pack, 0, std::move(level));
}

LevelInfo& LevelsController::AddLevelAt(PackInfo& pack, std::size_t index, LevelInfo level) {
    auto& kept = _keptLevels[&pack];
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->name != level.name) continue;
        level.isOpen = pack.isOpen ? true : it->isOpen;
        level.progress = it->progress;
        kept.erase(it);
        break;
    }
    if (level.progress.size() != level.result.size())
        level.progress.assign(level.result.size(), '0');
    index = std::min(index, pack.levels.size());
    auto at = pack.levels.insert(pack.levels.begin() + static_cast<std::ptrdiff_t>(index),
                                 std::make_unique<LevelInfo>(std::move(level)));
    LevelInfo& added = **at;
    // It may replace a puzzle dropped from the pack just before: the count alone would not tell.
    _indexedLevels = static_cast<std::size_t>(-1);
    _checkedLevelCount = CountLevels(packs);
    Save();
    return added;
}

// Once the file is renamed, saving stays allowed and the Save at the end of Load writes a new file
// under the old name. If the rename fails, saving is blocked for the run, since that same write
// would replace the damaged original.
void LevelsController::KeepDamagedFile(const std::string& why) {
    const std::string filename(FILENAME);
    auto aside = engine::MoveDamagedFileAside(ServiceSaveData::GetPath(filename),
                                              engine::Platform::Device().UtcNow());
    if (aside) {
        Log::E("LevelsController.Load", filename + " cannot be decoded (" + why + "); kept as " +
                                            aside->filename().string() +
                                            ", starting from the built-in catalogue");
        StorageProblem problem;
        problem.kind = StorageProblem::Kind::DamagedFileSetAside;
        problem.reason = why;
        problem.folder = engine::Storage::DataFolder().string();
        problem.keptAs = aside->filename().string();
        OnStorageProblem().Invoke(problem);
    } else {
        _saveBlocked = true;
        Log::E("LevelsController.Load",
               filename + " cannot be decoded (" + why +
                   ") and cannot be renamed aside; this run's progress will not be saved so that "
                   "the file stays as it is");
        ReportCannotSave(filename + " is damaged and cannot be renamed aside");
    }
}

void LevelsController::ReportCannotSave(const std::string& reason) {
    for (const std::string& cause : _reportedCauses)
        if (cause == reason) return;
    // Recorded before the event is raised, so a listener that triggers another failing save does
    // not cause the same report again.
    _reportedCauses.push_back(reason);
    StorageProblem problem;
    problem.kind = StorageProblem::Kind::CannotSave;
    problem.reason = reason;
    problem.folder = engine::Storage::DataFolder().string();
    OnStorageProblem().Invoke(problem);
}

// Drops kept records whose puzzle has since joined the catalogue, for example through
// AddedLevelToPack. The puzzle's own state is written from then on, and a kept copy would put the
// name in the file twice.
void LevelsController::ForgetKeptEntriesNowKnown() {
    const std::size_t count = CountLevels(packs);
    if (count == _checkedLevelCount) return;
    _checkedLevelCount = count;
    auto known = [this](const LevelSavedData& l) { return GetLevelInfo(l.name) != nullptr; };
    for (auto& [pack, levels] : _keptLevels) std::erase_if(levels, known);
    for (PackSavedData& p : _keptPacks) std::erase_if(p.levels, known);
}

void LevelsController::KeepMarksThatDoNotFit(const LevelInfo& level, std::string& progress) {
    auto kept = _keptMarks.find(&level);
    if (kept == _keptMarks.end()) return;
    if (progress.find_first_not_of('0') == std::string::npos) {
        progress = kept->second;
        return;
    }
    // The player has marked the new board: those marks are the puzzle's now.
    Log::D("LevelsController.Save", "saved marks of puzzle \"" + level.name +
                                        "\" that did not fit its size are replaced by new ones");
    _keptMarks.erase(kept);
}

std::vector<PackSavedData> LevelsController::SavedData() {
    if (!_keptLevels.empty() || !_keptPacks.empty()) ForgetKeptEntriesNowKnown();
    std::vector<PackSavedData> data;
    data.reserve(packs.size() + _keptPacks.size());
    for (const auto& pack : packs) {
        PackSavedData p{pack->name, pack->isOpen, {}};
        auto kept = _keptLevels.empty() ? _keptLevels.end() : _keptLevels.find(pack.get());
        p.levels.reserve(pack->levels.size() +
                         (kept == _keptLevels.end() ? 0 : kept->second.size()));
        for (const auto& level : pack->levels) {
            p.levels.push_back({level->name, level->isOpen, level->progress});
            if (level.get() == _inFlightLevel || level.get() == _guessLevel ||
                !_keptMarks.empty())
                p.levels.back().progress = SavedProgressOf(*level);
        }
        if (kept != _keptLevels.end())
            p.levels.insert(p.levels.end(), kept->second.begin(), kept->second.end());
        data.push_back(std::move(p));
    }
    data.insert(data.end(), _keptPacks.begin(), _keptPacks.end());
    return data;
}

void LevelsController::Save() {
    if (!_hasContent) return;  // nothing was loaded, so nothing may replace the file
    if (_saveBlocked) {
        Log::E("LevelsController.Save",
               "not saved: the save file that could not be read or set aside stays as it is");
        return;
    }
    SettleInFlight();
    PollWriter();
    _savedState.clear();
    if (_journal && SaveJournal::Threaded()) {
        FinishFold(_journal->Replace(SavedData()));
        return;
    }
    const std::string filename(FILENAME);
    std::string bytes = ServiceSaveData::EncodePacks(SavedData());
    const std::string path = ServiceSaveData::GetPath(filename);
    // The same bytes in the same, untouched file: writing them again would change nothing.
    if (_onDisk && *_onDisk == bytes && _onDiskStamp &&
        ServiceSaveData::FileStamp(path) == _onDiskStamp) {
        EmptyJournal();
        return;
    }
    try {
        ServiceSaveData::SaveBytes(bytes, filename);
    } catch (const engine::IoError& e) {
        // The old file stays; the next save writes again from memory. The player hears of each
        // cause once, the log of every failure.
        Log::E("LevelsController.Save", std::string("not saved: ") + e.what());
        _lastSaveFailed = true;
        ReportCannotSave(engine::IoErrorCause(e.what()));
        return;
    }
    _lastSaveFailed = false;
    _onDisk = std::move(bytes);
    _onDiskStamp = ServiceSaveData::FileStamp(path);
    EmptyJournal();
}

void LevelsController::EmptyJournal() {
    if (!_journal || SaveJournal::Threaded()) return;
    try {
        _journal->Replace({});
    } catch (const engine::IoError& e) {
        Log::E("LevelsController.Save", e.what());
    }
}

void LevelsController::SettleInFlight() {
    if (!_settleInFlight || _settling) return;
    // Changes that are not part of a stroke in progress reach the history first; that saves
    // through here, and this save then finds the state saved already.
    _settling = true;
    _settleInFlight();
    _settling = false;
}

void LevelsController::PollWriter() {
    if (!_journal) return;
    bool recovered = false;
    if (auto error = _journal->TakeError(recovered)) {
        Log::E("LevelsController.Save", "not written to " + std::string(FILENAME) + " (" +
                                            *error + "); the journal beside it keeps the changes");
        ReportCannotSave(engine::IoErrorCause(*error));
    }
}

std::string LevelsController::SavedProgressOf(const LevelInfo& level) {
    std::string progress = level.progress;
    if (&level == _inFlightLevel && _inFlight && !_inFlight->empty() && !level.IsDone())
        UndoHistory::Revert(*_inFlight, progress);
    if (&level == _guessLevel && _guesses && _guesses->active())
        progress = _guesses->Without(progress);
    if (!_keptMarks.empty()) KeepMarksThatDoNotFit(level, progress);
    return progress;
}

void LevelsController::SaveLevel(const LevelInfo& level) {
    if (!_hasContent) return;
    if (_saveBlocked || !_journal) {
        Save();
        return;
    }
    SettleInFlight();
    PollWriter();
    PackInfo* pack = PackOf(level);
    if (!pack) {
        Save();
        return;
    }
    JournalEntry entry{pack->name, {level.name, level.isOpen, SavedProgressOf(level)}};
    // The checksum of the state, as the journal's records are checked.
    std::uint64_t state = 14695981039346656037ull;
    for (unsigned char c : entry.level.progress) state = (state ^ c) * 1099511628211ull;
    state = (state ^ (entry.level.isOpen ? 1u : 2u)) * 1099511628211ull;
    auto known = _savedState.find(&level);
    if (known != _savedState.end() && known->second == state) return;
    try {
        _journal->Append(entry);
    } catch (const engine::IoError& e) {
        Log::E("LevelsController.Save", std::string("not saved: ") + e.what());
        _lastSaveFailed = true;
        ReportCannotSave(engine::IoErrorCause(e.what()));
        return;
    }
    _lastSaveFailed = false;
    _savedState[&level] = state;
    // Without a writer the journal is folded here, now and then.
    if (!SaveJournal::Threaded() && _journal->Size() > SaveJournal::FOLD_BYTES) Save();
}

void LevelsController::SetMarksInFlight(const LevelInfo* level, const UndoStep* pending,
                                        std::function<void()> settle) {
    _inFlightLevel = level;
    _inFlight = pending;
    _settleInFlight = std::move(settle);
}

PackInfo* LevelsController::GetPackInfo(std::string_view packName) const {
    for (const auto& pack : packs)
        if (pack->name == packName) return pack.get();
    return nullptr;
}

void LevelsController::EnsureIndex() const {
    if (packs.size() == _indexedPacks && CountLevels(packs) == _indexedLevels) return;
    _index.clear();
    _packOf.clear();
    _indexedPacks = packs.size();
    _indexedLevels = CountLevels(packs);
    _index.reserve(_indexedLevels);
    _packOf.reserve(_indexedLevels);
    for (const auto& pack : packs)
        for (const auto& level : pack->levels) {
            _index.try_emplace(level->name, level.get(), pack.get());
            _packOf.emplace(level.get(), pack.get());
        }
}

LevelInfo* LevelsController::GetLevelInfo(std::string_view name) const {
    EnsureIndex();
    auto it = _index.find(std::string(name));
    if (it == _index.end()) return nullptr;
    // A puzzle taken out of its pack and another put in its place keep the counts: the hit
    // must still be in its pack, or the index is built again.
    const auto& levels = it->second.second->levels;
    for (const auto& level : levels)
        if (level.get() == it->second.first) return it->second.first;
    _indexedLevels = static_cast<std::size_t>(-1);
    EnsureIndex();
    it = _index.find(std::string(name));
    return it == _index.end() ? nullptr : it->second.first;
}

PackInfo* LevelsController::PackOf(const LevelInfo& level) const {
    EnsureIndex();
    auto it = _packOf.find(&level);
    return it == _packOf.end() ? nullptr : it->second;
}

PackInfo* LevelsController::CreateNewPack(std::string name, bool isOpen) {
    auto pack = std::make_unique<PackInfo>();
    pack->name = std::move(name);
    pack->isOpen = isOpen;
    // A new pack holds no puzzle: the index stays whole.
    const bool current = packs.size() == _indexedPacks && CountLevels(packs) == _indexedLevels;
    packs.push_back(std::move(pack));
    if (current) ++_indexedPacks;
    return packs.back().get();
}

LevelInfo& LevelsController::AddedLevelToPack(std::string_view packName, LevelInfo levelInfo) {
    PackInfo* pack = GetPackInfo(packName);
    if (!pack) throw std::invalid_argument("no pack named \"" + std::string(packName) + "\"");
    // The index follows an append at once, so that an import of many puzzles stays linear.
    const bool current = packs.size() == _indexedPacks && CountLevels(packs) == _indexedLevels;
    LevelInfo& added = pack->AddLevel(std::move(levelInfo));
    if (current) {
        _index.try_emplace(added.name, &added, pack);
        _packOf.emplace(&added, pack);
        ++_indexedLevels;
    }
    return added;
}

// Clears marks only: open flags stay, and so do the kept records of puzzles outside the catalogue.
void LevelsController::ResetAllLevels() {
    for (const auto& pack : packs)
        for (const auto& level : pack->levels) level->Reset();
    Save();
}

void LevelsController::UnlockPack(std::string_view name) {
    engine::Debug::Log("Unlock pack " + std::string(name));
    PackInfo* pack = GetPackInfo(name);
    // Thrown before anything is changed or saved.
    if (!pack) throw std::invalid_argument("no pack named \"" + std::string(name) + "\"");
    pack->isOpen = true;
    for (const auto& level : pack->levels) level->isOpen = true;
    Save();
}

void LevelsController::UnlockLevel(LevelInfo* info) {
    if (!info) throw std::invalid_argument("no puzzle to unlock");
    // The pack's flag stays as it is. For a closed pack, MergeSavedPack reads each puzzle's own
    // flag, so a single unlock lasts into the next run.
    info->isOpen = true;
    Save();
}

// Lamps live in the preferences, not in the save file, so they are stored even while saving is
// blocked.
void LevelsController::IncCountHelps(int value) {
    _countLamps += value;
    engine::Preferences::SetInt(COUNT_LAMPS_KEY, _countLamps);
}

void LevelsController::InitFilters() {
    // Without a stored choice, the text for ALL goes through the same parse.
    TryParse(engine::Preferences::GetString(SIZE_FILTER_KEY, ToString(CrossSize::ALL)),
             _filterSize);
    TryParse(engine::Preferences::GetString(STATE_FILTER_KEY, ToString(CrossState::ALL)),
             _filterState);
}

void LevelsController::ChangeFilterSize(CrossSize value) {
    _filterSize = value;
    // Stored as text that InitFilters parses at the next start, so ToString and TryParse must
    // agree on the names.
    engine::Preferences::SetString(SIZE_FILTER_KEY, ToString(value));
}

void LevelsController::ChangeFilterState(CrossState value) {
    _filterState = value;
    engine::Preferences::SetString(STATE_FILTER_KEY, ToString(value));
}

LevelInfo* LevelsController::NextToPlay(const LevelInfo* after) const {
    std::vector<LevelInfo*> order;
    std::size_t start = 0;
    for (const auto& pack : packs)
        for (const auto& level : pack->levels) {
            if (level.get() == after) start = order.size() + 1;
            order.push_back(level.get());
        }
    for (std::size_t k = 0; k < order.size(); ++k) {
        LevelInfo* level = order[(start + k) % order.size()];
        if (level == after || !level->isOpen || level->IsDone()) continue;
        if (level->IsVisibleForFilters(FilterSize(), FilterState())) return level;
    }
    return nullptr;
}
