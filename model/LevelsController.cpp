// The level catalogue: start-up merge of the save file, saving, lookups, unlocks and preferences.
#include "model/LevelsController.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/nrbf/Reader.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "framework/debug/Log.h"
#include "model/ServiceSaveData.h"

using org::velmora::framework::debug::Log;

LevelsController* LevelsController::_instance = nullptr;

void LevelsController::Awake() {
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
    _instance = nullptr;
}

void LevelsController::SaveOnTheWayOut() {
    // Raised from the platform's event handling, where an error has nobody to go to but the log.
    try {
        Save();
    } catch (const std::exception& e) {
        Log::E("LevelsController.Save", e.what());
    }
}

void LevelsController::Load() {
    InitFilters();
    _countLamps = engine::Preferences::GetInt(COUNT_LAMPS_KEY, 0);

    const std::string filename(FILENAME);
    std::optional<std::vector<PackSavedData>> saved;
    try {
        saved = ServiceSaveData::Load<std::vector<PackSavedData>>(filename);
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
    }

    if (saved) {
        for (const PackSavedData& savedPack : *saved) {
            // A pack the catalogue no longer holds is skipped; its puzzles are still looked up
            // by name, as they may have moved to another pack.
            PackInfo* pack = GetPackInfo(savedPack.name);
            if (pack) pack->isOpen = savedPack.isOpen;
            for (const LevelSavedData& savedLevel : savedPack.levels) {
                LevelInfo* level = GetLevelInfo(savedLevel.name);
                if (!level) continue;
                level->progress = savedLevel.progress;
                level->isOpen = (pack && pack->isOpen) ? true : savedLevel.isOpen;
            }
        }
    } else {
        for (const auto& pack : packs)
            if (pack->isOpen)
                for (const auto& level : pack->levels) level->isOpen = true;
    }

    for (const auto& pack : packs)
        for (const auto& level : pack->levels)
            if (level->progress.size() != level->result.size())
                level->progress.assign(level->result.size(), '0');

    Save();
}

void LevelsController::KeepDamagedFile(const std::string& why) {
    const std::string filename(FILENAME);
    auto aside = engine::MoveDamagedFileAside(ServiceSaveData::GetPath(filename),
                                              engine::Platform::Device().UtcNow());
    if (aside) {
        Log::E("LevelsController.Load", filename + " cannot be decoded (" + why + "); kept as " +
                                            aside->filename().string() +
                                            ", starting from the built-in catalogue");
    } else {
        _saveBlocked = true;
        Log::E("LevelsController.Load",
               filename + " cannot be decoded (" + why +
                   ") and cannot be renamed aside; this run's progress will not be saved so that "
                   "the file stays as it is");
    }
}

void LevelsController::Save() {
    if (_saveBlocked) {
        Log::E("LevelsController.Save",
               "not saved: the save file that could not be read or set aside stays as it is");
        return;
    }
    std::vector<PackSavedData> data;
    data.reserve(packs.size());
    for (const auto& pack : packs) {
        PackSavedData p{pack->name, pack->isOpen, {}};
        p.levels.reserve(pack->levels.size());
        for (const auto& level : pack->levels)
            p.levels.push_back({level->name, level->isOpen, level->progress});
        data.push_back(std::move(p));
    }
    ServiceSaveData::Save(data, std::string(FILENAME));
}

PackInfo* LevelsController::GetPackInfo(std::string_view packName) const {
    for (const auto& pack : packs)
        if (pack->name == packName) return pack.get();
    return nullptr;
}

LevelInfo* LevelsController::GetLevelInfo(std::string_view name) const {
    for (const auto& pack : packs)
        for (const auto& level : pack->levels)
            if (level->name == name) return level.get();
    return nullptr;
}

PackInfo* LevelsController::CreateNewPack(std::string name, bool isOpen) {
    auto pack = std::make_unique<PackInfo>();
    pack->name = std::move(name);
    pack->isOpen = isOpen;
    packs.push_back(std::move(pack));
    return packs.back().get();
}

LevelInfo& LevelsController::AddedLevelToPack(std::string_view packName, LevelInfo levelInfo) {
    PackInfo* pack = GetPackInfo(packName);
    if (!pack) throw std::invalid_argument("no pack named \"" + std::string(packName) + "\"");
    return pack->AddLevel(std::move(levelInfo));
}

void LevelsController::ResetAllLevels() {
    for (const auto& pack : packs)
        for (const auto& level : pack->levels) level->Reset();
    Save();
}

void LevelsController::UnlockPack(std::string_view name) {
    engine::Debug::Log("Unlock pack " + std::string(name));
    PackInfo* pack = GetPackInfo(name);
    if (!pack) throw std::invalid_argument("no pack named \"" + std::string(name) + "\"");
    pack->isOpen = true;
    for (const auto& level : pack->levels) level->isOpen = true;
    Save();
}

void LevelsController::UnlockLevel(LevelInfo* info) {
    if (!info) throw std::invalid_argument("no puzzle to unlock");
    info->isOpen = true;
    Save();
}

void LevelsController::IncCountHelps(int value) {
    _countLamps += value;
    engine::Preferences::SetInt(COUNT_LAMPS_KEY, _countLamps);
}

void LevelsController::InitFilters() {
    TryParse(engine::Preferences::GetString(SIZE_FILTER_KEY, ToString(CrossSize::ALL)),
             _filterSize);
    TryParse(engine::Preferences::GetString(STATE_FILTER_KEY, ToString(CrossState::ALL)),
             _filterState);
}

void LevelsController::ChangeFilterSize(CrossSize value) {
    _filterSize = value;
    engine::Preferences::SetString(SIZE_FILTER_KEY, ToString(value));
}

void LevelsController::ChangeFilterState(CrossState value) {
    _filterState = value;
    engine::Preferences::SetString(STATE_FILTER_KEY, ToString(value));
}
