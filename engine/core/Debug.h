// The engine's log: every message goes to stderr and to the log-message event.
#pragma once

#include <exception>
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

private:
    static void Write(LogSeverity severity, std::string_view message, std::string_view where);
};

}  // namespace engine
