// The engine's log: every entry goes to the log-message event and, once opened, to a rotating
// log file; stderr shows warnings and worse (everything when verbose).
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogSeverity { Message, Warning, Error, Exception };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Reports an exception caught by the engine; `where` names the callback it came from.
    static void LogException(std::string_view what, std::string_view where);
    static void LogException(const std::exception& e, std::string_view where);

    // Raised for every entry: message, where it came from (empty unless an exception), severity.
    static Event<const std::string&, const std::string&, LogSeverity>& OnLogMessage();

    // Whether entries are echoed to stderr (on by default; quiet tests may turn it off).
    static void SetEchoToStderr(bool echo);
    // Which entries stderr shows: warnings, errors and exceptions (the default), or every one.
    static void SetVerbose(bool verbose);

    // Appends every entry from now on to `path`, one line each with its UTC time and severity.
    // When the file passes `maxBytes` it becomes path.1 (path.1 becomes path.2, and so on,
    // `keep` old files at most). Returns false, with the reason, when the file cannot be opened;
    // logging goes on without it.
    static bool OpenLogFile(const std::filesystem::path& path, std::uintmax_t maxBytes, int keep,
                            std::string* error = nullptr);
    // Closes the log file (the game's end, or a test's).
    static void CloseLogFile();

private:
    static void Write(LogSeverity severity, std::string_view message, std::string_view where);
};

}  // namespace engine
