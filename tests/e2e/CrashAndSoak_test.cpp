// Progress outlives a crash: the real game on a data folder with progress is ended abruptly at
// many points (the script's exit-now, and SIGKILL from here), and after each the save file
// decodes and equals a state the game reached, with nothing earlier lost. Then a seeded soak of
// random taps, drags, keys and restarts over several puzzles, under the sanitizer build.
//
// GRIDMARK_CRASH_POINTS (default 5) sets how many SIGKILL points are tried, and
// GRIDMARK_SOAK_ACTIONS (default 2000) how many random actions the soak plays;
// GRIDMARK_SOAK_SEED (default 2026) replays one soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/UndoHistory.h"
#include "tests/e2e/driver/GameTest.h"
#include "tests/support/TestFolder.h"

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

// What the crash tests start from, made once for the suite: a data folder with progress, the
// taps the crashed runs make, and the state of the save file after each number of them.
struct Prepared {
    bool ok = false;
    fs::path folder;
    std::vector<std::pair<int, int>> taps;
    std::vector<std::vector<PackSavedData>> states;  // states[k]: after the first k taps
};

class CrashTest : public GameTest {
protected:
    // The puzzle with earlier progress, and the one the crashed runs play.
    const Puzzle earlier = ReadPuzzle("animals_fish");
    const Puzzle played = ReadPuzzle("animals_kitten");

    // A phone-sized window: the checks need no more pixels, and every frame costs less.
    static inline const std::vector<std::string> kWindow{"--window", "540x960"};

    // Builds the data folder with progress (three marks on `earlier`) once for the suite, finds
    // `played`'s board, and picks the taps with the progress each one leaves.
    void SetUp() override {
        GameTest::SetUp();
        if (!prepared_.ok) Prepare();
        ASSERT_TRUE(prepared_.ok) << "the data folder with progress could not be prepared";
    }

    void Prepare() {
        Rect board;
        {
            ASSERT_TRUE(Clean(PlayLevel(earlier.name, "wait 20\ndump-ui earlier.json\n", kWindow)));
            const Rect b = Dump("earlier.json").RectOf("/PanelMain/Board").value();
            std::string script = "wait 2\n";
            for (auto [i, j] : {std::pair{0, 0}, {1, 1}, {1, 1}, {2, 3}})
                script += "tap " + At(earlier.CellPoint(b, i, j)) + "\n";
            ASSERT_TRUE(Clean(PlayLevel(earlier.name, script, kWindow)));
            ASSERT_TRUE(Clean(PlayLevel(played.name, "wait 20\ndump-ui played.json\n", kWindow)));
            board = Dump("played.json").RectOf("/PanelMain/Board").value();
        }
        Prepared& p = prepared_;
        // Inside this test's own work folder: ctest runs each test in a process of its own, side
        // by side, and a later test of the same process only reads it.
        p.folder = work / "prepared";
        fs::rename(data, p.folder);
        const auto packs = ReadSave(p.folder / "LevelsData.gd");
        ASSERT_NE(ProgressOf(packs, earlier.name).value_or(""), "") << "no earlier progress";
        p.states = {packs};
        p.taps.clear();

        // Taps that never solve the puzzle (the win sequence would take the board away).
        std::mt19937 random(7);
        std::string progress = ProgressOf(packs, played.name).value_or("");
        if (progress.empty()) progress.assign(played.w * played.h, '0');
        while (p.taps.size() < 14) {
            const int k = static_cast<int>(random() % (played.w * played.h));
            std::string next = progress;
            next[k] = next[k] == '0' ? '1' : next[k] == '1' ? '2' : '0';
            std::string filled = next;
            for (char& c : filled) c = c == '1' ? '1' : '0';
            if (filled == played.result) continue;
            progress = next;
            p.taps.push_back(played.CellPoint(board, k / played.w, k % played.w));
            auto state = packs;
            for (auto& pack : state)
                for (auto& l : pack.levels)
                    if (l.name == played.name) l.progress = progress;
            p.states.push_back(state);
        }
        p.ok = true;
    }

