// The "generated" pack over a real data folder: newest first, the last 50 kept, back after a
// restart with their marks, the list written before the save file so that a kill between them
// leaves files that agree, and a damaged list set aside.
#include "model/GeneratedPuzzles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "model/LevelsController.h"
#include "model/ServiceSaveData.h"
#include "tests/support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the generated pack and the level catalogue together over a real data folder. Start acts out
// a program start and can be called again in a test for a restart: it drops the old catalogue and
// the list's state in memory, so what comes back was read from files. The puzzles and their order
// come from Generated.json, the marks from LevelsData.gd, and the tests check that the two still
// fit together after a restart, a drop, a kill or damage.
class GeneratedPuzzlesTest : public gmtest::GameFixture {
protected:
    GeneratedPuzzlesTest() : GameFixture("generated") {}

    // A run's start: the built-in pack, the list's pack, then the catalogue wakes.
    LevelsController* Start() {
        if (catalogue) engine::World::Destroy(catalogue->gameObject());
        Step();
        // Without this the list would still be in memory, and a restart would prove nothing about
        // the file.
        GeneratedPuzzles::ResetForTests();
        // The batch lives until the function returns, so the packs are filled before the catalogue
        // wakes.
        engine::World::Batch batch;
        auto* c = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        auto pack = std::make_unique<PackInfo>();
        pack->name = "animals";
        pack->isOpen = true;
        LevelInfo cat;
        cat.name = "cat";
        cat.w = 2;
        cat.h = 1;
        cat.result = "11";
        pack->AddLevel(std::move(cat));
        c->packs.push_back(std::move(pack));
        // The generated levels must be in place before the catalogue wakes, so that saved marks
        // find the levels they belong to.
        GeneratedPuzzles::AddPack(c->packs);
        catalogue = c;
        return c;
    }
    static PuzzleCode::Puzzle Code(int seed) {
        // A 6 by 5 puzzle, so progress has 30 cells. The same seed gives the same name, code and
        // grid, which lets tests build the expected values again instead of keeping them.
        return PuzzleCode::FromGenerated({6, 5, 2, static_cast<std::uint32_t>(seed)});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& l : catalogue->GetPackInfo("generated")->levels) out.push_back(l->name);
        return out;
    }
    std::optional<std::vector<PackSavedData>> Saved() {
        // Reads the save file itself rather than the catalogue, to show what is really on disk.
        return ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd");
    }

    // Replaced by each Start. A LevelInfo reference taken before a restart belongs to the old
    // catalogue and has to be looked up again.
    LevelsController* catalogue = nullptr;
};

TEST_F(GeneratedPuzzlesTest, NewestFirstAndBackAfterARestartWithTheirMarks) {
    Start();
    ASSERT_EQ(catalogue->packs.size(), 2u);
    // First, where the daily pack is not.
    EXPECT_EQ(catalogue->packs[0]->name, "generated");
    EXPECT_TRUE(catalogue->packs[0]->levels.empty());

    LevelInfo& first = GeneratedPuzzles::Add(*catalogue, Code(1));
    EXPECT_EQ(first.title, "generated_title");
    EXPECT_EQ(first.w, 6);
    first.progress[0] = '1';
    catalogue->Save();
    GeneratedPuzzles::Add(*catalogue, Code(2));
    const auto entered = PuzzleCode::Read("2x2:2/0/1/1");
    LevelInfo& third = GeneratedPuzzles::Add(*catalogue, entered);
    EXPECT_EQ(third.title, "entered_title");
    EXPECT_EQ(Names(), (std::vector<std::string>{entered.name, Code(2).name, Code(1).name}));
    EXPECT_EQ(GeneratedPuzzles::CodeOf(Code(1).name), Code(1).code);
    EXPECT_EQ(GeneratedPuzzles::CodeOf(entered.name), "2x2:2/0/1/1");
    // A level from a built-in pack has no code.
    EXPECT_FALSE(GeneratedPuzzles::CodeOf("cat"));

    // Playing one again puts it back on top without a copy.
    LevelInfo& again = GeneratedPuzzles::Add(*catalogue, Code(1));
    // The same address means the record was moved within the pack, not rebuilt, so references to
    // it and its marks stay good.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(Names(), (std::vector<std::string>{Code(1).name, entered.name, Code(2).name}));

    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{Code(1).name, entered.name, Code(2).name}));
    // Looked up by name, because first pointed into the catalogue that Start destroyed.
    LevelInfo* back = catalogue->GetLevelInfo(Code(1).name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->result, Code(1).result);
    EXPECT_EQ(back->progress[0], '1');
    EXPECT_EQ(GeneratedPuzzles::CodeOf(entered.name), "2x2:2/0/1/1");
}

