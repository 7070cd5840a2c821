// Memory on hostile input: the worst files inside the readers' limits (statistics, an undo
// history, the save file, the list of made puzzles) are each read in a fresh process, this test
// program started again, and the peak the kernel reports for it stays under 100 MB.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "model/GameStatistics.h"
#include "model/GeneratedPuzzles.h"
#include "model/LevelSavedData.h"
#include "model/PackSavedData.h"
#include "model/ServiceSaveData.h"
#include "model/UndoHistory.h"
#include "model/UndoStore.h"
#include "tests/support/TestFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kReadVariable = "GRIDMARK_HOSTILE_READ";
constexpr long kBudgetKiB = 100 * 1024;

// The worst inputs, written by a process of their own so that this one stays small: a child's
// peak as getrusage reports it includes the resident memory of the process that started it.
void WriteInputs(const fs::path& folder) {
    // A save file as large as the limit allows: puzzles of 50 x 50 with long names.
    std::vector<PackSavedData> packs(1);
    packs[0].name = "big";
    packs[0].isOpen = true;
    std::string save;
    for (int n = 0; save.size() < ServiceSaveData::MAX_FILE_BYTES - (1 << 20); ++n) {
        for (int k = 0; k < 100; ++k)
            packs[0].levels.push_back(
                {"puzzle-" + std::to_string(n * 100 + k) + std::string(40, 'x'), true,
                 std::string(2500, '1')});
        save = ServiceSaveData::EncodePacks(packs);
    }
    gmtest::WriteText(folder / "LevelsData.gd", save);
    // And as many puzzles as one file may yield, each as small as it can be.
    packs[0].levels.clear();
    for (std::size_t k = 0; k < ServiceSaveData::MAX_LEVELS; ++k)
        packs[0].levels.push_back({std::to_string(k), false, "0"});
    gmtest::WriteText(folder / "many.gd", ServiceSaveData::EncodePacks(packs));
    const std::size_t statsBytes = 16u << 20, undoBytes = UndoStore::MAX_FILE_BYTES;
    gmtest::WriteText(folder / "Statistics.json", std::string(statsBytes, '['));
    std::string days = "{\"version\":1,\"daysPlayed\":[";
    while (days.size() < statsBytes - 32) days += "\"2026-12-23\",";
    gmtest::WriteText(folder / "days.json", days + "\"2026-12-23\"]}");
    gmtest::WriteText(folder / "open.json", std::string(undoBytes, '['));
    gmtest::WriteText(folder / "GeneratedPuzzles.json", std::string(std::size_t{1} << 20, '['));
    std::string numbers =
        "{\"version\":1,\"name\":\"a\",\"progress\":\"\",\"position\":0,\"steps\":[[";
    while (numbers.size() < undoBytes - 8) numbers += "1,";
    gmtest::WriteText(folder / "numbers.json", numbers + "1]]}");
}

// What the child does: "write" and a folder, or "statistics", "undo" or "save" and a file.
void InThisProcess(const std::string& what) {
    const auto colon = what.find(':');
    const std::string kind = what.substr(0, colon);
    const fs::path file = what.substr(colon + 1);
    if (kind == "write") {
        WriteInputs(file);
    } else if (kind == "statistics") {
        GameStatistics stats(file);  // refused and set aside, or read
    } else if (kind == "undo") {
        std::string error;
        const std::string text = engine::ReadWholeFile(file, UndoStore::MAX_FILE_BYTES);
        (void)UndoHistory::Decode(text, 10000, error);
    } else if (kind == "generated") {
        try {
            (void)GeneratedPuzzles::Parse(engine::ReadWholeFile(file, std::size_t{1} << 20));
        } catch (const std::exception&) {
        }
    } else if (kind == "save") {
        try {
            const std::string bytes = engine::ReadWholeFile(file, ServiceSaveData::MAX_FILE_BYTES);
            (void)ServiceSaveData::DecodePacks(bytes);
        } catch (const std::exception&) {
            // refused: what it cost until then is what counts
        }
    }
}

// The peak resident memory, in KiB, of this program started again to read `what`.
long PeakOfChild(const std::string& what) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self, "--gtest_filter=HostileMemoryChild.Run"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with(kReadVariable)) env.emplace_back(*e);
    env.push_back(std::string(kReadVariable) + "=" + what);
    // Under the address sanitizer freed memory is held back for a while; a shipped game's
    // allocator gives it back to be used again.
    env.push_back(
        "ASAN_OPTIONS=quarantine_size_mb=0:malloc_context_size=0:verify_asan_link_order=0");
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> out;
        for (auto& s : v) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    auto argv = pointers(args), envp = pointers(env);
    pid_t pid = -1;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

TEST(HostileMemoryChild, Run) {
    const char* what = std::getenv(kReadVariable);
    if (!what) GTEST_SKIP() << "run by HostileMemoryTest in a process of its own";
    InThisProcess(what);
}

TEST(HostileMemoryTest, TheWorstInputsInsideTheLimitsStayUnder100MB) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly under Node starts no second process";
#endif
    const gmtest::TempFolder folder("hostile-memory");
    ASSERT_GT(PeakOfChild("write:" + folder.path().string()), 0);
    ::rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    std::printf("this process: peak %ld KiB\n", self.ru_maxrss);
    const std::pair<const char*, const char*> cases[] = {
        {"statistics", "Statistics.json"},
        {"statistics", "days.json"},
        {"undo", "open.json"},
        {"undo", "numbers.json"},
        {"save", "LevelsData.gd"},
        {"save", "many.gd"},
        {"generated", "GeneratedPuzzles.json"},
    };
    for (const auto& [kind, name] : cases) {
        SCOPED_TRACE(std::string(kind) + " " + name);
        const fs::path file = folder / name;
        const auto bytes = static_cast<std::uintmax_t>(fs::file_size(file));
        const long peak = PeakOfChild(std::string(kind) + ":" + file.string());
        ASSERT_GT(peak, 0) << "the reading process failed";
        std::printf("%s %s (%ju bytes): peak %ld KiB\n", kind, name, bytes, peak);
        EXPECT_LT(peak, kBudgetKiB);
    }
}

}  // namespace
