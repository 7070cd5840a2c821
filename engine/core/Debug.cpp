// The engine's log.
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {
bool g_echo = true;
int g_depth = 0;  // a log subscriber that logs must not recurse without end
}  // namespace

namespace detail {
void ReportSubscriberException(const char* what) { Debug::LogException(what, "event subscriber"); }
}  // namespace detail

Event<const std::string&, const std::string&, LogSeverity>& Debug::OnLogMessage() {
    static Event<const std::string&, const std::string&, LogSeverity> event;
    return event;
}

void Debug::SetEchoToStderr(bool echo) { g_echo = echo; }

void Debug::Log(std::string_view message) { Write(LogSeverity::Message, message, {}); }
void Debug::LogWarning(std::string_view message) { Write(LogSeverity::Warning, message, {}); }
void Debug::LogError(std::string_view message) { Write(LogSeverity::Error, message, {}); }
void Debug::LogException(std::string_view what, std::string_view where) {
    Write(LogSeverity::Exception, what, where);
}
void Debug::LogException(const std::exception& e, std::string_view where) {
    Write(LogSeverity::Exception, e.what(), where);
}

void Debug::Write(LogSeverity severity, std::string_view message, std::string_view where) {
    static constexpr const char* kTags[] = {"", "warning: ", "error: ", "exception: "};
    if (g_echo) {
        std::fprintf(stderr, "%s%.*s", kTags[static_cast<int>(severity)],
                     static_cast<int>(message.size()), message.data());
        if (!where.empty())
            std::fprintf(stderr, " (in %.*s)", static_cast<int>(where.size()), where.data());
        std::fputc('\n', stderr);
    }
    if (g_depth > 2) return;
    ++g_depth;
    OnLogMessage().Invoke(std::string(message), std::string(where), severity);
    --g_depth;
}

}  // namespace engine
