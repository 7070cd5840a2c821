// Collects the engine log's entries while it lives, with stderr echo off meanwhile.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace gmtest {

// Subscribes to the engine log on construction and copies each message with its severity into a
// list that tests can query or read directly. The object's own address is the key of its listener,
// which is how the destructor removes it. The listener captures this, so the object can't be
// copied.
class LogCatcher {
public:
    struct Entry {
        std::string message;
        engine::LogSeverity severity;
    };
    LogCatcher() {
        engine::Debug::SetEchoToStderr(false);
        engine::Debug::OnLogMessage().Add(
            this, [this](const std::string& m, const std::string&, engine::LogSeverity s) {
                entries.push_back({m, s});
            });
    }
    ~LogCatcher() {
        engine::Debug::OnLogMessage().Remove(this);
        engine::Debug::SetEchoToStderr(true);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    int Count(engine::LogSeverity severity) const {
        int n = 0;
        for (const auto& e : entries) n += e.severity == severity;
        return n;
    }
    // Whether an entry of this severity contains `part`.
    bool Has(const std::string& part, engine::LogSeverity severity) const {
        // An empty `part` is found at position 0, so it matches any entry of this severity.
        for (const auto& e : entries)
            if (e.severity == severity && e.message.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<Entry> entries;
};

}  // namespace gmtest
