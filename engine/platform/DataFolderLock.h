// One running game per data folder: an exclusive lock on a file inside it, held until exit.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Locked,       // this process holds the folder
        InUse,        // another running process holds it
        Unavailable,  // no lock file can be opened (a read-only folder): nothing is locked
        Refused,      // something other than a regular file (a symlink, a pipe, a socket, a
                      // folder) stands in the lock file's place: the folder cannot be locked
    };

    // The lock file's name inside the data folder.
    static constexpr const char* kFileName = "instance.lock";

    // Takes the lock on `folder` without waiting, releasing one this process held on another
    // folder. Taking the folder it already holds again is Locked. `detail` receives who holds
    // it (InUse: "process 1234" when known) or why there is no lock (Unavailable, Refused).
    static Result Acquire(const std::filesystem::path& folder, std::string& detail);
    // Whether this process holds the lock on `folder`.
    static bool Holds(const std::filesystem::path& folder);
    // Lets the lock go (tests; a process that exits releases it anyway).
    static void Release();
};

}  // namespace engine
