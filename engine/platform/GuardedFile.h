// The one guarded open for every file the game writes or appends to: regular files only, never
// through a final symlink unless asked, never blocking on a pipe.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Raised when a file cannot be written or read; the message names the path and the cause.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when something other than a regular file (a folder, a named pipe, a socket, a device,
// or a symlink that is not to be followed) stands where a file is to be written.
class NotARegularFile : public IoError {
public:
    using IoError::IoError;
};

// Whether a symlink in a file's own place is written through to the regular file it leads to.
// Only the save file and outputs the user names follow one; the game's other files never do.
enum class FinalSymlink { Refuse, Follow };

// "a folder", "a named pipe", "a socket", "a device", "a symlink": what `mode` (from lstat)
// says stands in a file's place; "a regular file" for one.
std::string FileKindName(mode_t mode);

// Opens `path` with `flags` (O_WRONLY or O_RDWR, O_APPEND, O_CREAT, O_EXCL, ...) and `mode` for
// a new file. What stands there is looked at before it is opened, so a device is never opened;
// the open itself never follows a final symlink (with Refuse) and never blocks (O_NONBLOCK,
// cleared once the descriptor is known to be a regular file), and the descriptor is checked
// again with fstat. Returns the descriptor (close-on-exec). Throws NotARegularFile ("cannot
// open /d/gridmark.log: it is a named pipe, which is not a regular file") or IoError with the
// cause ("cannot open /d/Statistics.json: Permission denied").
int OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode,
                    FinalSymlink symlink = FinalSymlink::Refuse);
// The same, its messages beginning with `what` ("cannot create") instead of "cannot open".
int OpenRegularFileFor(const std::string& what, const std::filesystem::path& path, int flags,
                       mode_t mode, FinalSymlink symlink = FinalSymlink::Refuse);

// A folder the game keeps inside the data folder (UndoHistory/) is never followed out of it:
// Missing, a folder of its own, or Refused when a symlink or anything else stands in its place
// (`why` then says what, "it is a symlink, not a folder").
enum class OwnFolder { Missing, Present, Refused };
OwnFolder CheckOwnFolder(const std::filesystem::path& folder, std::string* why = nullptr);
// Creates `folder` unless it is there; throws NotARegularFile when CheckOwnFolder refuses it and
// IoError when it cannot be made.
void MakeOwnFolder(const std::filesystem::path& folder);

}  // namespace engine
