// The real game with something else in its own files' places: a folder, a named pipe, a socket, a
// device, a symlink to a file outside and a dangling symlink as the log, analytics, statistics,
// preferences, an undo file and the undo folder. Each is refused by name and left as it is, and
// the game plays on without that file; the same things as the lock file stop the game before it
// starts. The save file alone is written through a symlink. A damaged preferences file, and a
// file the game cannot open, are told to the player on screen, in the player's language.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/GameTest.h"
#include "tests/support/TestFolder.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using gmtest::Thing;

class HostileFilesTest : public GameTest {
protected:
    // Finds the board and the hint button once for the suite.
    void SetUp() override {
        GameTest::SetUp();
        if (!board_) {
            ASSERT_TRUE(Clean(PlayLevel(kLevel, "wait 20\ndump-ui open.json\n")));
            board_ = Dump("open.json").RectOf("/PanelMain/Board");
            hint_ = Dump("open.json").RectOf("Canvas/SafeArea/PlayMenu/TopBar/ButtonHelp");
            ASSERT_TRUE(board_ && hint_) << "no board or hint button on the play screen";
        }
        fs::remove_all(data);
    }

    // Fills the first cell (the save file and the undo history), taps the hint button (an
    // analytics event; without lamps it opens the video card), and ends (the statistics).
    RunResult PlayIn(const fs::path& folder, const std::string& tag, bool tap = true) {
        const Puzzle fish = ReadPuzzle(kLevel);
        std::string script = "wait 50\n";
        if (tap) script += Tap(fish.CellPoint(*board_, 0, 0)) + "wait 5\n" + Tap(*hint_);
        script += "wait 10\nquit\n";
        gmtest::WriteText(work / (tag + ".txt"), script);
        // A hung start (a blocking open) must fail the test, not hold it.
        GameProcess game(work,
                         {"--headless", "--data-dir", folder.string(), "--level", kLevel,
                          "--script", tag + ".txt"},
                         tag);
        return game.Wait(std::chrono::seconds(30));
    }

    static constexpr const char* kLevel = "animals_fish";
    static inline std::optional<Rect> board_, hint_;
};

TEST_F(HostileFilesTest, AnythingButARegularFileInAGameFilesPlaceIsRefusedByNameAndPlayGoesOn) {
    const char* places[] = {"gridmark.log",
                            "analytics.jsonl",
                            "Statistics.json",
                            "preferences.json",
                            "UndoHistory/animals_fish.json",
                            "UndoHistory"};
    int runs = 0;
    for (const char* place : places) {
        for (Thing thing : gmtest::kEveryThing) {
            const std::string undoFolder = "UndoHistory";
            // A folder is what belongs there.
            if (place == undoFolder && thing == Thing::Folder) continue;
            const std::string tag = "run" + std::to_string(runs++);
            SCOPED_TRACE(std::string(place) + " is " + gmtest::ThingName(thing) + " (" + tag + ")");
            const fs::path folder = work / tag;
            fs::create_directories(folder / "UndoHistory");
            if (place == undoFolder) fs::remove(folder / "UndoHistory");
            const fs::path path = folder / place;
            const fs::path target = work / (tag + "-outside");
            // The undo folder's symlink leads to a folder outside the data folder.
            if (place == undoFolder && thing == Thing::SymlinkToFile) fs::create_directory(target);
            if (!gmtest::MakeThing(thing, path, target)) continue;  // a device needs root

            const RunResult run = PlayIn(folder, tag);
            EXPECT_TRUE(run.ok()) << run.Describe();
            EXPECT_NE(run.err.find(path.string() + ": it is "), std::string::npos)
                << "no message names the file: " << run.err;
            EXPECT_TRUE(gmtest::HoldsThing(thing, path, target)) << "not left as it was";
            if (thing == Thing::SymlinkToFile) {
                if (place == undoFolder)
                    EXPECT_EQ(gmtest::FileCount(target), 0u) << "written through the symlink";
                else
                    EXPECT_EQ(gmtest::ReadText(target), "outside") << "written through";
            }
            if (thing == Thing::DanglingSymlink) {
                EXPECT_FALSE(fs::exists(target)) << "made through the symlink";
            }
            // The game went on: the marks reached the save file.
            EXPECT_EQ(ProgressOf(ReadSave(folder / "LevelsData.gd"), kLevel).value_or("?").at(0),
                      '1');
        }
    }
    EXPECT_GE(runs, 30);
}

