// The engine's log: stderr by severity, the log-message event, and the log file's writer.
#include "engine/core/Debug.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace {
bool g_echo = true;
bool g_verbose = false;
int g_depth = 0;  // a log subscriber that logs must not recurse without end

// The log file's writer. Entries may come from the advertising SDK's own context, hence the lock.
struct FileSink {
    std::mutex lock;
    Debug::FileWriter writer;
};
// Built on first use, so an entry logged while other globals are still being constructed finds a
// working lock.
FileSink& TheFileSink() {
    static FileSink f;
    return f;
}

// Both name tables, here and in Write, are indexed by the severity's numeric value, so they must
// keep the order of LogSeverity.
void AppendToFile(LogSeverity severity, std::string_view message, std::string_view where) {
    static constexpr const char* kNames[] = {"message", "warning", "error", "exception"};
    FileSink& f = TheFileSink();
    // Held until the writer returns, so lines from two threads reach it one after the other.
    std::lock_guard<std::mutex> guard(f.lock);
    if (!f.writer) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(stamp) + " " + kNames[static_cast<int>(severity)] + " ";
    line += message;
    if (!where.empty()) line += " (in " + std::string(where) + ")";
    line += '\n';
    f.writer(line);
}
}  // namespace

namespace detail {
// Event::Invoke calls this from its catch blocks, so a log subscriber that throws leads back into
// Write while the outer raise is still running; g_depth ends that loop.
void ReportSubscriberException(const char* what) {
    Debug::LogException(what, "event subscriber");
}
}  // namespace detail

Event<const std::string&, const std::string&, LogSeverity>& Debug::OnLogMessage() {
    static Event<const std::string&, const std::string&, LogSeverity> event;
    return event;
}

void Debug::SetEchoToStderr(bool echo) {
    g_echo = echo;
}
void Debug::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

// Waits for a write in progress; once this returns, the previous writer is not called again.
void Debug::SetFileWriter(FileWriter writer) {
    FileSink& f = TheFileSink();
    std::lock_guard<std::mutex> guard(f.lock);
    f.writer = std::move(writer);
}

void Debug::Log(std::string_view message) {
    Write(LogSeverity::Message, message, {});
}
void Debug::LogWarning(std::string_view message) {
    Write(LogSeverity::Warning, message, {});
}
void Debug::LogError(std::string_view message) {
    Write(LogSeverity::Error, message, {});
}
void Debug::LogException(std::string_view what, std::string_view where) {
    Write(LogSeverity::Exception, what, where);
}
void Debug::LogException(const std::exception& e, std::string_view where) {
    Write(LogSeverity::Exception, e.what(), where);
}

void Debug::Write(LogSeverity severity, std::string_view message, std::string_view where) {
    static constexpr const char* kTags[] = {"", "warning: ", "error: ", "exception: "};
    // Comes before the depth check, so entries too deeply nested to be raised still reach the
    // file.
    AppendToFile(severity, message, where);
    if (g_echo && (g_verbose || severity != LogSeverity::Message)) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s", kTags[static_cast<int>(severity)],
                     static_cast<int>(message.size()), message.data());
        if (!where.empty())
            std::fprintf(stderr, " (in %.*s)", static_cast<int>(where.size()), where.data());
        std::fputc('\n', stderr);
    }
    // An entry logged at depth 0, 1 or 2 is raised; one logged by a subscriber at depth 3 is
    // written but goes no further.
    if (g_depth > 2) return;
    ++g_depth;
    OnLogMessage().Invoke(std::string(message), std::string(where), severity);
    --g_depth;
}

}  // namespace engine
