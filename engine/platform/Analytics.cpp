// Appending analytics events to a JSON-lines file.
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/GuardedFile.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder, UtcClock clock,
                                       RotatingFile::Bounds bounds)
    : file_(std::make_unique<RotatingFile>(std::move(folder) / "analytics.jsonl", bounds)),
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
// readers skip a line that is not valid JSON. The file is opened once, through the guarded open,
// and tried again at the next event when it could not be.
void JsonLinesAnalytics::Record(std::string_view name, const AnalyticsParameters* parameters) {
    try {
        file_->Append(EventLine(name, parameters, clock_()) + "\n", true);
    } catch (const IoError& e) {
        Debug::LogError(std::string("Analytics: ") + e.what() + "; event \"" + std::string(name) +
                        "\" lost");
    }
}

}  // namespace engine
