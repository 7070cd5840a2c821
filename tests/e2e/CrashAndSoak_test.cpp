// Progress outlives a crash: the real game on a data folder with progress is ended abruptly at
// many points (the script's exit-now, and SIGKILL from here), and after each the save file
// decodes and equals a state the game reached, with nothing earlier lost. Then a seeded soak of random taps, drags, keys and
// restarts over several puzzles, under the sanitizer build.
//
// GRIDMARK_CRASH_POINTS (default 6) sets how many SIGKILL points are tried, and
// GRIDMARK_SOAK_ACTIONS (default 2400) how many random actions the soak plays;
// GRIDMARK_SOAK_SEED replays one soak.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

std::string At(std::pair<int, int> p) {
    return std::to_string(p.first) + " " + std::to_string(p.second);
}

class CrashTest : public GameTest {
protected:
    // The puzzle with earlier progress, and the one the crashed runs play.
    const Puzzle earlier = ReadPuzzle("animals_fish");
    const Puzzle played = ReadPuzzle("animals_kitten");

    // Builds the data folder with progress (three marks on `earlier`), finds `played`'s board,
    // and picks the taps with the progress each one leaves.
    void SetUp() override {
        GameTest::SetUp();
        Rect board;
        {
            ASSERT_TRUE(Clean(PlayLevel(earlier.name, "wait 20\ndump-ui earlier.json\n")));
            const Rect b = Dump("earlier.json").RectOf("/PanelMain/Board").value();
            std::string taps = "wait 2\n";
            for (auto [i, j] : {std::pair{0, 0}, {1, 1}, {1, 1}, {2, 3}})
                taps += "tap " + At(earlier.CellPoint(b, i, j)) + "\n";
            ASSERT_TRUE(Clean(PlayLevel(earlier.name, taps)));
            ASSERT_TRUE(Clean(PlayLevel(played.name, "wait 20\ndump-ui played.json\n")));
            board = Dump("played.json").RectOf("/PanelMain/Board").value();
        }
        prepared = work / "prepared";
        fs::rename(data, prepared);
        const auto packs = ReadSave(prepared / "LevelsData.gd");
        ASSERT_NE(ProgressOf(packs, earlier.name).value_or(""), "") << "no earlier progress";
        states.push_back(packs);

        // Taps that never solve the puzzle (the win sequence would take the board away).
        std::mt19937 random(7);
        std::string progress = ProgressOf(packs, played.name).value_or("");
        if (progress.empty()) progress.assign(played.w * played.h, '0');
        while (taps.size() < 14) {
            const int k = static_cast<int>(random() % (played.w * played.h));
            std::string next = progress;
            next[k] = next[k] == '0' ? '1' : next[k] == '1' ? '2' : '0';
            std::string filled = next;
            for (char& c : filled) c = c == '1' ? '1' : '0';
            if (filled == played.result) continue;
            progress = next;
            taps.push_back(played.CellPoint(board, k / played.w, k % played.w));
            auto state = packs;
            for (auto& p : state)
                for (auto& l : p.levels)
                    if (l.name == played.name) l.progress = progress;
            states.push_back(state);
        }
    }

    // A fresh copy of the prepared data folder.
    void RestoreData() {
        fs::remove_all(data);
        fs::copy(prepared, data, fs::copy_options::recursive);
    }
    // The script that makes the first `count` taps, a few frames apart.
    std::string TapScript(std::size_t count) const {
        // The play screen opens through the loader's fade first.
        std::string script = "wait 60\n";
        for (std::size_t k = 0; k < count; ++k) script += "tap " + At(taps[k]) + "\nwait 6\n";
        return script;
    }
    // Index of the reached state the save file equals; -1 when none.
    int ReachedState() const {
        const auto saved = ReadSave(SaveFile());
        for (std::size_t k = 0; k < states.size(); ++k)
            if (states[k] == saved) return static_cast<int>(k);
        return -1;
    }

    fs::path prepared;
    std::vector<std::pair<int, int>> taps;
    std::vector<std::vector<PackSavedData>> states;  // states[k]: after the first k taps
};

TEST_F(CrashTest, AnExitWithoutSavingKeepsExactlyWhatTheLastReleaseSaved) {
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{4}, taps.size()}) {
        SCOPED_TRACE("exit after " + std::to_string(k) + " taps");
        RestoreData();
        const RunResult run = PlayLevel(played.name, TapScript(k) + "exit-now 3\ntap 1 1\n");
        EXPECT_EQ(run.exitCode, 3) << run.Describe();
        EXPECT_FALSE(HasErrors(run.err)) << run.Describe();
        EXPECT_EQ(ReachedState(), static_cast<int>(k));
    }
}

