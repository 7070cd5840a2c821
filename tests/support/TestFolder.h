// Temporary folders for tests and benchmarks, one per process and name, and small file helpers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace gmtest {

// A fresh empty folder <temp>/gm-<tag>-<process id>, removed with its contents when the object
// goes. Two processes (ctest -j runs test executables side by side) never share one.
class TempFolder {
public:
    explicit TempFolder(std::string_view tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A folder name made from `tag`, the running test's suite and name, and the process id; '/' of
// parameterised names becomes '_'. Outside a test only the tag and the process id are used.
std::string TestFolderName(std::string_view tag);

// Makes <temp>/TestFolderName(tag) afresh (removing what an earlier run left) and returns it.
std::filesystem::path MakeTempFolder(std::string_view tag);

// The whole file as bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
// Replaces the file with `text`, byte for byte.
void WriteText(const std::filesystem::path& path, const std::string& text);
// Entries directly inside `dir` (0 when it does not exist).
std::size_t FileCount(const std::filesystem::path& dir);

// What a test may put where the game expects one of its files.
enum class Thing { Folder, Pipe, Socket, Device, SymlinkToFile, DanglingSymlink };
inline constexpr Thing kEveryThing[] = {Thing::Folder,        Thing::Pipe,
                                        Thing::Socket,        Thing::Device,
                                        Thing::SymlinkToFile, Thing::DanglingSymlink};
// "a folder", "a named pipe", "a socket", "a device", "a symlink to a file", "a dangling symlink".
const char* ThingName(Thing thing);
// Makes `thing` at `path`: an empty folder, a FIFO, a bound UNIX socket, a character device (the
// null device's numbers), a symlink to `target` (written with "outside" when it is missing) or a
// symlink to a missing `target`. False when this system does not let the test make it (a device
// needs root; WebAssembly makes no sockets).
bool MakeThing(Thing thing, const std::filesystem::path& path,
               const std::filesystem::path& target = {});
// Whether `path` still holds `thing` as it was made (a symlink still leads to `target`).
bool HoldsThing(Thing thing, const std::filesystem::path& path,
                const std::filesystem::path& target = {});

}  // namespace gmtest
