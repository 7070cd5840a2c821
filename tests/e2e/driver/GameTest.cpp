// Work folders and runs for the end-to-end tests.
#include "tests/e2e/driver/GameTest.h"

#include <fstream>

#include "engine/platform/AtomicFile.h"

namespace e2e {

// Gives each test an empty folder named after its suite and test, and runs the game there with a
// script. PlayLevel puts its own arguments and a wait line in front and passes both to Play, which
// writes the script and starts the process. GameLog then reads from the same data folder, so SetUp
// has to come first: it sets the two paths that the other calls use.
void GameTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would turn one folder into several
    // nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    work = std::filesystem::path(GM_E2E_WORK) / name;
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    data = work / "data";
}

RunResult GameTest::Play(const std::string& script, const std::vector<std::string>& args) {
    std::ofstream(work / "script.txt", std::ios::binary) << script;
    std::vector<std::string> all{"--headless", "--data-dir", data.string(), "--script",
                                 "script.txt"};
    all.insert(all.end(), args.begin(), args.end());
    return RunGame(work, all);
}

RunResult GameTest::PlayLevel(const std::string& level, const std::string& script,
                              const std::vector<std::string>& args) {
    std::vector<std::string> all{"--level", level};
    all.insert(all.end(), args.begin(), args.end());
    // The play screen opens through the loader's fade; the script starts once it is up.
    return Play("wait 50\n" + script, all);
}

std::string GameTest::GameLog() const {
    std::error_code ec;
    if (!std::filesystem::exists(data / "gridmark.log", ec)) return {};
    return engine::ReadWholeFile(data / "gridmark.log", std::size_t{64} << 20);
}

std::string GameTest::Tap(std::pair<int, int> p) {
    return "tap " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // An empty `what` matches without moving `at` forward, so the loop below would not end.
    if (what.empty()) return 0;
    // The search resumes behind each match, so overlaps count once: "aa" occurs once in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

::testing::AssertionResult GameTest::Clean(const RunResult& run) {
    if (!run.ok()) return ::testing::AssertionFailure() << run.Describe();
    if (HasErrors(run.err))
        return ::testing::AssertionFailure() << "the run logged errors: " << run.Describe();
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