TEST_F(HostileFilesTest, SomethingElseAsTheLockFileStopsTheGameNamingItAndTouchesNothing) {
    int runs = 0;
    for (Thing thing : gmtest::kEveryThing) {
        const std::string tag = "lock" + std::to_string(runs++);
        SCOPED_TRACE(std::string("instance.lock is ") + gmtest::ThingName(thing));
        const fs::path folder = work / tag;
        fs::create_directories(folder);
        const fs::path lock = folder / "instance.lock", target = work / (tag + "-outside");
        if (!gmtest::MakeThing(thing, lock, target)) continue;
        gmtest::WriteText(folder / "LevelsData.gd", "progress");
        const RunResult run = PlayIn(folder, tag);
        EXPECT_EQ(run.exitCode, 1) << run.Describe();
        EXPECT_NE(run.err.find("cannot be locked: cannot open " + lock.string() + ": it is "),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(gmtest::HoldsThing(thing, lock, target));
        EXPECT_EQ(gmtest::ReadText(folder / "LevelsData.gd"), "progress");
        EXPECT_EQ(gmtest::FileCount(folder), 2u) << "the refused game wrote in the folder";
        if (thing == Thing::SymlinkToFile) {
            EXPECT_EQ(gmtest::ReadText(target), "outside");
        }
    }
}

TEST_F(HostileFilesTest, ASaveFileThatIsASymlinkIsWrittenThroughToItsTarget) {
    ASSERT_TRUE(PlayIn(data, "first", false).ok());
    const fs::path outside = work / "elsewhere.gd";
    fs::rename(data / "LevelsData.gd", outside);
    fs::create_symlink(outside, data / "LevelsData.gd");
    const RunResult run = PlayIn(data, "through");
    ASSERT_TRUE(run.ok()) << run.Describe();
    EXPECT_TRUE(fs::is_symlink(data / "LevelsData.gd"));
    EXPECT_EQ(ProgressOf(ReadSave(outside), kLevel).value_or("?").at(0), '1');
}

// The text of `key` in a shipped language file, "{0}" replaced by `value`.
std::string LanguageText(const std::string& language, const std::string& key,
                         const std::string& value) {
    std::ifstream in(SourceAssets() / "languages" / (language + ".txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key + "___")) continue;
        std::string text = line.substr(key.size() + 3);
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
        return text;
    }
    return "(no " + key + " in " + language + ")";
}

// The lamps and the language were in the damaged file: the game starts in its default language
// (TextFit checks the notice in every language), and the player hears why the lamps are gone.
TEST_F(HostileFilesTest, ADamagedPreferencesFileIsToldOnScreen) {
    fs::create_directories(data);
    gmtest::WriteText(data / "preferences.json", "{\"CountLamps\": 40, \"CurrentLanguage\": \"Fre");
    const RunResult run = Play("wait 40\ndump-ui notice.json\n");
    ASSERT_TRUE(run.ok()) << run.Describe();
    std::string keptAs;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().starts_with("preferences.json.damaged-"))
            keptAs = e.path().filename().string();
    ASSERT_FALSE(keptAs.empty()) << "not set aside";
    EXPECT_EQ(Dump("notice.json").TextOf("Notices/Notice/Text").value_or("(no notice)"),
              LanguageText("English", "notice_damaged_prefs", keptAs));
}

TEST_F(HostileFilesTest, AFileThatCannotBeOpenedIsToldOnScreenAndLeftAsItIs) {
    struct Case {
        const char* file;
        Thing thing;
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"preferences.json", Thing::Pipe, "notice_cannot_open_prefs",
         "it is a named pipe, which is not a regular file"},
        {"Statistics.json", Thing::Folder, "notice_cannot_open_stats",
         "it is a folder, which is not a regular file"},
        {"UndoHistory/animals_fish.json", Thing::Socket, "notice_cannot_open_undo",
         "it is a socket, which is not a regular file"},
    };
    int runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string tag = "open" + std::to_string(runs++);
        const fs::path folder = work / tag;
        fs::create_directories(folder / "UndoHistory");
        ASSERT_TRUE(gmtest::MakeThing(c.thing, folder / c.file));
        gmtest::WriteText(work / (tag + ".txt"), "wait 70\ndump-ui " + tag + ".json\n");
        const RunResult run =
            RunProgram(work, "/usr/bin/env",
                       {"LC_ALL=en_US.UTF-8", GameBinary().string(), "--headless", "--data-dir",
                        folder.string(), "--level", kLevel, "--script", tag + ".txt"},
                       std::chrono::seconds(30));
        ASSERT_TRUE(run.ok()) << run.Describe();
        EXPECT_EQ(Dump(tag + ".json").TextOf("Notices/Notice/Text").value_or("(no notice)"),
                  LanguageText("English", c.key, c.reason));
        EXPECT_TRUE(gmtest::HoldsThing(c.thing, folder / c.file));
    }
}

}  // namespace
}  // namespace e2e
