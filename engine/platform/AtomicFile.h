// The one way the game writes a file: a crash at any moment leaves the old file or the new one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/GuardedFile.h"

namespace engine {

// Longest file name (in bytes) the file systems the game runs on take.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// `name` itself when it is at most kMaxFileNameBytes - room bytes long; otherwise a prefix of it
// (cut between UTF-8 characters) and "~" with 16 hex digits of a hash of the whole name, so that
// the result plus `room` bytes of additions fits the limit and different names stay different.
std::string BoundedFileName(std::string_view name, std::size_t room = 0);

// The cause at the end of an IoError's message ("cannot create /d/.f.tmp-12-ab-3: Permission
// denied" gives "Permission denied"): the same on every try, without a temporary file's name.
std::string IoErrorCause(std::string_view message);

// Replaces `path` with `data`: writes a temporary file in the same folder, fsyncs it, renames it
// over the target and fsyncs the folder. The temporary file's name stays within
// kMaxFileNameBytes whatever the target's name (see BoundedFileName). On any failure the old file is untouched, the temporary
// file is removed and IoError is thrown. A failed fsync is reported, never retried.
// Only regular files are written: a new one or an existing one (its mode, and as root its owner,
// are kept). A symlink in the path's place is refused, unless `symlink` is Follow (the save file,
// outputs the user names): then the regular file it leads to is written and the symlink stays. A
// folder, device, pipe or socket in the path's place, or a followed symlink to one or to
// nothing, is refused with NotARegularFile and left as it is.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                     FinalSymlink symlink = FinalSymlink::Refuse);

// Called after every WriteFileAtomic that succeeded, with the path it wrote; empty for none. For
// a platform whose files live in memory until written back (a browser page keeps them in its
// IndexedDB), so that each save reaches lasting storage at once. Set it before the game runs.
void SetAfterAtomicWriteHook(std::function<void(const std::filesystem::path&)> hook);

// Calls the after-write hook for a file written some other way (an append): a platform that
// keeps files in memory then stores it as it does an atomic write's.
void NotifyFileWritten(const std::filesystem::path& path);

// Reads a whole regular file; throws IoError when it cannot be opened or read or is larger than
// maxBytes, NotARegularFile when something else (a folder, a pipe, a symlink with Refuse) stands
// in its place.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                          FinalSymlink symlink = FinalSymlink::Follow);

// Removes temporary files that an interrupted WriteFileAtomic left in `folder`. Returns how many.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

// Removes the temporary files an interrupted WriteFileAtomic of `file` left beside it (for the
// target of a symlinked file, whose folder is not the data folder). Returns how many.
int RemoveStaleTempFilesOf(const std::filesystem::path& file);

// Test hook: makes the next writes fail at one stage, as a full disk or a broken device would.
enum class AtomicWriteFault { None, Write, Fsync, Rename };
void SetAtomicWriteFaultForTests(AtomicWriteFault fault);
// The fault set for tests; other writers (appends) fail with it too.
AtomicWriteFault AtomicWriteFaultForTests();

}  // namespace engine
