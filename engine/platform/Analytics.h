// The analytics SDK: named events with text parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/RotatingFile.h"
#include "engine/platform/UtcTime.h"

namespace engine {

// Parameter names and text values, in the order the game gave them.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Logs an event without parameters.
    void LogEvent(std::string_view name) { Record(name, nullptr); }
    // Logs an event with parameters (an empty list is still a list).
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
        Record(name, &parameters);
    }

protected:
    // Takes one event; `parameters` is null for an event logged without parameters.
    virtual void Record(std::string_view name, const AnalyticsParameters* parameters) = 0;
};

// Desktop analytics: appends each event as one JSON line to `folder`/analytics.jsonl:
// {"event": name, "params": {name: value, ...}, "time": "2026-12-23T10:21:27.123Z"}.
// An event without parameters has empty "params"; a repeated parameter name keeps its last value.
// The file is bounded as the log is: past kMaxBytes it becomes analytics.jsonl.1, and so on, with
// kOldFiles old files kept.
class JsonLinesAnalytics : public IAnalytics {
public:
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;
    static constexpr int kOldFiles = 3;

    explicit JsonLinesAnalytics(std::filesystem::path folder, UtcClock clock = {},
                                RotatingFile::Bounds bounds = {kMaxBytes, kOldFiles});

    // The file events are appended to.
    const std::filesystem::path& FilePath() const { return file_->path(); }

    // The line written for one event, without its newline.
    static std::string EventLine(std::string_view name, const AnalyticsParameters* parameters,
                                 UtcTimePoint time);

protected:
    void Record(std::string_view name, const AnalyticsParameters* parameters) override;

private:
    std::unique_ptr<RotatingFile> file_;
    UtcClock clock_;
};

// Test double: keeps every event in memory.
class MemoryAnalytics : public IAnalytics {
public:
    struct Entry {
        std::string name;
        AnalyticsParameters parameters;
        bool withParameters;  // false for LogEvent(name)
    };
    // Every event so far, in order.
    const std::vector<Entry>& events() const { return events_; }
    void Clear() { events_.clear(); }

protected:
    void Record(std::string_view name, const AnalyticsParameters* parameters) override {
        events_.push_back({std::string(name), parameters ? *parameters : AnalyticsParameters{},
                           parameters != nullptr});
    }

private:
    std::vector<Entry> events_;
};

}  // namespace engine
