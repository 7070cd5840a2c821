// Puzzle import from property lists: reading one puzzle, the pack index, unsafe names, damaged
// files, and the import of the built-in catalogue ahead of the save-file merge.
#include "model/import/LevelsConvector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "engine/plist/Plist.h"
#include "framework/debug/Log.h"
#include "model/LevelsController.h"
#include "model/PackSavedData.h"
#include "model/ServiceSaveData.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;
using engine::plist::Value;
using org::velmora::framework::debug::Log;
using ::testing::HasSubstr;
using namespace std::string_literals;

namespace {

// Builds property lists in memory, writes them as XML under a temporary content folder and lets
// LevelsConvector read them back, first one puzzle at a time and then as packs imported into a
// LevelsController. A single puzzle that can't be read throws, while the pack import logs the
// problem, skips the entry and goes on, so those tests read the shared log. The order of import
// and wake-up matters: packs imported before the catalogue wakes get the saved marks merged in,
// and packs imported afterwards don't. The last test runs the import over the game's own assets.
Value Rows(std::vector<std::vector<std::string>> rows) {
    Value out = Value::MakeArray();
    for (auto& row : rows) {
        Value inner = Value::MakeArray();
        for (auto& s : row) inner.AsArray().push_back(Value::String(s));
        out.AsArray().push_back(std::move(inner));
    }
    return out;
}

// Width, height and rows are taken as ready values, so that a test can pass the wrong kind, such
// as text for a number. The order of the keys counts: valueString is set fourth, and the
// damaged-row test reaches it by that index.
Value Puzzle(Value width, Value height, Value rows, std::string title = "level_x") {
    Value d = Value::MakeDict();
    d.Set("levelName", Value::String(std::move(title)));
    d.Set("crossWidth", std::move(width));
    d.Set("crossHeight", std::move(height));
    d.Set("valueString", std::move(rows));
    return d;
}

// The open flag is a value too, because the tests give it both as text and as a boolean. The level
// list is set even when empty, so a pack without one has to be built by hand.
Value PackEntry(Value name, Value isOpen, std::vector<std::string> levels) {
    Value list = Value::MakeArray();
    for (auto& l : levels) list.AsArray().push_back(Value::String(l));
    Value d = Value::MakeDict();
    d.Set("name", std::move(name));
    d.Set("isOpen", std::move(isOpen));
    d.Set("levels", std::move(list));
    return d;
}

class LevelsConvectorTest : public gmtest::GameFixture {
protected:
    LevelsConvectorTest() : GameFixture("convector") {}
    void AddScenes() override { game.AddScene("scenes/MainMenu.scene", [](engine::Scene&) {}); }
    void SetUp() override {
        // A catalogue left over from an earlier test would receive this test's packs. The
        // assertion comes before the base set-up and ends it there; a fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_EQ(LevelsController::Instance(), nullptr);
        GameFixture::SetUp();
        fs::create_directories(content / "Levels" / "levels");
        // The calls that take no folder, such as CreateLevelInfoFromFile and the component's own
        // import, depend on this setting; ReadLevelInfo and ImportInto are handed the folder.
        engine::Storage::SetContentFolder(content);
    }

    void WriteText(const fs::path& path, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anything reads it. The parent folder must exist already, as
        // a stream doesn't create it.
        std::ofstream(path, std::ios::binary) << text;
    }
    void WritePuzzle(const std::string& name, const Value& v) {
        WriteText(content / "Levels" / "levels" / (name + ".plist"), engine::plist::ToXml(v));
    }
    void WriteIndex(std::vector<Value> packs) {
        Value root = Value::MakeDict();
        root.Set("packs", Value::MakeArray(std::move(packs)));
        WriteText(content / "Levels" / "PacksLevels.plist", engine::plist::ToXml(root));
    }
    // Joins the logged errors, one to a line, and leaves out entries of other types. An empty
    // result means that no error was logged, which the successful imports check for.
    std::string Errors() {
        std::string all;
        for (const auto& entry : Log::Logs)
            if (entry.Type == Log::LogType::ERROR) all += entry.Text + "\n";
        return all;
    }

