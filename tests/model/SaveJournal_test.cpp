// The journal of changed puzzles: its records and their replay, and the catalogue that appends a
// change of one puzzle to it instead of rewriting the save file, folds it in at the end of a run
// and replays it after a kill, whatever moment of a fold the kill fell on.
#include "model/SaveJournal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "model/LevelsController.h"
#include "model/ServiceSaveData.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestCatalogue.h"

namespace fs = std::filesystem;

namespace {

TEST(SaveJournal, RecordsRoundTripAndATornOrDamagedTailEndsThem) {
    const std::vector<JournalEntry> entries = {
        {"animals", {"cat", true, "0120"}},
        {"food", {"apple", false, ""}},
        {"", {std::string("n\0\n", 3), true, std::string(10000, '2')}},
    };
    std::string bytes = SaveJournal::EmptyJournal();
    for (const auto& e : entries) bytes += SaveJournal::EncodeEntry(e);
    std::string problem;
    EXPECT_EQ(SaveJournal::DecodeEntries(bytes, &problem), entries);
    EXPECT_EQ(problem, "");

    // A kill in the middle of an append: every whole record before it stays.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 10000, bytes.size() - 10020}) {
        problem.clear();
        const auto read = SaveJournal::DecodeEntries(bytes.substr(0, cut), &problem);
        EXPECT_EQ(read, std::vector<JournalEntry>(entries.begin(), entries.begin() + 2)) << cut;
        EXPECT_THAT(problem, ::testing::HasSubstr("cut short"));
    }
    std::string damaged = bytes;
    damaged[damaged.size() - 5] ^= 1;
    problem.clear();
    EXPECT_EQ(SaveJournal::DecodeEntries(damaged, &problem).size(), 2u);
    EXPECT_THAT(problem, ::testing::HasSubstr("damaged"));
    problem.clear();
    EXPECT_TRUE(SaveJournal::DecodeEntries("something else", &problem).empty());
    EXPECT_EQ(problem, "not a journal");
    // A journal killed before its first bytes were all written holds nothing, quietly.
    for (std::size_t cut = 0; cut < SaveJournal::MAGIC.size(); ++cut) {
        problem.clear();
        EXPECT_TRUE(SaveJournal::DecodeEntries(bytes.substr(0, cut), &problem).empty());
        EXPECT_EQ(problem, "") << cut;
    }
}

TEST(SaveJournal, ReplayTakesTheNewestStateOfEachPuzzleAndKeepsWhatTheFileLacks) {
    std::vector<PackSavedData> packs = {{"animals", true, {{"cat", false, "0000"}}}};
    SaveJournal::Apply(packs, {{"animals", {"cat", true, "1000"}},
                               {"animals", {"dog", true, "12"}},
                               {"daily", {"daily_2026-01-01", true, "2"}},
                               {"animals", {"cat", true, "1200"}}});
    EXPECT_EQ(packs, (std::vector<PackSavedData>{
                         {"animals", true, {{"cat", true, "1200"}, {"dog", true, "12"}}},
                         {"daily", false, {{"daily_2026-01-01", true, "2"}}}}));
}

class JournalCatalogueTest : public gmtest::GameFixture {
protected:
    JournalCatalogueTest() : GameFixture("journal") {}
    void AddScenes() override {
        game.AddScene("scenes/MainMenu.scene", [](engine::Scene&) {});
        game.AddScene("scenes/Play.scene", [](engine::Scene&) {});
    }

