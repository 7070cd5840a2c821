// The save file as the game reads and writes it: round trips, the runtime's list shape, any
// names, failed saves that keep the old file, and damaged or hostile files refused with a reason.
#include "model/ServiceSaveData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/nrbf/Writer.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Storage.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using ::testing::HasSubstr;

namespace {

// Checks ServiceSaveData at three depths: whole files through Save and Load in the fixture's data
// folder, the written graph by decoding the bytes of EncodePacks, and the reader on graphs that
// Shapes builds by hand. Load has three outcomes here: a list, nullopt for a missing file or a
// null root, and an exception for bad content. Files are compared or counted after failures as
// well, because a failed save or load must leave the folder as it was.
class ServiceSaveDataTest : public gmtest::GameFixture {
protected:
    ServiceSaveDataTest() : GameFixture("save") {}
    void WriteRaw(const std::string& bytes) {
        std::ofstream(dir / "LevelsData.gd", std::ios::binary) << bytes;
    }
    std::size_t FileCount() const { return gmtest::FileCount(dir); }
    // A second name for the fixture's folder, not a copy, so the helpers and the tests look at the
    // very place the game code is expected to use.
    const fs::path& dir = dataFolder;
};

// Covers the shapes that are easy to lose on the way: a pack without puzzles, an empty progress
// string and a name with characters outside ASCII. The comparisons below rely on each call giving
// an equal list.
std::vector<PackSavedData> SamplePacks() {
    return {
        {"animals", true, {{"cat", true, "0120"}, {"żółw 🐢", false, ""}, {"dog", true, "2222"}}},
        {"empty", false, {}},
        {"food", false, {{"apple", false, "0000000000"}}},
    };
}

TEST_F(ServiceSaveDataTest, LoadOfAMissingFileReturnsNothingAndCreatesNothing) {
    EXPECT_EQ(ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"), std::nullopt);
    // Load must not leave an empty file behind as a side effect of looking for one.
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(ServiceSaveDataTest, SaveThenLoadGivesAnEqualList) {
    ServiceSaveData::Save(SamplePacks(), "LevelsData.gd");
    auto loaded = ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, SamplePacks());  // includes the pack without puzzles and the empty progress
    EXPECT_TRUE((*loaded)[1].levels.empty());
    EXPECT_EQ((*loaded)[0].levels[1].progress, "");

    // An empty list is still a save: it comes back as an optional that holds an empty vector,
    // which differs from the nullopt of a missing file. The second save replaces the first, so the
    // folder still has one file.
    ServiceSaveData::Save(std::vector<PackSavedData>{}, "LevelsData.gd");
    EXPECT_EQ(ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"),
              std::vector<PackSavedData>{});
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ServiceSaveDataTest, AFailedSaveKeepsTheOldFile) {
    ServiceSaveData::Save(SamplePacks(), "LevelsData.gd");
    // Each round fails at another stage of the write. The save that fails carries an empty list,
    // so a file that was replaced after all would show up as a difference from SamplePacks().
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Fsync,
                       engine::AtomicWriteFault::Rename}) {
        engine::SetAtomicWriteFaultForTests(fault);
        EXPECT_THROW(ServiceSaveData::Save(std::vector<PackSavedData>{}, "LevelsData.gd"),
                     engine::IoError);
        // The fault is cleared before the checks, so that nothing after the failed save runs with
        // it still set.
        engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
        EXPECT_EQ(ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"),
                  SamplePacks());
        EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind
    }
}