TEST_F(GeneratedPuzzlesTest, TheLastFiftyAreKeptAndTheDroppedOnesMarksGoAtTheNextStart) {
    Start();
    LevelInfo& oldest = GeneratedPuzzles::Add(*catalogue, Code(100));
    LevelInfo* oldestAddress = &oldest;
    oldest.progress[0] = '1';
    // With seed 100 already there, these make 51 puzzles, seeds 100 to 150. The limit of 50 pushes
    // out only the oldest, which leaves 150 in front and 101 at the back.
    for (int k = 1; k <= 50; ++k) GeneratedPuzzles::Add(*catalogue, Code(100 + k));
    ASSERT_EQ(Names().size(), 50u);
    EXPECT_EQ(Names().front(), Code(150).name);
    EXPECT_EQ(Names().back(), Code(101).name);
    EXPECT_FALSE(catalogue->GetLevelInfo(Code(100).name));
    // A view that still held the dropped record reads a live one.
    EXPECT_EQ(oldestAddress->progress[0], '1');

    Start();
    EXPECT_EQ(Names().size(), 50u);
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    // The dropped puzzle is gone from the list, so the start must also have cleared its entry from
    // the save file, or old marks would pile up there.
    for (const auto& pack : *saved)
        for (const auto& level : pack.levels) EXPECT_NE(level.name, Code(100).name);
}

TEST_F(GeneratedPuzzlesTest, AKillBetweenTheListAndTheSaveFileLeavesFilesThatAgree) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "without a writer thread the journal still holds the change after the save, "
                    "so putting the old save file back is not the state a kill leaves";
#endif
    Start();
    GeneratedPuzzles::Add(*catalogue, Code(7));
    // The save file as it was before the second puzzle, the list as it is after it: the state
    // a kill between the two writes leaves.
    const std::string before = engine::ReadWholeFile(dataFolder / "LevelsData.gd", 1 << 20);
    GeneratedPuzzles::Add(*catalogue, Code(8)).progress[1] = '2';
    catalogue->Save();
    // Puts back the save file from before seed 8, while the list already names it. The mark set on
    // that puzzle is lost with the newer save file.
    engine::WriteFileAtomic(dataFolder / "LevelsData.gd", before);

    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{Code(8).name, Code(7).name}));
    // A listed puzzle without saved marks simply starts blank, 6 x 5 = 30 zeros. In the other
    // order, a kill could leave marks for a puzzle that no list describes.
    EXPECT_EQ(catalogue->GetLevelInfo(Code(8).name)->progress, std::string(30, '0'));
}

TEST_F(GeneratedPuzzlesTest, ADamagedListIsSetAsideReportedAndTheMarksAreKept) {
    Start();
    GeneratedPuzzles::Add(*catalogue, Code(3)).progress[0] = '1';
    catalogue->Save();
    // Well-formed JSON, but the entry's name holds a path and its other fields are absent, so the
    // list is refused for its content.
    std::ofstream(dataFolder / "Generated.json") << "{\"puzzles\": [{\"name\": \"../x\"}]}";
    std::vector<StorageProblem> problems;
    // Added before Start, since the list is read and the problem reported during it.
    LevelsController::OnStorageProblem().Add(
        this, [&](const StorageProblem& p) { problems.push_back(p); });
    Start();
    // The handler refers to the local vector, so it must not outlive this test body.
    LevelsController::OnStorageProblem().Remove(this);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StorageProblem::Kind::GeneratedSetAside);
    EXPECT_TRUE(fs::exists(dataFolder / problems[0].keptAs));
    EXPECT_TRUE(Names().empty());
    // The marks stay in the save file, for the list brought back by hand.
    bool kept = false;
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    for (const auto& pack : *saved)
        for (const auto& level : pack.levels)
            kept |= level.name == Code(3).name && level.progress[0] == '1';
    // Unlike a puzzle dropped by the limit, whose marks the next start clears, one missing because
    // its list was damaged must keep them. A cleanup that went by the empty pack alone would
    // delete them.
    EXPECT_TRUE(kept);
}

TEST(GeneratedPuzzlesFile, EntriesReadBackAndBadOnesAreRefused) {
    // One entry whose name is its code, and one whose name and code differ, so a mix-up of the two
    // fields would show. Each result has width x height cells: 25 and 2.
    const std::vector<GeneratedPuzzles::Entry> entries = {
        {"G5x5-1-00000", "G5x5-1-00000", 5, 5, std::string(25, '1')},
        {"C2x1-ABCDEFGH", "2x1:1/0/1", 2, 1, "10"}};
    // Reading back what was written must give equal entries in the same order, since the order is
    // what puts the newest first.
    EXPECT_EQ(GeneratedPuzzles::Parse(GeneratedPuzzles::Serialize(entries)), entries);
    // The first three have the wrong shape: no object at the root, no array, no object in the
    // array. The others each carry a bad field: a slash in the name, one cell for a 2 by 1 grid, a
    // cell that is no digit, a width of 99, an empty code.
    for (
        const char* bad : {
            "[]",
            "{\"puzzles\": 3}",
            "{\"puzzles\": [1]}",
            R"({"puzzles": [{"name": "a/b", "code": "x", "width": 1, "height": 1, "result": "1"}]})",
            R"({"puzzles": [{"name": "a", "code": "x", "width": 2, "height": 1, "result": "1"}]})",
            R"({"puzzles": [{"name": "a", "code": "x", "width": 1, "height": 1, "result": "x"}]})",
            R"({"puzzles": [{"name": "a", "code": "x", "width": 99, "height": 1, "result": "1"}]})",
            R"({"puzzles": [{"name": "a", "code": "", "width": 1, "height": 1, "result": "1"}]})",
        })
        EXPECT_THROW(GeneratedPuzzles::Parse(bad), std::exception) << bad;
}

}  // namespace
