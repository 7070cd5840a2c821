// Reading, writing and setting aside the per-puzzle undo files.
#include "model/UndoStore.h"

#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/debug/Log.h"
#include "model/LevelInfo.h"

using org::velmora::framework::debug::Log;

namespace {

std::filesystem::path Folder() {
    return engine::Storage::DataFolder() / std::string(UndoStore::FOLDER);
}

bool Plain(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

std::filesystem::path UndoStore::FileFor(std::string_view name) {
    std::string file;
    if (Plain(name)) {
        file = std::string(name);
    } else {
        static constexpr char HEX[] = "0123456789abcdef";
        file = "x-";
        for (unsigned char c : name) {
            file += HEX[c >> 4];
            file += HEX[c & 15];
        }
    }
    // A long name keeps a prefix and a hash of the whole, so that every name the catalogue takes
    // has a file of its own whose name (and its temporary file's) the file system accepts.
    return Folder() / (engine::BoundedFileName(file, 5) + ".json");
}

UndoStore::Loaded UndoStore::Load(const LevelInfo& level) {
    Loaded out;
    const std::filesystem::path path = FileFor(level.name);
    std::error_code ec;
    // What an interrupted write left is cleared once a run, as the data folder's own is.
    static bool swept = false;
    if (!swept && std::filesystem::is_directory(Folder(), ec)) {
        swept = true;
        engine::RemoveStaleTempFiles(Folder());
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return out;
    std::string error;
    try {
        const std::string text = engine::ReadWholeFile(path, MAX_FILE_BYTES);
        if (auto decoded = UndoHistory::Decode(text, level.progress.size(), error)) {
            if (decoded->name != level.name) {
                error = "history of another puzzle (" + decoded->name + ")";
            } else if (level.IsDone()) {
                // A win whose history had not yet gone when the game stopped: the win stands.
                Remove(level);
                return out;
            } else {
                out.history = std::move(decoded->history);
                if (!out.history.Reconcile(decoded->progress, level.progress))
                    Log::D("UndoStore.Load",
                           level.name + ": marks changed outside play, history dropped");
                return out;
            }
        } else if (error == UndoHistory::OTHER_SIZE) {
            // The puzzle's size changed in the content folder; the save file keeps its marks
            // for when the content comes back, and so does this file. Play starts afresh.
            Log::D("UndoStore.Load", level.name + ": history of a board of another size, kept");
            return out;
        }
    } catch (const engine::IoError& e) {
        error = e.what();
    }
    out.problem = error;
    out.setAside = engine::MoveDamagedFileAside(path, engine::Platform::Device().UtcNow());
    Log::E("UndoStore.Load",
           path.string() + ": " + error +
               (out.setAside ? "; kept as " + out.setAside->string() : "; could not be set aside"));
    return out;
}

void UndoStore::Save(const LevelInfo& level, const UndoHistory& history) {
    if (history.size() == 0) {
        Remove(level);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (ec) throw engine::IoError("cannot create " + Folder().string() + ": " + ec.message());
    engine::WriteFileAtomic(FileFor(level.name), history.Encode(level.name, level.progress));
}

void UndoStore::RemoveAll() {
    std::error_code ec;
    if (!std::filesystem::is_directory(Folder(), ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (entry.path().extension() != ".json") continue;
        std::error_code rm;
        std::filesystem::remove(entry.path(), rm);
        if (rm) Log::E("UndoStore.RemoveAll", entry.path().string() + ": " + rm.message());
    }
}

void UndoStore::Remove(const LevelInfo& level) {
    std::error_code ec;
    std::filesystem::remove(FileFor(level.name), ec);
    if (ec) Log::E("UndoStore.Remove", FileFor(level.name).string() + ": " + ec.message());
}
