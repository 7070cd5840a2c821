// The log file in the data folder: every entry of the engine's log, bounded in size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class LogFile {
public:
    // Appends every entry of the engine's log (engine::Debug) from now on to `path`, one line
    // each with its UTC time and severity. When the file passes `maxBytes` it becomes path.1
    // (path.1 becomes path.2, and so on, `keep` old files at most). Returns false, with the
    // reason, when the file cannot be opened (something other than a regular file in its place,
    // a symlink included, or no permission); the log then goes to stderr only.
    static bool Open(const std::filesystem::path& path, std::uintmax_t maxBytes, int keep,
                     std::string* error = nullptr);
    // Closes the log file (the game's end, or a test's).
    static void Close();
};

}  // namespace engine