    // Declared before the path made from it, because members are initialised in the order of their
    // declaration.
    gmtest::TempFolder contentRoot{"convector-content"};
    const fs::path content = contentRoot / "assets";
};

TEST_F(LevelsConvectorTest, ReadsAPuzzleWhateverTheNumberKind) {
    // Each of these must read as 5: a fraction is cut and not rounded, so 5.9 gives 5, and spaces
    // around the text or a leading plus are accepted.
    const std::vector<Value> widths = {Value::Real(5.0),       Value::Integer(5),
                                       Value::String("5"),     Value::Real(5.9),
                                       Value::String(" 5.0 "), Value::String("+5")};
    LevelsConvector convector;
    for (const Value& w : widths) {
        // The strings are joined across rows whatever their lengths: 4, 4 and 2 characters make
        // the 10 cells of a 5 by 2 board.
        WritePuzzle("x", Puzzle(w, Value::Integer(2), Rows({{"0110", "1001"}, {"11"}})));
        const LevelInfo info = convector.CreateLevelInfoFromFile("x");
        EXPECT_EQ(info.name, "x");
        EXPECT_EQ(info.title, "level_x");
        EXPECT_EQ(info.w, 5) << w.Text();
        EXPECT_EQ(info.h, 2);
        EXPECT_EQ(info.result, "0110100111");
        EXPECT_FALSE(info.isOpen);
        // Reading one file leaves the progress empty; ImportInto is what fills it with a '0' for
        // each cell.
        EXPECT_EQ(info.progress, "");
    }
}

TEST_F(LevelsConvectorTest, RefusesUnsafeNamesWithoutTouchingAPath) {
    // A file the traversal would reach if the name were joined into a path.
    WritePuzzle("x", Puzzle(Value::Integer(1), Value::Integer(1), Rows({{"1"}})));
    WriteText(content / "Levels" / "outside.plist",
              engine::plist::ToXml(Puzzle(Value::Integer(1), Value::Integer(1), Rows({{"1"}}))));
    // The s suffix keeps the zero byte inside the name. As a plain C string it would end at "x", a
    // valid name whose file exists, and nothing would be refused.
    const std::vector<std::string> names = {"../outside", "a/b",  "a\\b",
                                            "..",         "x\0"s, "",
                                            std::string(LevelsConvector::MAX_NAME_BYTES + 1, 'n')};
    for (const std::string& name : names) {
        EXPECT_FALSE(LevelsConvector::IsSafeLevelName(name)) << name;
        EXPECT_THROW(LevelsConvector::ReadLevelInfo(content, name), LevelImportError) << name;
    }
    EXPECT_TRUE(LevelsConvector::IsSafeLevelName("animals_cat"));
    // The limit itself is allowed; only the name one byte longer, in the list above, is refused.
    EXPECT_TRUE(LevelsConvector::IsSafeLevelName(std::string(LevelsConvector::MAX_NAME_BYTES, 'n')));
}

TEST_F(LevelsConvectorTest, DamagedPuzzleFilesNameTheFileAndTheKey) {
    struct Case {
        Value file;
        std::string fragment;
    };
    // Put together by hand because Puzzle sets a height in every case.
    Value missingHeight = Value::MakeDict();
    missingHeight.Set("levelName", Value::String("t"));
    missingHeight.Set("crossWidth", Value::Integer(1));
    missingHeight.Set("valueString", Rows({{"1"}}));
    Value badRow = Puzzle(Value::Integer(2), Value::Integer(1), Rows({{"1"}}));
    // Index 3 is valueString. The integer lands behind the string in the first row, which is why
    // the message speaks of [0][1].
    badRow.AsDict()[3].second.AsArray()[0].AsArray().push_back(Value::Integer(1));
    // Each case should fail for the fault it names. A width of 0 comes with an empty row, so the
    // cell count agrees and only the side can be refused; "+-2" shows that a plus can't be
    // followed by a second sign; and the 101-cell row fits its width, leaving the size limit as
    // the sole objection.
    const std::vector<Case> cases = {
        {missingHeight, "key crossHeight: missing"},
        {badRow, "key valueString[0][1]: is integer, expected string"},
        {Puzzle(Value::String("wide"), Value::Integer(1), Rows({{"1"}})),
         "key crossWidth: \"wide\" is not a number"},
        {Puzzle(Value::Integer(0), Value::Integer(1), Rows({{""}})), "key crossWidth: \"0\""},
        {Puzzle(Value::String("+-2"), Value::Integer(1), Rows({{"1"}})),
         "key crossWidth: \"+-2\" is not a number"},
        {Puzzle(Value::Integer(2), Value::Integer(2), Rows({{"101"}})),
         "key valueString: holds 3 cells, the size 2x2 needs 4"},
        {Puzzle(Value::Integer(2), Value::Integer(1), Rows({{"12"}})),
         "key valueString: holds characters other than 0 and 1"},
        {Puzzle(Value::Integer(1), Value::Integer(1), Value::String("1")),
         "key valueString: is string, expected array"},
        // The largest side is 100; what is bigger says so, also past what a number holds.
        {Puzzle(Value::Integer(101), Value::Integer(1), Rows({{std::string(101, '1')}})),
         "key crossWidth: \"101\" is too large: the largest side the game supports is 100"},
        {Puzzle(Value::Integer(1), Value::String("1e400"), Rows({{"1"}})),
         "key crossHeight: \"1e400\" is too large: the largest side the game supports is 100"},
    };
    for (const auto& c : cases) {
        WritePuzzle("bad", c.file);
        try {
            LevelsConvector::ReadLevelInfo(content, "bad");
            ADD_FAILURE() << c.fragment;
        } catch (const engine::plist::PlistError& e) {
            // The file name stands directly before the key, so the message alone leads to the
            // faulty place.
            EXPECT_THAT(e.what(), HasSubstr("bad.plist: " + c.fragment));
        }
    }
    // A file that isn't there raises the same error type as a damaged one, so a caller needs one
    // handler for both.
    EXPECT_THROW(LevelsConvector::ReadLevelInfo(content, "absent"), engine::plist::PlistError);

    // A side of exactly 100 is a puzzle like any other.
    WritePuzzle("wide", Puzzle(Value::Integer(100), Value::Integer(1),
                                Rows({{std::string(100, '1')}})));
    EXPECT_EQ(LevelsConvector::ReadLevelInfo(content, "wide").w, 100);
    // An integer element too large for any field names the number, never a wrapped value.
    WriteText(content / "Levels" / "levels" / "huge.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              "<key>levelName</key><string>t</string>"
              "<key>crossWidth</key><integer>18446744073709551615</integer>"
              "<key>crossHeight</key><integer>1</integer>"
              "<key>valueString</key><array><array><string>1</string></array></array>"
              "</dict></plist>");
    // Squeezed into a signed 64-bit number this value would turn into -1, and the message would
    // then name a number that is not in the file.
    try {
        LevelsConvector::ReadLevelInfo(content, "huge");
        ADD_FAILURE() << "a side of 2^64 - 1 was read";
    } catch (const engine::plist::PlistError& e) {
        EXPECT_THAT(e.what(), HasSubstr("huge.plist: key crossWidth: integer "
                                        "18446744073709551615 is too large"));
    }
}

TEST_F(LevelsConvectorTest, ImportAppendsPacksAndSkipsWhatCannotBeRead) {
    WritePuzzle("a_one", Puzzle(Value::Integer(2), Value::Integer(1), Rows({{"10"}})));
    WritePuzzle("b_one", Puzzle(Value::Integer(1), Value::Integer(1), Rows({{"1"}})));
    WriteText(content / "Levels" / "levels" / "a_broken.plist", "not a property list");
    // This pack is built without PackEntry because it must lack its level list.
    Value noLevels = Value::MakeDict();
    noLevels.Set("name", Value::String("nolevels"));
    noLevels.Set("isOpen", Value::String("true"));
    WriteIndex({PackEntry(Value::String("a"), Value::String("true"),
                          {"a_one", "a_broken", "../../etc/passwd", "a_missing"}),
                noLevels, PackEntry(Value::String("b"), Value::String("True"), {"b_one", "a_one"}),
                PackEntry(Value::String("c"), Value::Boolean(true), {}),
                PackEntry(Value::String("a"), Value::String("false"), {})});

    LevelsController catalogue;  // not woken: the import alone
    // The result counts puzzles and not packs: a_one and b_one are taken, while the broken,
    // unsafe, missing and repeated names add nothing.
    EXPECT_EQ(LevelsConvector::ImportInto(catalogue, content), 2);
    // Five entries give four packs, as the one without a list is dropped. From there on the two
    // numberings differ: packs[1] is "b" in the catalogue, but the error below counts in the index
    // file and means "nolevels".
    ASSERT_EQ(catalogue.packs.size(), 4u);
    EXPECT_EQ(catalogue.packs[0]->name, "a");
    EXPECT_TRUE(catalogue.packs[0]->isOpen);
    EXPECT_FALSE(catalogue.packs[1]->isOpen);  // only the exact text "true" opens
    EXPECT_TRUE(catalogue.packs[2]->isOpen);   // a boolean true reads as "true"
    EXPECT_EQ(catalogue.packs[3]->name, "a");  // a repeated name is still a new pack
    ASSERT_EQ(catalogue.packs[0]->levels.size(), 1u);
    const LevelInfo& one = *catalogue.packs[0]->levels[0];
    EXPECT_EQ(one.result, "10");
    // Two cells, so two unmarked characters.
    EXPECT_EQ(one.progress, "00");
    EXPECT_FALSE(one.isOpen);
    // A puzzle name is unique across the whole catalogue: "b" lists a_one as well, but it stays
    // with the pack that brought it first.
    ASSERT_EQ(catalogue.packs[1]->levels.size(), 1u);

    const std::string errors = Errors();
    EXPECT_THAT(errors, HasSubstr("a_broken.plist: malformed XML property list"));
    EXPECT_THAT(errors, HasSubstr("puzzle name \"../../etc/passwd\" is refused"));
    EXPECT_THAT(errors, HasSubstr("a_missing.plist: cannot read"));
    EXPECT_THAT(errors, HasSubstr("key packs[1].levels: missing"));
    EXPECT_THAT(errors, HasSubstr("puzzle \"a_one\" is already in the catalogue"));
}

TEST_F(LevelsConvectorTest, MissingPackIndexIsReportedAndImportsNothing) {
    LevelsController catalogue;
    // Without an index the import returns 0 and doesn't throw; the log is where the cause shows.
    EXPECT_EQ(LevelsConvector::ImportInto(catalogue, content), 0);
    EXPECT_TRUE(catalogue.packs.empty());
    EXPECT_THAT(Errors(), HasSubstr("PacksLevels.plist: cannot read"));
}

// The game's start-up: the import fills the built-in packs, then the catalogue wakes and merges
// the save file into them, so marks are restored and every progress has the right length.
TEST_F(LevelsConvectorTest, ImportBeforeLoadMergesSavedProgress) {
    WritePuzzle("a_one", Puzzle(Value::Integer(2), Value::Integer(1), Rows({{"10"}})));
    WritePuzzle("b_one", Puzzle(Value::Integer(3), Value::Integer(1), Rows({{"111"}})));
    WriteIndex({PackEntry(Value::String("a"), Value::String("true"), {"a_one"}),
                PackEntry(Value::String("b"), Value::String("false"), {"b_one"})});
    // The saved packs stand in the opposite order to the index, so the merge has to match by name.
    // b_one is saved with two marks for its three cells, and a_one is saved as closed inside an
    // open pack.
    ServiceSaveData::Save(std::vector<PackSavedData>{{"b", false, {{"b_one", true, "12"}}},
                                                     {"a", true, {{"a_one", false, "21"}}}},
                          "LevelsData.gd");
    LevelsController* c = nullptr;
    {
        // The batch holds back the wake-up of the new component until the block ends. Without it
        // the catalogue would load the save file while it had no packs, and the import would come
        // too late for the merge.
        engine::World::Batch batch;
        c = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        LevelsConvector::ImportInto(*c, content);
    }
    ASSERT_EQ(LevelsController::Instance(), c);
    ASSERT_EQ(c->packs.size(), 2u);
    const LevelInfo* a = c->GetLevelInfo("a_one");
    const LevelInfo* b = c->GetLevelInfo("b_one");
    EXPECT_EQ(a->progress, "21");
    // Open although it was saved as closed, since its pack is open; b_one below is the reverse,
    // open from its own saved flag in a closed pack.
    EXPECT_TRUE(a->isOpen);
    EXPECT_EQ(b->progress, "000");  // saved marks of another size are cleared
    EXPECT_TRUE(b->isOpen);
    EXPECT_EQ(Errors(), "");
}

TEST_F(LevelsConvectorTest, ComponentImportsIntoTheLiveCatalogueWhenItStarts) {
    WritePuzzle("a_one", Puzzle(Value::Integer(1), Value::Integer(1), Rows({{"1"}})));
    WriteIndex({PackEntry(Value::String("a"), Value::String("true"), {"a_one"})});
    // No batch here, so the catalogue is awake and has loaded before the import component exists.
    LevelsController* c = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
    ASSERT_TRUE(c->packs.empty());
    engine::GameObject::Create("Import")->AddComponent<LevelsConvector>();
    // The import waits for the component's start, which comes with the first tick; until then the
    // catalogue stays empty.
    world.Tick(1.0 / 60);
    ASSERT_EQ(c->packs.size(), 1u);
    ASSERT_EQ(c->packs[0]->levels.size(), 1u);
    EXPECT_EQ(c->packs[0]->levels[0]->progress, "0");
    // Appended after the load: the open-pack rule of the load does not apply.
    EXPECT_FALSE(c->packs[0]->levels[0]->isOpen);
}

TEST_F(LevelsConvectorTest, BuiltInCatalogueImportsCompletely) {
    const fs::path assets = fs::path(GRIDMARK_SOURCE_DIR) / "assets";
    const Value index = engine::plist::ReadFile(assets / "Levels" / "PacksLevels.plist");
    std::size_t expected = 0;
    // The expected number is counted from the index itself, so puzzles can be added to the assets
    // without changing this test.
    for (const Value& pack : index.Find("packs")->AsArray())
        expected += pack.Find("levels")->AsArray().size();
    LevelsController catalogue;
    EXPECT_EQ(static_cast<std::size_t>(LevelsConvector::ImportInto(catalogue, assets)), expected);
    // Keeps the comparison above from passing with 0 on both sides when the index lists no
    // puzzles.
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(catalogue.packs.front()->isOpen);
}

}  // namespace
