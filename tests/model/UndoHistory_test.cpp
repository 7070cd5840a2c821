// Undo history: steps and their bounds, fitting a history to marks that lag it, the file form,
// and the per-puzzle file with its damaged-file rule.
#include "model/UndoHistory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "model/LevelInfo.h"
#include "model/UndoStore.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Walks histories through plain mark strings, one character per cell, where a change holds the
// cell, the mark before and the mark after. The history owns the steps and its position among them
// but not the marks: Undo and Redo hand back a step, and the caller runs Revert or Apply with it.
// The first tests stay in memory, the next pass the history through its text form, and the rest
// save and load it under the fixture's data folder. Those tests set the level's progress to the
// marks the history reaches before each save, because loading fits one to the other.
UndoStep Changes(std::initializer_list<CellChange> changes) {
    return UndoStep(changes);
}

TEST(UndoHistory, UndoAndRedoWalkTheStepsAndANewStepDropsTheRedoTail) {
    UndoHistory h;
    std::string marks = "0000";
    auto play = [&](UndoStep s) {
        // Apply comes first because the move into Push may leave the step empty, and the marks
        // would then stay as they were.
        UndoHistory::Apply(s, marks);
        h.Push(std::move(s));
    };
    play(Changes({{0, '0', '1'}}));
    play(Changes({{1, '0', '1'}, {2, '0', '1'}}));  // a drag: one step
    play(Changes({{2, '1', '2'}}));
    EXPECT_EQ(marks, "1120");

    // Undo moves the position back and returns the step it passed; the marks change only in
    // Revert. Here cell 2 goes from '2' back to '1', so "1120" becomes "1110".
    UndoHistory::Revert(*h.Undo(), marks);
    EXPECT_EQ(marks, "1110");
    UndoHistory::Revert(*h.Undo(), marks);
    EXPECT_EQ(marks, "1000");
    UndoHistory::Apply(*h.Redo(), marks);
    EXPECT_EQ(marks, "1110");
    EXPECT_TRUE(h.CanRedo());

    // Two undos and one redo leave the position at 2 of 3 steps. The new step replaces the third,
    // so the size is 3 again and not 4.
    play(Changes({{3, '0', '2'}}));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.size(), 3u);
    UndoHistory::Revert(*h.Undo(), marks);
    UndoHistory::Revert(*h.Undo(), marks);
    UndoHistory::Revert(*h.Undo(), marks);
    EXPECT_EQ(marks, "0000");
    // At the start there is nothing left to take back and Undo returns null, so a caller that
    // can't count its steps must test the pointer before using it.
    EXPECT_EQ(h.Undo(), nullptr);
}

TEST(UndoHistory, RevertTakesAStepBackLastChangeFirst) {
    // A drag that passes the same cell twice: the first state must come back.
    std::string marks = "0";
    // Forward, the cell goes 0, 1, 2. Reverting in that same order would write '0' and then '1'
    // and end on the wrong mark; from the back it writes '1' and then '0'.
    const UndoStep s = Changes({{0, '0', '1'}, {0, '1', '2'}});
    UndoHistory::Apply(s, marks);
    EXPECT_EQ(marks, "2");
    UndoHistory::Revert(s, marks);
    EXPECT_EQ(marks, "0");
}

TEST(UndoHistory, KeepsTheNewestThousandSteps) {
    UndoHistory h;
    // The remainder keeps the cell within 0 to 3. The position must come down along with the steps
    // dropped from the front, or it would point past the end after the 1005th push.
    for (int k = 0; k < 1005; ++k) h.Push(Changes({{k % 4, '0', '1'}}));
    EXPECT_EQ(h.size(), UndoHistory::MAX_STEPS);
    EXPECT_EQ(h.position(), UndoHistory::MAX_STEPS);
    // Bounded by changes too, yet a single huge step (a restart of a big board) is kept.
    UndoHistory big;
    // Parentheses pick the constructor that takes a count and a value, giving one step with
    // MAX_CHANGES + 5 equal changes.
    big.Push(UndoStep(UndoHistory::MAX_CHANGES + 5, CellChange{0, '1', '0'}));
    EXPECT_EQ(big.size(), 1u);
    // Both steps together would hold MAX_CHANGES + 6 changes, so the older one goes, even though
    // the step count is far below its own bound. What stays is the new step with its single
    // change.
    big.Push(Changes({{0, '0', '1'}}));
    EXPECT_EQ(big.size(), 1u);
    EXPECT_EQ(big.changeCount(), 1u);
}

