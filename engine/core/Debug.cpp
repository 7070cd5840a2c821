// The engine's log: stderr by severity, the log-message event, and the rotating log file.
#include "engine/core/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
bool g_echo = true;
bool g_verbose = false;
int g_depth = 0;  // a log subscriber that logs must not recurse without end

// The log file. Entries may come from the advertising SDK's own context, hence the lock.
struct LogFile {
    std::mutex lock;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::uintmax_t maxBytes = 0;
    int keep = 0;
};
// A local static is built on first use, so entries logged during static initialisation find a
// ready object.
LogFile& TheLogFile() {
    static LogFile f;
    return f;
}

// Appends the number after the whole file name: "game.log" with 2 gives "game.log.2".
std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
    return path.string() + "." + std::to_string(n);
}

// path.(keep-1) -> path.keep, ..., path -> path.1; the oldest falls off.
void Rotate(LogFile& f) {
    // The caller holds f.lock. Nothing in here may log, since AppendToFile would take the same
    // non-recursive mutex again.
    std::error_code ec;
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
    std::filesystem::remove(Numbered(f.path, f.keep), ec);
    // Runs from the highest number down so that no file is overwritten before it has moved. With
    // keep = 3, .3 is removed, .2 becomes .3, .1 becomes .2, and then the current file becomes .1.
    for (int n = f.keep - 1; n >= 1; --n)
        if (std::filesystem::exists(Numbered(f.path, n), ec))
            std::filesystem::rename(Numbered(f.path, n), Numbered(f.path, n + 1), ec);
    if (f.keep > 0) std::filesystem::rename(f.path, Numbered(f.path, 1), ec);
    f.file = std::fopen(f.path.c_str(), "a");
    f.size = 0;
}

void AppendToFile(LogSeverity severity, std::string_view message, std::string_view where) {
    // Indexed by the numeric value of LogSeverity, so the order must match the enumeration; kTags
    // in Write depends on it too.
    static constexpr const char* kNames[] = {"message", "warning", "error", "exception"};
    LogFile& f = TheLogFile();
    std::lock_guard<std::mutex> guard(f.lock);
    // With no open file the entry is skipped here, while Write still sends it to stderr and the
    // event.
    if (!f.file) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(stamp) + " " + kNames[static_cast<int>(severity)] + " ";
    line += message;
    if (!where.empty()) line += " (in " + std::string(where) + ")";
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), f.file) == line.size()) {
        std::fflush(f.file);  // a crash must not take the last entries with it
        f.size += line.size();
    }
    // Checked after writing, so the entry that crosses the bound stays whole in the old file. With
    // maxBytes 1000 and size 990, a 30-byte line gives 1020 and rotates; exactly 1000 does not. A
    // bound of 0 turns rotation off.
    if (f.maxBytes > 0 && f.size > f.maxBytes) Rotate(f);
}
}  // namespace

namespace detail {
// An exception from a log subscriber also comes through here and back into Write, where g_depth
// bounds the recursion.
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

// May be called again while a file is open: the earlier one is closed and its settings replaced,
// all under the lock, so no entry lands between the two.
bool Debug::OpenLogFile(const std::filesystem::path& path, std::uintmax_t maxBytes, int keep,
                        std::string* error) {
    LogFile& f = TheLogFile();
    std::lock_guard<std::mutex> guard(f.lock);
    if (f.file) std::fclose(f.file);
    f.path = path;
    f.maxBytes = maxBytes;
    f.keep = keep < 0 ? 0 : keep;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest possible value, which would force a rotation, so a
    // missing file has to count as 0.
    f.size = ec ? 0 : size;
    if (f.maxBytes > 0 && f.size > f.maxBytes) {
        Rotate(f);  // an old run's file over the bound starts a fresh one
    } else {
        f.file = std::fopen(path.c_str(), "a");
    }
    if (!f.file && error) *error = std::strerror(errno);
    return f.file != nullptr;
}

// The null pointer is what makes later entries skip the file. Calling this with nothing open does
// nothing.
void Debug::CloseLogFile() {
    LogFile& f = TheLogFile();
    std::lock_guard<std::mutex> guard(f.lock);
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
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

// The file comes first, then stderr, then the event. AppendToFile releases its lock before
// subscribers run, so a subscriber may log without deadlocking.
void Debug::Write(LogSeverity severity, std::string_view message, std::string_view where) {
    static constexpr const char* kTags[] = {"", "warning: ", "error: ", "exception: "};
    AppendToFile(severity, message, where);
    if (g_echo && (g_verbose || severity != LogSeverity::Message)) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s", kTags[static_cast<int>(severity)],
                     static_cast<int>(message.size()), message.data());
        if (!where.empty())
            std::fprintf(stderr, " (in %.*s)", static_cast<int>(where.size()), where.data());
        std::fputc('\n', stderr);
    }
    // A subscriber that logs on each call is raised at depths 0, 1 and 2. The fourth nested entry
    // still reaches the file and stderr but raises no event.
    if (g_depth > 2) return;
    ++g_depth;
    OnLogMessage().Invoke(std::string(message), std::string(where), severity);
    // Reached even when a subscriber throws, since Event::Invoke catches handler exceptions;
    // otherwise the depth would stay raised and silence the event.
    --g_depth;
}

}  // namespace engine
