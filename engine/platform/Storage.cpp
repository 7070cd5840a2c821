// Resolving and preparing the data and content folders.
#include "engine/platform/Storage.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Works out the data and content folders on first use and keeps each answer in an optional, so
// later calls return the same path until a setter replaces or clears it. The data folder comes
// from DefaultDataFolder or SetDataFolder and passes through Prepare, which creates it; the
// content folder is only searched for. ClaimDataFolder takes the lock on the data folder and, once
// it holds it, clears what interrupted writes left. The names have to be set before the first
// DataFolder() call, because a path already kept is not worked out again.
std::optional<fs::path> g_dataFolder;     // resolved and prepared
std::optional<fs::path> g_contentFolder;  // resolved
std::string g_organization;
std::string g_application;

// Treats an empty variable as unset. The pointer refers to the environment itself, so callers copy
// it into a path or string at once.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Works on the text of the path, so the folder need not exist: "../data" in /srv/game gives
// /srv/data. If the working folder cannot be read, the path comes back as it was given.
fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    auto abs = fs::absolute(p, ec);
    return ec ? p : abs.lexically_normal();
}

std::string ApplicationName() {
    if (!g_application.empty()) return g_application;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec || exe.filename().empty() ? std::string("app") : exe.filename().string();
}

// With organization "Maker", application "Game", HOME /home/u and no XDG_DATA_HOME this gives
// /home/u/.local/share/Maker/Game; an empty organization drops that level.
fs::path DefaultDataFolder() {
    fs::path own = g_organization.empty() ? fs::path(ApplicationName())
                                          : fs::path(g_organization) / ApplicationName();
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / own;
    if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / own;
    return Absolute(ApplicationName() + "-data");
}

// Creates the folder. What an interrupted atomic write left there waits for ClaimDataFolder:
// another running game may be about to rename it.
fs::path Prepare(fs::path folder) {
    // Made absolute before it is kept, so a later change of the working folder does not move the
    // data.
    folder = Absolute(folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        Debug::LogError("Storage: cannot create the data folder " + folder.string() + ": " +
                        ec.message());
    return folder;
}

// Follows symlinks, so a link to a folder counts; a missing path or an error gives false instead
// of throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::optional<fs::path> ExecutableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

fs::path SearchContentFolder() {
    // A wrong value is only warned about, and the search goes on below.
    if (const char* env = NonEmptyEnv("GRIDMARK_ASSETS")) {
        if (IsFolder(env)) return Absolute(env);
        Debug::LogWarning(std::string("Storage: GRIDMARK_ASSETS is not a folder: ") + env);
    }
    // For /opt/game/bin/app the candidates are /opt/game/bin/assets, /opt/game/assets and
    // /opt/game/share/gridmark/assets.
    if (auto exeDir = ExecutableFolder()) {
        // Beside the binary, in its parent, or where an installed game keeps it (bin/../share).
        for (const auto& candidate : {*exeDir / "assets", exeDir->parent_path() / "assets",
                                      exeDir->parent_path() / "share" / "gridmark" / "assets"})
            if (IsFolder(candidate)) return Absolute(candidate);
    }
#ifdef GRIDMARK_SOURCE_DIR
    if (fs::path source = fs::path(GRIDMARK_SOURCE_DIR) / "assets"; IsFolder(source)) return source;
#endif
    auto fallback = Absolute("assets");
    if (!IsFolder(fallback))
        Debug::LogError("Storage: no content folder found; expected " + fallback.string());
    return fallback;
}

// What interrupted writes left: temporary files in the data folder, in its own folders (not
// through a symlink) and beside the file a symlinked file of the data folder leads to, which is
// written through to its target.
void RemoveLeftovers(const fs::path& folder) {
    RemoveStaleTempFiles(folder);
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code kind;
        // The status of the entry itself, not of its target, so a symlinked folder takes the
        // symlink branch and is not cleaned as a folder.
        const fs::file_status link = it->symlink_status(kind);
        if (kind) continue;
        if (fs::is_directory(link)) {
            RemoveStaleTempFiles(it->path());
        } else if (fs::is_symlink(link)) {
            // A dangling link sets `kind` here and is skipped.
            const fs::path target = fs::canonical(it->path(), kind);
            if (!kind && fs::is_regular_file(target, kind)) RemoveStaleTempFilesOf(target);
        }
    }
}

}  // namespace

fs::path Storage::DataFolder() {
    if (!g_dataFolder) g_dataFolder = Prepare(DefaultDataFolder());
    return *g_dataFolder;
}

void Storage::SetDataFolder(fs::path folder) {
    // Clearing only forgets the path; the next DataFolder() call works out the default again with
    // the names set by then.
    if (folder.empty()) {
        g_dataFolder.reset();
        return;
    }
    g_dataFolder = Prepare(std::move(folder));
}

std::string Storage::ClaimDataFolder() {
    const fs::path folder = DataFolder();
    std::string detail;
    switch (DataFolderLock::Acquire(folder, detail)) {
        case DataFolderLock::Result::Locked:
            // Only under the lock: without it, a temporary file could belong to another game's
            // unfinished write. That is why the Unavailable case removes nothing.
            RemoveLeftovers(folder);
            return {};
        case DataFolderLock::Result::InUse:
            return "the data folder " + folder.string() + " is in use by another running game" +
                   (detail.empty() ? std::string() : " (" + detail + ")");
        case DataFolderLock::Result::Unavailable:
            Debug::LogWarning("Storage: " + detail + "; the data folder is used without a lock");
            return {};
        case DataFolderLock::Result::Refused:
            // Running unlocked here would let two games overwrite each other's progress.
            return "the data folder " + folder.string() + " cannot be locked: " + detail +
                   "; remove it and start the game again";
    }
    return {};
}

void Storage::SetApplicationName(std::string organization, std::string application) {
    g_organization = std::move(organization);
    g_application = std::move(application);
}

fs::path Storage::ContentFolder() {
    // A missing fallback is kept too, so its error is logged once and a folder created later in a
    // better place goes unnoticed until SetContentFolder clears the answer.
    if (!g_contentFolder) g_contentFolder = SearchContentFolder();
    return *g_contentFolder;
}

void Storage::SetContentFolder(fs::path folder) {
    if (folder.empty())
        g_contentFolder.reset();
    else
        g_contentFolder = Absolute(folder);
}

}  // namespace engine