    // A fresh copy of the prepared data folder.
    void RestoreData() {
        fs::remove_all(data);
        fs::copy(prepared_.folder, data, fs::copy_options::recursive);
    }
    // The script that makes the first `count` taps, a few frames apart, once the play screen
    // is up.
    std::string TapScript(std::size_t count) const {
        std::string script;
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

    static inline Prepared prepared_;
    const std::vector<std::pair<int, int>>& taps = prepared_.taps;
    const std::vector<std::vector<PackSavedData>>& states = prepared_.states;
};

TEST_F(CrashTest, AnExitWithoutSavingKeepsExactlyWhatTheLastReleaseSaved) {
    for (std::size_t k : {std::size_t{0}, std::size_t{3}, taps.size()}) {
        SCOPED_TRACE("exit after " + std::to_string(k) + " taps");
        RestoreData();
        const RunResult run = PlayLevel(played.name, TapScript(k) + "exit-now 3\ntap 1 1\n", kWindow);
        EXPECT_EQ(run.exitCode, 3) << run.Describe();
        EXPECT_FALSE(HasErrors(run.err)) << run.Describe();
        EXPECT_EQ(ReachedState(), static_cast<int>(k));
    }
}

TEST_F(CrashTest, AKillAtAnyMomentLeavesAStateTheGameReachedAndTheNextStartKeepsIt) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--level",
                                  played.name, "--script", "taps.txt"};
    args.insert(args.end(), kWindow.begin(), kWindow.end());
    // The play screen opens through the loader's fade before the taps start.
    std::ofstream(work / "taps.txt", std::ios::binary) << "wait 50\n" + TapScript(taps.size());

    // One whole run, watched: when the first tap reached the file and when the last did. The
    // kills are spread over that stretch, where the saves happen, whatever the machine's speed.
    RestoreData();
    Clock::duration first{}, last{};
    {
        const auto t0 = Clock::now();
        GameProcess game(work, args, "watched");
        for (int reached = 0; reached < static_cast<int>(taps.size());) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_LT(Clock::now() - t0, std::chrono::seconds(60)) << "the taps never got saved";
            reached = ReachedState();
            ASSERT_GE(reached, 0) << "a save that is no state the game reached";
            if (reached > 0 && first == Clock::duration{}) first = Clock::now() - t0;
            last = Clock::now() - t0;
        }
        ASSERT_TRUE(Clean(game.Wait()));
    }

    const long points = EnvNumber("GRIDMARK_CRASH_POINTS", 5);
    std::mt19937 random(11);
    for (long n = 0; n < points; ++n) {
        // The first kill falls during the start; the others at a moment of the taps, counted
        // from this run's first save (starts vary more than the taps last). Point n lies in the
        // n-th slice of the stretch the taps took in the watched run.
        const auto stretch = last - first;
        const long slices = std::max(points - 1, 1L);
        const auto delay = n == 0 ? first * static_cast<int>(random() % 1000) / 1000
                                  : stretch * (n - 1) / slices +
                                        stretch * static_cast<int>(random() % 1000) / 1000 / slices;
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
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(delay);
            game.Kill();
            game.Wait();
        }
        const int reached = ReachedState();
        EXPECT_GE(reached, 0) << "the save file is not a state the game reached";

        // The next start finds the same progress and leaves it as it was.
        std::vector<std::string> again{"--level", played.name};
        again.insert(again.end(), kWindow.begin(), kWindow.end());
        ASSERT_TRUE(Clean(Play("wait 2\n", again)));
        EXPECT_EQ(ReachedState(), reached);
    }
}

