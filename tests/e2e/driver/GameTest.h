// The fixture of the end-to-end tests: a fresh work folder per test under the build folder (left
// there for a look after a failure), scripts written into it, and runs of the game on its data
// folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/driver/GameFiles.h"
#include "tests/e2e/driver/GameProcess.h"

namespace e2e {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes `script` to script.txt and runs the game headless on the data folder with it.
    RunResult Play(const std::string& script, const std::vector<std::string>& args = {});
    // The same on the play screen of one puzzle.
    RunResult PlayLevel(const std::string& level, const std::string& script,
                        const std::vector<std::string>& args = {});
    // A run that ended with code 0 and logged no error, exception or sanitizer report.
    static ::testing::AssertionResult Clean(const RunResult& run);

    UiDump Dump(const std::string& file) const { return UiDump(work / file); }
    std::filesystem::path SaveFile() const { return data / "LevelsData.gd"; }

    std::filesystem::path work;
    std::filesystem::path data;
};

}  // namespace e2e