TEST_F(ServiceSaveDataTest, PathsAndRemoval) {
    EXPECT_EQ(ServiceSaveData::GetPath("LevelsData.gd"), (dir / "LevelsData.gd").string());
    // No name may point outside the data folder or into a folder below it: the empty name, the two
    // dot names and both kinds of separator are refused, the backslash on every platform.
    for (const char* bad : {"", ".", "..", "../x.gd", "a/b.gd", "a\\b.gd"})
        EXPECT_THROW(ServiceSaveData::GetPath(bad), std::invalid_argument) << bad;

    ServiceSaveData::RemoveFile("LevelsData.gd");  // missing: nothing happens
    ServiceSaveData::Save(SamplePacks(), "LevelsData.gd");
    ServiceSaveData::RemoveFile("LevelsData.gd");
    EXPECT_EQ(FileCount(), 0u);
}

// The list shape the runtime writes: capacity by doubling from 4, one append per entry, shared
// empty arrays and one empty string object.
TEST_F(ServiceSaveDataTest, WritesTheRuntimeListShape) {
    // Pack 0 gets 100 puzzles, the other four keep empty lists, so one graph shows grown lists and
    // shared empty ones.
    std::vector<PackSavedData> packs(5);
    for (int i = 0; i < 100; ++i) packs[0].levels.push_back({"l" + std::to_string(i), true, ""});
    nrbf::Graph g = nrbf::Decode(ServiceSaveData::EncodePacks(packs)).graph;

    const nrbf::ClassObject* root = g.AsClass(g.root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->info->name,
              "System.Collections.Generic.List`1[[PackSavedData, Assembly-CSharp, Version=0.0.0.0, "
              "Culture=neutral, PublicKeyToken=null]]");
    EXPECT_TRUE(root->info->IsSystem());
    EXPECT_EQ(root->info->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    // Five entries do not fit the first capacity of 4, so the array has 8 slots while "_size"
    // stays 5.
    EXPECT_EQ(g.AsArray(root->values[0])->elements.size(), 8u);
    EXPECT_EQ(root->values[1], nrbf::Value{std::int32_t{5}});
    // "_version" goes up by one with each append, so for a list built only by appends it equals
    // "_size".
    EXPECT_EQ(root->values[2], nrbf::Value{std::int32_t{5}});

    const auto& items = g.AsArray(root->values[0])->elements;
    const nrbf::ClassObject* first = g.AsClass(items[0]);
    EXPECT_EQ(first->info->name, "PackSavedData");
    EXPECT_EQ(first->info->library, ServiceSaveData::LIBRARY);
    const nrbf::ClassObject* levels = g.AsClass(*nrbf::FindMember(*first, "levels"));
    // The capacity goes 4, 8, 16, 32, 64, 128: the first that holds 100 puzzles.
    EXPECT_EQ(g.AsArray(levels->values[0])->elements.size(), 128u);
    EXPECT_EQ(levels->values[2], nrbf::Value{std::int32_t{100}});

    // Packs 1..4 have empty lists: one shared empty array; all empty strings are one object.
    const nrbf::Value& emptyItems =
        g.AsClass(*nrbf::FindMember(*g.AsClass(items[1]), "levels"))->values[0];
    EXPECT_EQ(g.AsArray(emptyItems)->elements.size(), 0u);
    // Compares the references, not the contents: two separate empty arrays would look alike but
    // fail here.
    EXPECT_EQ(g.AsClass(*nrbf::FindMember(*g.AsClass(items[4]), "levels"))->values[0], emptyItems);
    EXPECT_EQ(*nrbf::FindMember(*g.AsClass(items[1]), "name"),
              *nrbf::FindMember(*g.AsClass(items[2]), "name"));
}

// Builders for graphs the runtime could have written, with any names.
struct Shapes {
    // Must stay the first member: the initializers below call g.AddClassInfo, and members are
    // initialized in the order they are declared.
    nrbf::Graph g;
    const nrbf::ClassInfo* list = g.AddClassInfo(
        {"Any.List",
         "",
         {"_items", "_size", "_version"},
         {nrbf::TypeInfo::Object(), nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32),
          nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32)}});
    const nrbf::ClassInfo* pack = g.AddClassInfo(
        {"Other.Pack",
         "Other, Version=3.1.0.0",
         {"levels", "extra", "isOpen", "name"},  // member order and extra members do not matter
         {nrbf::TypeInfo::Object(), nrbf::TypeInfo::Object(),
          nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Boolean), nrbf::TypeInfo::String()}});
    const nrbf::ClassInfo* level = g.AddClassInfo(
        {"Other.Level",
         "Other, Version=3.1.0.0",
         {"name", "isOpen", "progress"},
         {nrbf::TypeInfo::String(), nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Boolean),
          nrbf::TypeInfo::String()}});

    // The size is given apart from the items, so a test can make the two disagree. "_version" is a
    // fixed 99, which matches no list here, so a reader that took its count from it would fail.
    nrbf::Ref List(std::vector<nrbf::Value> items, std::int32_t size) {
        return g.AddClass(
            list, {g.AddArray(nrbf::TypeInfo::Object(), std::move(items)), size, std::int32_t{99}});
    }
    std::string Bytes() { return nrbf::Encode(g); }
};