TEST(UndoHistory, ReconcileMovesBackToTheMarksThatWereSaved) {
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}}));
    h.Push(Changes({{1, '0', '2'}}));
    // From "00" at position 3, taking this step back gives cell 1 its '2' and cell 0 its '1',
    // which is the saved "12". Reconcile therefore stops at position 2 and keeps the restart as a
    // step to redo.
    h.Push(Changes({{0, '1', '0'}, {1, '2', '0'}}));  // a restart
    // The history reached "00" but the save file still holds the marks before the restart.
    EXPECT_TRUE(h.Reconcile("00", "12"));
    EXPECT_EQ(h.position(), 2u);
    EXPECT_TRUE(h.CanRedo());
    // Marks the history never had (the puzzle was reset from the settings and replayed).
    EXPECT_FALSE(h.Reconcile("12", "21"));
    EXPECT_EQ(h.size(), 0u);
}

TEST(UndoHistory, TheFileFormRoundTrips) {
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}, {8, '0', '1'}}));
    h.Push(Changes({{4, '0', '2'}}));
    // One step is undone before encoding, so the text must carry both the position, 1 of 2, and
    // the step that waits to be redone.
    h.Undo();
    std::string error;
    auto back = UndoHistory::Decode(h.Encode("fish", "100000001"), 9, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name, "fish");
    EXPECT_EQ(back->progress, "100000001");
    EXPECT_EQ(back->history.position(), 1u);
    ASSERT_EQ(back->history.size(), 2u);
    std::string marks = "100000001";
    // Replaying the decoded step proves that its cell and its new mark survived: cell 4 turns to
    // '2' and the other marks stay.
    UndoHistory::Apply(*back->history.Redo(), marks);
    EXPECT_EQ(marks, "100020001");
}

TEST(UndoHistory, DecodeRefusesWhatIsNotAHistoryOfThisBoard) {
    // This text is accepted for four cells, so the rows below that alter one value of it are
    // refused for that value and not for their general shape.
    const std::string good =
        R"({"version":1,"name":"a","progress":"0000","position":1,"steps":[[1]]})";
    std::string error;
    ASSERT_TRUE(UndoHistory::Decode(good, 4, error)) << error;
    // The cell count is part of a row because the same text can suit one board and not another:
    // four marks are refused for nine cells. A position may equal the number of steps but not
    // exceed it, so 2 with one step is refused.
    const struct {
        const char* text;
        std::size_t cells;
    } bad[] = {
        {"", 4},
        {"[]", 4},
        {"{\"version\":1", 4},
        {R"({"version":2,"name":"a","progress":"0000","position":0,"steps":[]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":0,"steps":[]})", 9},  // size
        {R"({"version":1,"name":"a","progress":"00x0","position":0,"steps":[]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":2,"steps":[[1]]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":-1,"steps":[[1]]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":0,"steps":[[36]]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":0,"steps":[[-1]]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":0,"steps":[[]]})", 4},
        {R"({"version":1,"name":"a","progress":"0000","position":0,"steps":[["1"]]})", 4},
        {R"({"version":1,"name":7,"progress":"0000","position":0,"steps":[]})", 4},
    };
    for (const auto& c : bad) {
        // Cleared for each row, so that a message left by the row before can't pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(UndoHistory::Decode(c.text, c.cells, error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
    }
}

class UndoStoreTest : public gmtest::GameFixture {
protected:
    UndoStoreTest() : GameFixture("undo-store") {}
    LevelInfo Puzzle(std::string name) {
        LevelInfo l;
        l.name = std::move(name);
        l.w = 2;
        l.h = 2;
        l.result = "1001";
        l.progress = "0000";
        return l;
    }
};

TEST_F(UndoStoreTest, SavesPerPuzzleAndReadsBackFittedToTheMarks) {
    LevelInfo level = Puzzle("fish");
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}}));
    // Step one sets cell 0, so these marks are exactly what the history reaches, and loading keeps
    // position 1 instead of moving or emptying it.
    level.progress = "1000";
    UndoStore::Save(level, h);
    EXPECT_TRUE(fs::exists(dataFolder / "UndoHistory" / "fish.json"));

    UndoStore::Loaded read = UndoStore::Load(level);
    EXPECT_FALSE(read.setAside);
    EXPECT_EQ(read.history.position(), 1u);
    // Another puzzle has a file of its own, and an empty history removes the file.
    EXPECT_EQ(UndoStore::Load(Puzzle("crab")).history.size(), 0u);
    UndoStore::Save(level, UndoHistory{});
    EXPECT_FALSE(fs::exists(dataFolder / "UndoHistory" / "fish.json"));
    // Resetting every puzzle takes every history with it.
    UndoStore::Save(level, h);
    UndoStore::RemoveAll();
    EXPECT_EQ(gmtest::FileCount(dataFolder / "UndoHistory"), 0u);
}