// Every kind of write one play makes, killed at moments spread over all of them: marks and
// history (taps), the play clock's statistics, a restart (its history only), more marks, then the
// win (marks, statistics, the history's removal). After each kill every file the game keeps reads
// back, the marks are a state the game reached and a state of the history, and the next start
// leaves no temporary file anywhere in the data folder.
TEST_F(CrashTest, AKillDuringAnyKindOfWriteLeavesEveryFileReadableAndTheHistoryWithTheMarks) {
    using Clock = std::chrono::steady_clock;
    // The board and the pause menu's restart, found on runs of their own.
    Rect pause, restart, board;
    {
        RestoreData();
        ASSERT_TRUE(Clean(PlayLevel(played.name, "wait 20\ndump-ui open.json\n", kWindow)));
        pause = Dump("open.json").RectOf("/PlayMenu/TopBar/ButtonPause").value();
        board = Dump("open.json").RectOf("/PanelMain/Board").value();
        ASSERT_TRUE(Clean(PlayLevel(played.name, Tap(pause) + "wait 20\ndump-ui paused.json\n",
                                    kWindow)));
        restart = Dump("paused.json").RectOf("/PauseMenu/Panel/ButtonRestart").value();
    }
    // The states the marks pass through, and the script that makes them.
    std::vector<std::string> reached;
    std::string marks = ProgressOf(states[0], played.name).value_or("");
    if (marks.empty()) marks.assign(played.w * played.h, '0');
    reached.push_back(marks);
    std::string script = "wait 50\n";
    for (std::size_t t = 0; t < 6; ++t) {
        script += "tap " + At(taps[t]) + "\nwait 4\n";
        marks = ProgressOf(states[t + 1], played.name).value();
        reached.push_back(marks);
    }
    script += "wait 70\n" + Tap(pause) + "wait 20\n" + Tap(restart) + "wait 20\n";
    marks.assign(marks.size(), '0');
    reached.push_back(marks);
    // Then every filled cell of the picture, the last of which wins.
    for (int k = 0; k < played.w * played.h; ++k) {
        if (played.result[k] != '1') continue;
        script += "tap " + At(played.CellPoint(board, k / played.w, k % played.w)) + "\nwait 4\n";
        marks[k] = '1';
        reached.push_back(marks);
    }
    script += "wait 120\n";
    std::ofstream(work / "every.txt", std::ios::binary) << script;
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--level",
                                  played.name, "--script", "every.txt"};
    args.insert(args.end(), kWindow.begin(), kWindow.end());

    // The watched run: how long the whole play takes on this machine, and that it wins.
    RestoreData();
    Clock::duration whole{};
    {
        const auto t0 = Clock::now();
        GameProcess game(work, args, "watched-every");
        ASSERT_TRUE(Clean(game.Wait()));
        whole = Clock::now() - t0;
    }
    ASSERT_EQ(ProgressOf(ReadSave(SaveFile()), played.name).value_or(""), marks)
        << "the watched run did not end on the solved picture";

    auto anyTemporary = [&] {
        for (const auto& e : fs::recursive_directory_iterator(data))
            if (e.path().filename().string().find(".tmp-") != std::string::npos)
                return e.path().string();
        return std::string();
    };
    const long points = EnvNumber("GRIDMARK_CRASH_POINTS", 5);
    std::mt19937 random(23);
    for (long n = 0; n < points; ++n) {
        const auto delay = whole * n / points +
                           whole * static_cast<int>(random() % 1000) / 1000 / points;
        SCOPED_TRACE("kill " + std::to_string(n) + ", " +
                     std::to_string(
                         std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()) +
                     " ms after the start");
        RestoreData();
        {
            GameProcess game(work, args, "killed-every");
            std::this_thread::sleep_for(delay);
            game.Kill();
            game.Wait();
        }
        // Every file reads back.
        std::vector<PackSavedData> saved;
        ASSERT_NO_THROW(saved = ReadSave(SaveFile()));
        const std::string onDisk = ProgressOf(saved, played.name).value_or("");
        EXPECT_NE(std::find(reached.begin(), reached.end(), onDisk), reached.end())
            << "marks " << onDisk << " are no state the game reached";
        for (const char* json : {"Statistics.json", "preferences.json"}) {
            const fs::path file = data / json;
            if (!fs::exists(file)) continue;
            EXPECT_FALSE(nlohmann::json::parse(gmtest::ReadText(file), nullptr, false).is_discarded())
                << json << " does not read";
        }
        const fs::path history = data / "UndoHistory" / (played.name + ".json");
        if (fs::exists(history) && onDisk != marks) {
            std::string error;
            auto decoded = UndoHistory::Decode(gmtest::ReadText(history), onDisk.size(), error);
            ASSERT_TRUE(decoded) << "the history does not read: " << error;
            EXPECT_TRUE(decoded->history.Reconcile(decoded->progress, onDisk))
                << "the history at " << decoded->progress << " does not reach marks " << onDisk;
        }
        // The next start keeps the marks and sweeps what the kill left.
        std::vector<std::string> again{"--level", played.name};
        again.insert(again.end(), kWindow.begin(), kWindow.end());
        ASSERT_TRUE(Clean(Play("wait 2\n", again)));
        EXPECT_EQ(ProgressOf(ReadSave(SaveFile()), played.name).value_or(""), onDisk);
        EXPECT_EQ(anyTemporary(), "") << "a temporary file survived the next start";
    }
}