TEST_F(ServiceSaveDataTest, ReadsAnyNamesAndTakesTheCountFromSize) {
    Shapes s;
    // One string object serves as name and progress of the puzzle and as name of the pack; each of
    // them must read back as "x".
    nrbf::Ref shared = s.g.AddString("x");
    nrbf::Ref l1 = s.g.AddClass(s.level, {shared, true, shared});
    // Null strings are allowed for name and progress and are expected to load as empty ones.
    nrbf::Ref l2 = s.g.AddClass(s.level, {nrbf::Null{}, false, nrbf::Null{}});
    // Entries past "_size" are never read, whatever they hold.
    nrbf::Ref levels = s.List({l1, l2, s.g.AddString("junk"), std::int32_t{5}}, 2);
    // The values follow the member order of the pack's class: levels, extra, isOpen, name. The
    // unknown "extra" holds a number and must be passed over.
    nrbf::Ref p = s.g.AddClass(s.pack, {levels, std::int32_t{1}, true, shared});
    // Four entries with a size of 3: the pack, a null, the same pack again, then junk outside the
    // count. The null drops out and the repeated reference counts twice, which gives the two equal
    // packs wanted below.
    s.g.root = s.List({p, nrbf::Null{}, p, s.g.AddString("junk")}, 3);
    WriteRaw(s.Bytes());

    auto loaded = ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd");
    ASSERT_TRUE(loaded);
    std::vector<PackSavedData> want(2,
                                    PackSavedData{"x", true, {{"x", true, "x"}, {"", false, ""}}});
    EXPECT_EQ(*loaded, want);  // the null entry inside the count is skipped
}

