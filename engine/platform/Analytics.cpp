// Appending analytics events to a JSON-lines file.
#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder, UtcClock clock)
    : path_(std::move(folder) / "analytics.jsonl"),
      clock_(clock ? std::move(clock) : UtcClock(SystemUtcNow)) {}

std::string JsonLinesAnalytics::EventLine(std::string_view name,
                                          const AnalyticsParameters* parameters,
                                          UtcTimePoint time) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    if (parameters)
        for (const auto& [key, value] : *parameters) params[key] = value;
    nlohmann::ordered_json line = {{"event", std::string(name)},
                                   {"params", std::move(params)},
                                   {"time", FormatIso8601Utc(time)}};
    // Text that is not UTF-8 is replaced rather than dropping the whole event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// This file is the one exception to replacing files atomically: rewriting a growing log for
// every event would cost more with each event. Instead each line goes out in a single write()
// on an O_APPEND descriptor, followed by fsync. A crash can at worst leave the last line cut
// short; the lines before it are already on disk and are never rewritten. A cut line is ended
// with a newline before the next event is appended, so it cannot swallow the next event, and
// readers skip a line that is not valid JSON.
void JsonLinesAnalytics::Record(std::string_view name, const AnalyticsParameters* parameters) {
    std::string line = EventLine(name, parameters, clock_()) + "\n";
    auto fail = [&](const char* what, int err) {
        Debug::LogError(std::string("Analytics: cannot ") + what + " " + path_.string() + ": " +
                        std::strerror(err) + "; event \"" + std::string(name) + "\" lost");
    };
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open", errno);

    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            line.insert(line.begin(), '\n');
    }

    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        int err = errno;
        ::close(fd);
        return fail("append to", err);
    }
    if (static_cast<std::size_t>(n) != line.size()) {
        // A short write (full disk): end the cut line so the next event starts cleanly.
        (void)!::write(fd, "\n", 1);
        ::close(fd);
        return fail("append all of an event to", ENOSPC);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("fsync", err);
    }
    ::close(fd);
}

}  // namespace engine
