// Reading, writing and setting aside the per-puzzle undo files.
#include "model/UndoStore.h"

#include <set>
#include <string>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/GuardedFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/debug/Log.h"
#include "model/LevelInfo.h"

using org::velmora::framework::debug::Log;

namespace {

// Keeps each puzzle's undo history in a JSON file of its own, whose name FileFor derives from the
// puzzle's name. Load reads and decodes that file, checks that it belongs to the puzzle and
// reconciles it with the current marks; a file that fails to read or decode is moved aside and the
// caller gets an empty history. Save writes the history together with the marks it belongs to,
// which the next Load needs for reconciling.
std::filesystem::path Folder() {
    return engine::Storage::DataFolder() / std::string(UndoStore::FOLDER);
}

// The histories' folder as a folder of its own: a symlink in its place is never followed, so
// that nothing outside the data folder is read, written, set aside or removed. Missing is fine.
bool FolderUsable(const char* where) {
    std::string why;
    if (engine::CheckOwnFolder(Folder(), &why) != engine::OwnFolder::Refused) return true;
    Log::E(where, Folder().string() + ": " + why + "; undo histories are not kept");
    return false;
}

// Files that could not be opened in this run: never replaced or removed until the next.
std::set<std::string>& LeftAlone() {
    static std::set<std::string> files;
    return files;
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
    if (std::string why; engine::CheckOwnFolder(Folder(), &why) == engine::OwnFolder::Refused) {
        // Nothing in it is read; the first save fails and tells the player why.
        out.problem = Folder().string() + ": " + why;
        Log::E("UndoStore.Load", out.problem + "; undo histories are not kept");
        return out;
    }
    // What an interrupted write left is cleared once a run, as the data folder's own is.
    static bool swept = false;
    if (!swept && std::filesystem::is_directory(Folder(), ec)) {
        swept = true;
        engine::RemoveStaleTempFiles(Folder());
    }
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(status)) return out;
    std::string error;
    const auto size =
        std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, ec) : 0;
    if (!ec && size > MAX_FILE_BYTES) {
        error = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    } else {
        std::string text;
        try {
            text = engine::ReadWholeFile(path, MAX_FILE_BYTES, engine::FinalSymlink::Refuse);
        } catch (const engine::IoError& e) {
            // Not known to be damaged: it stays as it is, and this run neither replaces nor
            // removes it.
            LeftAlone().insert(path.string());
            out.problem = e.what();
            out.cannotOpen = engine::IoErrorCause(e.what());
            Log::E("UndoStore.Load", out.problem +
                                         "; left as it is, this run keeps its history "
                                         "in memory only");
            return out;
        }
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
    }
    out.problem = error;
    out.setAside = engine::MoveDamagedFileAside(path, engine::Platform::Device().UtcNow());
    Log::E("UndoStore.Load",
           path.string() + ": " + error +
               (out.setAside ? "; kept as " + out.setAside->string() : "; could not be set aside"));
    return out;
}

void UndoStore::Save(const LevelInfo& level, const UndoHistory& history) {
    Save(level, history, level.progress);
}

void UndoStore::Save(const LevelInfo& level, const UndoHistory& history, std::string_view marks) {
    if (LeftAlone().count(FileFor(level.name).string())) return;
    if (history.size() == 0) {
        Remove(level);
        return;
    }
    engine::MakeOwnFolder(Folder());
    engine::WriteFileAtomic(FileFor(level.name), history.Encode(level.name, marks));
}

void UndoStore::RemoveAll() {
    std::error_code ec;
    if (!FolderUsable("UndoStore.RemoveAll") || !std::filesystem::is_directory(Folder(), ec))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (entry.path().extension() != ".json" || LeftAlone().count(entry.path().string()))
            continue;
        std::error_code rm;
        std::filesystem::remove(entry.path(), rm);
        if (rm) Log::E("UndoStore.RemoveAll", entry.path().string() + ": " + rm.message());
    }
}

void UndoStore::Remove(const LevelInfo& level) {
    if (!FolderUsable("UndoStore.Remove") || LeftAlone().count(FileFor(level.name).string()))
        return;
    std::error_code ec;
    std::filesystem::remove(FileFor(level.name), ec);
    if (ec) Log::E("UndoStore.Remove", FileFor(level.name).string() + ": " + ec.message());
}