// Random play over several puzzles and restarts: no crash, no sanitizer report, no logged
// error, and after every run a save file that decodes with well-formed progress.
class SoakTest : public GameTest {};

TEST_F(SoakTest, RandomTapsDragsKeysAndRestartsOverSeveralPuzzles) {
    const long actions = EnvNumber("GRIDMARK_SOAK_ACTIONS", 2000);
    const auto seed = static_cast<unsigned>(EnvNumber("GRIDMARK_SOAK_SEED", 2026));
    SCOPED_TRACE("GRIDMARK_SOAK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<Puzzle> puzzles = {ReadPuzzle("animals_fish"), ReadPuzzle("animals_horse"),
                                         ReadPuzzle("animals_kitten"),
                                         ReadPuzzle("animals_elephant")};
    const char* keys[] = {"Left", "Right", "Up", "Down", "Space", "Z", "X", "Return", "Escape"};
    // A phone-sized window; half the points fall in its middle, where the board lies.
    constexpr int kW = 540, kH = 960;
    auto point = [&] {
        const bool middle = random() % 2;
        const int x = middle ? kW / 10 + random() % (kW * 8 / 10) : random() % kW;
        const int y = middle ? kH / 5 + random() % (kH * 3 / 5) : random() % kH;
        return std::to_string(x) + " " + std::to_string(y);
    };
    const long perRun = 250;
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
                          std::to_string(1 + random() % 8) + "\n";
                break;
            case 7: case 8:
                script += "key " + std::string(keys[random() % std::size(keys)]) + "\n";
                break;
            default:
                script += "wait " + std::to_string(1 + random() % 8) + "\n";
            }
        }
        const RunResult result = PlayLevel(puzzle.name, script, {"--window", "540x960"});
        ASSERT_TRUE(Clean(result));
        ASSERT_TRUE(fs::exists(SaveFile()));
        const auto packs = ReadSave(SaveFile());
        for (const auto& p : packs)
            for (const auto& l : p.levels) {
                SCOPED_TRACE(l.name);
                if (l.progress.empty()) continue;
                EXPECT_EQ(l.progress.find_first_not_of("012"), std::string::npos);
                // The daily puzzle is drawn from the date, not read from the content folder:
                // 10 to 20 cells a side.
                if (p.name == "daily") {
                    EXPECT_GE(l.progress.size(), 100u);
                    EXPECT_LE(l.progress.size(), 400u);
                    continue;
                }
                const Puzzle shape = ReadPuzzle(l.name);
                EXPECT_EQ(l.progress.size(), static_cast<std::size_t>(shape.w * shape.h));
                EXPECT_EQ(l.progress.find_first_not_of("012"), std::string::npos);
            }
    }
}

}  // namespace
}  // namespace e2e
