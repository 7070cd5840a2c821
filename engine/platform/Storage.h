// Where the game keeps its own files (data folder) and finds its content (assets folder).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Both folders are absolute once returned. Main thread only, like the rest of the engine.
//
// Data folder, first match wins (ORG/APP are the names given to SetApplicationName, the same
// per-user folder SDL_GetPrefPath names on Linux):
//   1. the folder given to SetDataFolder (the --data-dir option, tests);
//   2. $XDG_DATA_HOME/ORG/APP when XDG_DATA_HOME is an absolute path;
//   3. $HOME/.local/share/ORG/APP;
//   4. "APP-data" in the working folder when there is no home folder at all.
//
// Content folder, first match wins (a candidate counts only if it is an existing folder):
//   1. the folder given to SetContentFolder (the --assets option, tests), used even if missing
//      so that a wrong option shows up as missing content rather than as other content;
//   2. $GRIDMARK_ASSETS;
//   3. "assets" beside the executable (an installed or copied game);
//   4. "assets" in the executable folder's parent (bin/../assets of a build or package);
//   5. "assets" of the source tree the game was built from (GRIDMARK_SOURCE_DIR);
//   6. "assets" in the working folder, reported as missing on the log if it does not exist.
class Storage {
public:
    // The per-application writable folder, created on first use. A folder that cannot be
    // created is reported on the log and still returned.
    static std::filesystem::path DataFolder();
    // Uses `folder` as the data folder from now on (created); an empty path returns to the
    // default.
    static void SetDataFolder(std::filesystem::path folder);
    // Makes the data folder this process's alone before anything in it is read or written: takes
    // its lock (see DataFolderLock), then removes the temporary files an interrupted write left.
    // Returns "" when the game may go on, or why it may not ("the data folder ... is in use by
    // another running game (process 1234)"); the folder is then left untouched. A folder where
    // no lock file can be made (read-only) is used unlocked, with a warning on the log; one
    // where something other than a regular file (a symlink, a pipe, a socket) stands in the lock
    // file's place is refused, naming it.
    static std::string ClaimDataFolder();
    // The maker's and the application's names that the default data folder is named after;
    // without them it is named after the executable.
    static void SetApplicationName(std::string organization, std::string application);

    // The application's read-only content folder (assets/); see the search order above.
    static std::filesystem::path ContentFolder();
    // Uses `folder` as the content folder from now on; an empty path returns to the search.
    static void SetContentFolder(std::filesystem::path folder);
};

}  // namespace engine