TEST_F(CrashTest, AKillAtAnyMomentLeavesAStateTheGameReachedAndTheNextStartKeepsIt) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--level",
                                        played.name, "--script", "taps.txt"};
    std::ofstream(work / "taps.txt", std::ios::binary) << TapScript(taps.size());

    // One whole run, watched: when the first tap reached the file and when the last did. The
    // kills are spread over that stretch, where the saves happen, whatever the machine's speed.
    RestoreData();
    Clock::duration first{}, last{};
    {
        const auto t0 = Clock::now();
        GameProcess game(work, args, "watched");
        for (int reached = 0; reached < static_cast<int>(taps.size());) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            ASSERT_LT(Clock::now() - t0, std::chrono::seconds(60)) << "the taps never got saved";
            reached = ReachedState();
            ASSERT_GE(reached, 0) << "a save that is no state the game reached";
            if (reached > 0 && first == Clock::duration{}) first = Clock::now() - t0;
            last = Clock::now() - t0;
        }
        ASSERT_TRUE(Clean(game.Wait()));
    }

    const long points = EnvNumber("GRIDMARK_CRASH_POINTS", 6);
    std::mt19937 random(11);
    for (long n = 0; n < points; ++n) {
        // The first kill falls during the start; the others at a moment of the taps, counted
        // from this run's first save (starts vary more than the taps last). Point n lies in the
        // n-th slice of the stretch the taps took in the watched run.
        const auto stretch = last - first;
        const auto delay = n == 0 ? first * static_cast<int>(random() % 1000) / 1000
                                  : stretch * (n - 1) / (points - 1) +
                                        stretch * static_cast<int>(random() % 1000) / 1000 /
                                            (points - 1);
        SCOPED_TRACE("kill " + std::to_string(n) + ", " +
                     std::to_string(
                         std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
                     " us after " + (n == 0 ? "the start" : "the first save"));
        RestoreData();
        {
            GameProcess game(work, args, "killed");
            const auto t0 = Clock::now();
            while (n > 0 && ReachedState() == 0) {
                ASSERT_LT(Clock::now() - t0, std::chrono::seconds(60)) << "the taps never got saved";
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            std::this_thread::sleep_for(delay);
            game.Kill();
            game.Wait();
        }
        const int reached = ReachedState();
        EXPECT_GE(reached, 0) << "the save file is not a state the game reached";

        // The next start finds the same progress and leaves it as it was.
        ASSERT_TRUE(Clean(PlayLevel(played.name, "wait 5\n")));
        EXPECT_EQ(ReachedState(), reached);
    }
}

// Random play over several puzzles and restarts: no crash, no sanitizer report, no logged
// error, and after every run a save file that decodes with well-formed progress.
class SoakTest : public GameTest {};

TEST_F(SoakTest, RandomTapsDragsKeysAndRestartsOverSeveralPuzzles) {
    const long actions = EnvNumber("GRIDMARK_SOAK_ACTIONS", 2400);
    const auto seed = static_cast<unsigned>(EnvNumber("GRIDMARK_SOAK_SEED", 2026));
    SCOPED_TRACE("GRIDMARK_SOAK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<Puzzle> puzzles = {ReadPuzzle("animals_fish"), ReadPuzzle("animals_horse"),
                                         ReadPuzzle("animals_kitten"),
                                         ReadPuzzle("animals_elephant")};
    const char* keys[] = {"Left", "Right", "Up", "Down", "Space", "Z", "X", "Return", "Escape"};
    constexpr int kW = 1080, kH = 1920;
    auto point = [&] {
        return std::to_string(random() % kW) + " " + std::to_string(random() % kH);
    };
    const long perRun = 300;
    for (long done = 0, run = 0; done < actions; ++run) {
        const Puzzle& puzzle = puzzles[run % puzzles.size()];
        SCOPED_TRACE("run " + std::to_string(run) + " on " + puzzle.name);
        std::string script = "wait 10\n";
        for (long a = 0; a < perRun && done < actions; ++a, ++done) {
            switch (random() % 10) {
            case 0: case 1: case 2: case 3: case 4:
                script += "tap " + point() + "\n";
                break;
            case 5: case 6:
                script += "drag " + point() + " " + point() + " " +
                          std::to_string(1 + random() % 12) + "\n";
                break;
            case 7: case 8:
                script += "key " + std::string(keys[random() % std::size(keys)]) + "\n";
                break;
            default:
                script += "wait " + std::to_string(1 + random() % 20) + "\n";
            }
        }
        const RunResult result = PlayLevel(puzzle.name, script);
        ASSERT_TRUE(Clean(result));
        ASSERT_TRUE(fs::exists(SaveFile()));
        const auto packs = ReadSave(SaveFile());
        for (const auto& p : packs)
            for (const auto& l : p.levels) {
                SCOPED_TRACE(l.name);
                if (l.progress.empty()) continue;
                const Puzzle shape = ReadPuzzle(l.name);
                EXPECT_EQ(l.progress.size(), static_cast<std::size_t>(shape.w * shape.h));
                EXPECT_EQ(l.progress.find_first_not_of("012"), std::string::npos);
            }
    }
}

}  // namespace
}  // namespace e2e