TEST_F(ServiceSaveDataTest, BadContentIsAnErrorThatSaysWhat) {
    struct Case {
        const char* name;
        std::function<void(Shapes&)> build;
        // True when the root is something other than a list of packs, which is reported as
        // SaveDataTypeError. False when the fault lies in the list's own fields or deeper, which
        // is a DecodeError.
        bool typeError;
        const char* message;
    };
    const Case cases[] = {
        {"root is a string", [](Shapes& s) { s.g.root = s.g.AddString("hi"); }, true,
         "holds a string"},
        {"root is a list of puzzles",
         [](Shapes& s) {
             // A well-formed list whose only entry is a puzzle, so the error has to come from the
             // class of the entry and not from the list.
             s.g.root =
                 s.List({s.g.AddClass(s.level, {s.g.AddString("a"), true, nrbf::Null{}})}, 1);
         },
         true, "list of an object of class \"Other.Level\""},
        {"size beyond the array", [](Shapes& s) { s.g.root = s.List({nrbf::Null{}}, 2); }, false,
         "counts 2 entries"},
        {"negative size", [](Shapes& s) { s.g.root = s.List({}, -1); }, false,
         "no valid \"_size\""},
        {"levels not a list",
         [](Shapes& s) {
             // A string stands where the list of puzzles belongs. The message counts packs from 0,
             // so this is pack 0.
             nrbf::Ref p =
                 s.g.AddClass(s.pack, {s.g.AddString("l"), nrbf::Null{}, true, nrbf::Null{}});
             s.g.root = s.List({p}, 1);
         },
         false, "pack 0 levels is a string, not a list"},
        {"cycle: levels is the list of packs",
         [](Shapes& s) {
             // The root needs the pack's reference and the pack needs the root's, so the root is
             // added without values first and filled in once the pack exists.
             nrbf::Ref root = s.g.AddClass(s.list, {});
             nrbf::Ref p = s.g.AddClass(s.pack, {root, nrbf::Null{}, true, nrbf::Null{}});
             std::get<nrbf::ClassObject>(s.g.Get(root)).values = {
                 s.g.AddArray(nrbf::TypeInfo::Object(), {p}), std::int32_t{1}, std::int32_t{1}};
             // The reader goes into the pack's levels, meets the same pack again and takes it for
             // a puzzle. It has "name" and "isOpen" but no "progress", so reading ends there and
             // does not go round the cycle.
             s.g.root = root;
         },
         false, "pack 0 puzzle 0 has no member \"progress\""},
        {"name not a string",
         [](Shapes& s) {
             nrbf::Ref l = s.g.AddClass(s.level, {nrbf::Null{}, true, nrbf::Null{}});
             // The class declares "name" as a string, so the number is written straight into the
             // stored values after the object has been added with a null.
             std::get<nrbf::ClassObject>(s.g.Get(l)).values[0] = std::int32_t{3};
             nrbf::Ref p = s.g.AddClass(s.pack, {s.List({l}, 1), nrbf::Null{}, true, nrbf::Null{}});
             s.g.root = s.List({p}, 1);
         },
         false, "pack 0 puzzle 0: \"name\" is not a string"},
    };
    for (const Case& c : cases) {
        Shapes s;
        c.build(s);
        // Encoded outside the try block, so an exception from building the bytes is not taken for
        // the refusal under test.
        const std::string bytes = s.Bytes();
        try {
            ServiceSaveData::DecodePacks(bytes);
            // Reached only when DecodePacks returns, that is, when the bad graph was accepted. The
            // loop then goes on to the next case.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const SaveDataTypeError& e) {
            EXPECT_TRUE(c.typeError) << c.name << ": " << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
        } catch (const nrbf::DecodeError& e) {
            EXPECT_FALSE(c.typeError) << c.name << ": " << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
        }
    }
}

TEST_F(ServiceSaveDataTest, DamagedFilesFailToLoadAndStayUntouched) {
    std::string good = ServiceSaveData::EncodePacks(SamplePacks());
    // An empty file, a cut near the start, one in the middle and one that loses only the last
    // byte: even that must not load as a complete list.
    for (std::size_t cut : {std::size_t{0}, std::size_t{10}, good.size() / 2, good.size() - 1}) {
        WriteRaw(good.substr(0, cut));
        EXPECT_THROW(ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"),
                     nrbf::DecodeError)
            << cut;
        // The damaged bytes must still be there after the failed load, neither repaired nor
        // removed.
        EXPECT_EQ(engine::ReadWholeFile(dir / "LevelsData.gd", 1 << 20), good.substr(0, cut));
    }
    // A null root loads as nothing, like a missing file.
    WriteRaw(std::string("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0\x0a\x0b", 19));
    // Load answers with nullopt here and does not throw, unlike for the cut files above.
    EXPECT_EQ(ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"), std::nullopt);

    // Too large to be a save file: refused before it is read.
    fs::resize_file(dir / "LevelsData.gd", ServiceSaveData::MAX_FILE_BYTES + 1);
    // One byte over the limit is the smallest size that must be refused.
    EXPECT_THROW(ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"),
                 nrbf::DecodeError);
}

}  // namespace