    static std::vector<std::unique_ptr<PackInfo>> Packs() {
        std::vector<std::unique_ptr<PackInfo>> packs;
        for (const char* name : {"animals", "food"}) {
            auto pack = std::make_unique<PackInfo>();
            pack->name = name;
            pack->isOpen = true;
            for (int k = 0; k < 3; ++k) {
                LevelInfo l;
                l.name = std::string(name) + std::to_string(k);
                l.w = 2;
                l.h = 2;
                l.result = "1001";
                pack->AddLevel(std::move(l));
            }
            packs.push_back(std::move(pack));
        }
        return packs;
    }
    LevelsController* Create() {
        engine::World::Batch batch;
        auto* c = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        c->packs = Packs();
        return c;
    }
    void End(LevelsController* c) {
        engine::World::Destroy(c->gameObject());
        world.Tick(1.0 / 60);
    }
    std::string FileProgress(const std::string& name) {
        const auto file = ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd");
        for (const auto& p : *file)
            for (const auto& l : p.levels)
                if (l.name == name) return l.progress;
        return "(none)";
    }
    // The data folder as a kill at this moment would leave it, started again.
    std::string AfterAKill(const std::string& name) {
        const fs::path copy = dataFolder.parent_path() / (dataFolder.filename().string() + "-kill");
        fs::remove_all(copy);
        fs::copy(dataFolder, copy, fs::copy_options::recursive);
        const fs::path own = dataFolder;
        End(LevelsController::Instance());
        fs::remove_all(own);
        fs::rename(copy, own);
        LevelsController* c = Create();
        return c->GetLevelInfo(name)->progress;
    }
};

TEST_F(JournalCatalogueTest, AChangeOfOnePuzzleGoesToTheJournalAndACleanEndFoldsItIn) {
    LevelsController* c = Create();
    c->Save();
    const std::string before = engine::ReadWholeFile(dataFolder / "LevelsData.gd", 1 << 20);
    LevelInfo& cat = *c->GetLevelInfo("animals1");
    cat.progress = "1200";
    c->SaveLevel(cat);
    c->SaveLevel(cat);  // the same state again appends nothing
    std::string problem;
    EXPECT_EQ(SaveJournal::ReadAll(&problem),
              (std::vector<JournalEntry>{{"animals", {"animals1", true, "1200"}}}));
    EXPECT_EQ(gmtest::SavedProgress("animals1"), "1200");
    // A clean end: the save file holds it, as its other readers expect, and no journal stays.
    End(c);
    EXPECT_NE(engine::ReadWholeFile(dataFolder / "LevelsData.gd", 1 << 20), before);
    EXPECT_EQ(FileProgress("animals1"), "1200");
    EXPECT_FALSE(fs::exists(dataFolder / "LevelsData.journal"));
    EXPECT_FALSE(fs::exists(dataFolder / "LevelsData.journal.old"));
}

TEST_F(JournalCatalogueTest, AKillAfterAnAppendKeepsTheChange) {
    LevelsController* c = Create();
    c->Save();
    LevelInfo& l = *c->GetLevelInfo("food2");
    l.progress = "2002";
    c->SaveLevel(l);
    EXPECT_EQ(AfterAKill("food2"), "2002");
    // The replayed change reaches the save file at that start.
    End(LevelsController::Instance());
    EXPECT_EQ(FileProgress("food2"), "2002");
}

// The states a fold passes through: the journal sealed beside the old save file, the new save
// file beside the sealed journal it holds, each with newer records in a fresh journal.
TEST_F(JournalCatalogueTest, EveryMomentOfAFoldReplaysToTheNewestState) {
    const std::vector<PackSavedData> oldFile = {
        {"animals", true, {{"animals0", true, "0000"}, {"animals1", true, "0000"}}}};
    const std::vector<PackSavedData> newFile = {
        {"animals", true, {{"animals0", true, "1000"}, {"animals1", true, "0000"}}}};
    const std::string sealed =
        SaveJournal::EmptyJournal() + SaveJournal::EncodeEntry({"animals", {"animals0", true, "1000"}});
    const std::string fresh =
        SaveJournal::EmptyJournal() + SaveJournal::EncodeEntry({"animals", {"animals1", true, "0001"}}) +
        SaveJournal::EncodeEntry({"animals", {"animals0", true, "1100"}});
    for (const auto* file : {&oldFile, &newFile}) {
        SCOPED_TRACE(file == &oldFile ? "sealed, before the save file" : "after the save file");
        ServiceSaveData::Save(*file, "LevelsData.gd");
        gmtest::WriteText(dataFolder / "LevelsData.journal.old", sealed);
        gmtest::WriteText(dataFolder / "LevelsData.journal", fresh);
        LevelsController* c = Create();
        EXPECT_EQ(c->GetLevelInfo("animals0")->progress, "1100");
        EXPECT_EQ(c->GetLevelInfo("animals1")->progress, "0001");
        // A kill again, during this start: nothing read is lost either.
        EXPECT_EQ(AfterAKill("animals0"), "1100");
        End(LevelsController::Instance());
        EXPECT_EQ(FileProgress("animals0"), "1100");
        EXPECT_EQ(FileProgress("animals1"), "0001");
    }
}