TEST_F(UndoStoreTest, NamesThatCouldLeaveTheFolderBecomeHex) {
    // The hex is the name's bytes in order: two dots are 2e 2e, the slash is 2f and the x is 78.
    // Letters, digits, underscore and hyphen need no such form, as the last name shows.
    EXPECT_EQ(UndoStore::FileFor("../x").filename(), "x-2e2e2f78.json");
    EXPECT_EQ(UndoStore::FileFor("a b").parent_path().filename(), "UndoHistory");
    EXPECT_EQ(UndoStore::FileFor("Fish_2-b").filename(), "Fish_2-b.json");
}

TEST_F(UndoStoreTest, TheLongestNameTheCatalogueTakesSavesAndNamesStayApart) {
    // Two bytes a character, so that the hex form is four times the characters, and names that
    // share everything but their last character.
    // The import takes names whose puzzle file, name + ".plist", is a legal file name.
    constexpr std::size_t kLongestName = 255 - 6;
    std::string longest;
    while (longest.size() + 2 <= kLongestName) longest += "\xc3\xbc";
    // The two-byte characters stop at 248 bytes, and one 'a' fills the name to 249. Plain hex
    // would take 498 characters, well over the 255 checked below.
    longest.resize(kLongestName, 'a');
    std::string twin = longest;
    twin.back() = 'b';
    std::string plain(100, 'p'), plainLonger(101, 'p');
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}}));
    for (const std::string* name : {&longest, &twin, &plain, &plainLonger}) {
        SCOPED_TRACE(name->size());
        LevelInfo level = Puzzle(*name);
        level.progress = "1000";
        EXPECT_LE(UndoStore::FileFor(*name).filename().string().size(), 255u);
        EXPECT_NO_THROW(UndoStore::Save(level, h));
        UndoStore::Loaded read = UndoStore::Load(level);
        EXPECT_FALSE(read.setAside);
        EXPECT_EQ(read.history.position(), 1u);
    }
    EXPECT_NE(UndoStore::FileFor(longest), UndoStore::FileFor(twin));
    EXPECT_EQ(gmtest::FileCount(dataFolder / "UndoHistory"), 4u);
    // Names short enough for it keep the form files were written in before.
    std::string hex;
    // 120 dots give 240 hex characters; with "x-" and ".json" the file name has 247, which still
    // fits.
    for (int k = 0; k < 120; ++k) hex += "2e";
    EXPECT_EQ(UndoStore::FileFor(std::string(120, '.')).filename(), "x-" + hex + ".json");
}

TEST_F(UndoStoreTest, ADamagedFileIsSetAsideAndTheMarksStay) {
    LevelInfo level = Puzzle("fish");
    level.progress = "1200";
    fs::create_directories(dataFolder / "UndoHistory");
    gmtest::WriteText(dataFolder / "UndoHistory" / "fish.json", "{\"version\":1,\"steps\":[[");
    UndoStore::Loaded read = UndoStore::Load(level);
    // An assertion that ends the test, since the lines below dereference the optional.
    ASSERT_TRUE(read.setAside);
    EXPECT_EQ(read.setAside->filename(), "fish.json.damaged-20231114T221320Z");
    EXPECT_TRUE(fs::exists(*read.setAside));
    EXPECT_FALSE(fs::exists(dataFolder / "UndoHistory" / "fish.json"));
    EXPECT_EQ(read.history.size(), 0u);
    EXPECT_EQ(level.progress, "1200");
}

TEST_F(UndoStoreTest, AFailedWriteKeepsTheOldFile) {
    LevelInfo level = Puzzle("fish");
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}}));
    level.progress = "1000";
    UndoStore::Save(level, h);
    const std::string before = gmtest::ReadText(dataFolder / "UndoHistory" / "fish.json");
    h.Push(Changes({{3, '0', '1'}}));
    level.progress = "1001";
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Rename);
    // EXPECT_THROW lets the test go on after a failure, so the fault is still switched off on the
    // next line.
    EXPECT_THROW(UndoStore::Save(level, h), engine::IoError);
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    EXPECT_EQ(gmtest::ReadText(dataFolder / "UndoHistory" / "fish.json"), before);
}

