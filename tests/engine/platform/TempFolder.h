// A fresh folder per test, removed afterwards, plus a log catcher for the platform tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace gmtest {

// Gives tests a folder named after the running test, helpers that read and write whole files, and
// a catcher that gathers log entries while in scope. The folder can only be made while a test
// runs, since its name comes from the current test, and deleting it at the end is left to the
// caller.
inline std::filesystem::path MakeTempFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("gm-") + tag + "-" + info->test_suite_name() + "-" + info->name();
    // Names of parameterized tests contain slashes, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / name;
    // The name is the same on every run, so leftovers from an interrupted run are removed first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that is missing or cannot be opened reads as an empty string, not as an error.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces old content. The temporary stream closes at the end of the statement, so the text can
// be read back at once.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Collects the engine log's entries while it lives.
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
    // Removed by the key used to add it; the handler holds `this` and must not outlive the object.
    ~LogCatcher() {
        engine::Debug::OnLogMessage().Remove(this);
        engine::Debug::SetEchoToStderr(true);
    }
    int Count(engine::LogSeverity severity) const {
        int n = 0;
        for (const auto& e : entries) n += e.severity == severity;
        return n;
    }
    bool Has(const std::string& part, engine::LogSeverity severity) const {
        for (const auto& e : entries)
            if (e.severity == severity && e.message.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<Entry> entries;
};

}  // namespace gmtest