TEST_F(JournalCatalogueTest, AJournalWithATornTailKeepsItsRecordsAndTakesNewOnes) {
    ServiceSaveData::Save(std::vector<PackSavedData>{{"animals", true, {{"animals0", true, "0000"}}}},
                          "LevelsData.gd");
    const std::string torn = SaveJournal::EncodeEntry({"animals", {"animals1", true, "2222"}});
    gmtest::WriteText(dataFolder / "LevelsData.journal",
                      SaveJournal::EmptyJournal() +
                          SaveJournal::EncodeEntry({"animals", {"animals0", true, "1001"}}) +
                          torn.substr(0, torn.size() / 2));
    LevelsController* c = Create();
    EXPECT_EQ(c->GetLevelInfo("animals0")->progress, "1001");
    EXPECT_EQ(c->GetLevelInfo("animals1")->progress, "0000");
    LevelInfo& l = *c->GetLevelInfo("animals2");
    l.progress = "0110";
    c->SaveLevel(l);
    EXPECT_EQ(AfterAKill("animals2"), "0110");
    EXPECT_EQ(LevelsController::Instance()->GetLevelInfo("animals0")->progress, "1001");
}

TEST_F(JournalCatalogueTest, AJournalThatCannotBeWrittenIsReportedAndTheNextSaveWritesAgain) {
    LevelsController* c = Create();
    c->Save();
    int problems = 0;
    LevelsController::OnStorageProblem().Add(this, [&](const StorageProblem&) { ++problems; });
    LevelInfo& l = *c->GetLevelInfo("animals0");
    l.progress = "1000";
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Write);
    c->SaveLevel(l);
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    EXPECT_TRUE(c->SaveFailing());
    EXPECT_EQ(problems, 1);
    c->SaveLevel(l);
    EXPECT_FALSE(c->SaveFailing());
    EXPECT_EQ(AfterAKill("animals0"), "1000");
    LevelsController::OnStorageProblem().Remove(this);
}

// The name index answers as the scan over packs did: the first match in pack order, and
// puzzles added by the catalogue's operations or straight into a pack.
TEST_F(JournalCatalogueTest, TheNameIndexFollowsThePacks) {
    LevelsController* c = Create();
    EXPECT_EQ(c->GetLevelInfo("food1"), c->packs[1]->levels[1].get());
    EXPECT_EQ(c->PackOf(*c->GetLevelInfo("food1")), c->packs[1].get());
    LevelInfo twin;
    twin.name = "animals0";
    c->AddedLevelToPack("food", twin);
    EXPECT_EQ(c->GetLevelInfo("animals0"), c->packs[0]->levels[0].get());
    LevelInfo late;
    late.name = "late";
    c->packs[0]->AddLevel(late);
    EXPECT_EQ(c->GetLevelInfo("late"), c->packs[0]->levels.back().get());
    c->packs.erase(c->packs.begin());
    EXPECT_EQ(c->GetLevelInfo("animals0"), c->packs[0]->levels.back().get());
    EXPECT_EQ(c->GetLevelInfo("late"), nullptr);
}

}  // namespace
