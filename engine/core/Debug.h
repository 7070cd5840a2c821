// The engine's log: every entry goes to the log-message event and, once one is set, to the log
// file's writer (engine/platform's LogFile); stderr shows warnings and worse (everything when
// verbose).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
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

    // Hands every entry from now on, as one line with its UTC time and severity
    // ("2026-12-23T10:21:27Z error text\n"), to `writer`; an empty one stops. The writer is called
    // under a lock, also for entries from another thread, and must not log.
    using FileWriter = std::function<void(std::string_view line)>;
    static void SetFileWriter(FileWriter writer);

private:
    static void Write(LogSeverity severity, std::string_view message, std::string_view where);
};

}  // namespace engine