TEST_F(UndoStoreTest, AFolderThatCannotBeMadeIsTheCauseReported) {
    gmtest::WriteText(dataFolder / "UndoHistory", "a file where the folder goes");
    LevelInfo level = Puzzle("fish");
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}}));
    level.progress = "1000";
    try {
        UndoStore::Save(level, h);
        ADD_FAILURE() << "saved into a file";
    } catch (const engine::IoError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("cannot create " +
                                                   (dataFolder / "UndoHistory").string()));
        // A temporary name in the message would mean that the save went on past the missing folder
        // and reported a later failure instead of the cause.
        EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr(".tmp-")));
    }
    EXPECT_EQ(gmtest::ReadText(dataFolder / "UndoHistory"), "a file where the folder goes");
}

// A history that cannot be opened is not known to be damaged: it is left as it is and the
// player hears why; this run neither replaces nor removes it, though the puzzle plays on.
TEST_F(UndoStoreTest, AFileThatCannotBeOpenedIsLeftAsItIsNotSetAside) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    struct Case {
        const char* name;
        gmtest::Thing thing;
        const char* reason;
    };
    const Case cases[] = {
        {"as-folder", gmtest::Thing::Folder, "it is a folder, which is not a regular file"},
        {"as-pipe", gmtest::Thing::Pipe, "it is a named pipe, which is not a regular file"},
        {"as-symlink", gmtest::Thing::SymlinkToFile,
         "it is a symlink, which is not a regular file"},
    };
    fs::create_directories(dataFolder / "UndoHistory");
    const fs::path outside = dataFolder / "outside.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelInfo level = Puzzle(c.name);
        const fs::path file = UndoStore::FileFor(c.name);
        ASSERT_TRUE(gmtest::MakeThing(c.thing, file, outside));
        const UndoStore::Loaded read = UndoStore::Load(level);
        EXPECT_EQ(read.cannotOpen, c.reason);
        EXPECT_FALSE(read.setAside);
        EXPECT_EQ(read.history.size(), 0u);
        UndoHistory h;
        h.Push(Changes({{0, '0', '1'}}));
        level.progress = "1000";
        EXPECT_NO_THROW(UndoStore::Save(level, h));
        UndoStore::Remove(level);
        UndoStore::RemoveAll();
        // Checked after the save, the removal and the removal of all, so one look covers the three
        // calls that could have replaced or deleted the entry.
        EXPECT_TRUE(gmtest::HoldsThing(c.thing, file, outside));
    }
    EXPECT_EQ(gmtest::ReadText(outside), "outside");
    for (const auto& e : fs::directory_iterator(dataFolder / "UndoHistory"))
        EXPECT_EQ(e.path().string().find(".damaged"), std::string::npos) << e.path();
}

// A symlink in the folder's place is never followed: nothing outside the data folder is read,
// written, set aside or removed, and the save says why.
TEST_F(UndoStoreTest, AFolderThatIsASymlinkIsNeverFollowed) {
    // The target lies beside the data folder, so the test deletes it itself at the end.
    const fs::path outside = dataFolder.parent_path() / (dataFolder.filename().string() + "-out");
    fs::create_directories(outside);
    gmtest::WriteText(outside / "fish.json", "someone else's file");
    fs::create_symlink(outside, dataFolder / "UndoHistory");
    LevelInfo level = Puzzle("fish");
    EXPECT_EQ(UndoStore::Load(level).history.size(), 0u);
    UndoHistory h;
    h.Push(Changes({{0, '0', '1'}}));
    level.progress = "1000";
    try {
        UndoStore::Save(level, h);
        ADD_FAILURE() << "saved through the symlink";
    } catch (const engine::IoError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("UndoHistory: it is a symlink, not a folder"));
    }
    UndoStore::Remove(level);
    UndoStore::RemoveAll();
    EXPECT_EQ(gmtest::ReadText(outside / "fish.json"), "someone else's file");
    // A count of one also rules out a temporary or set-aside file left next to the untouched one.
    EXPECT_EQ(gmtest::FileCount(outside), 1u);
    fs::remove_all(outside);
}

}  // namespace
