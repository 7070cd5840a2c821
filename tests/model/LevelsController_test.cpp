// The catalogue over a real data folder: first start, merging a saved file, damaged and
// unreadable files, filters and lamps from preferences, saving operations, one live catalogue.
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/debug/Log.h"
#include "model/ServiceSaveData.h"
#include "model/UndoStore.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestCatalogue.h"

namespace fs = std::filesystem;
using org::velmora::framework::debug::Log;
using ::testing::HasSubstr;

namespace {

LevelInfo Level(std::string name, bool isOpen, std::string result, std::string progress = "") {
    LevelInfo l;
    l.name = std::move(name);
    l.isOpen = isOpen;
    l.w = static_cast<int>(result.size());
    l.h = 1;
    l.result = std::move(result);
    l.progress = std::move(progress);
    return l;
}

std::unique_ptr<PackInfo> Pack(std::string name, bool isOpen, std::vector<LevelInfo> levels) {
    auto p = std::make_unique<PackInfo>();
    p->name = std::move(name);
    p->isOpen = isOpen;
    for (auto& l : levels) p->AddLevel(std::move(l));
    return p;
}

// Built-in catalogue: an open pack with a closed puzzle, a closed pack, an open pack.
std::vector<std::unique_ptr<PackInfo>> BuiltIn() {
    std::vector<std::unique_ptr<PackInfo>> packs;
    packs.push_back(
        Pack("animals", true, {Level("cat", false, "0110"), Level("dog", false, "101")}));
    packs.push_back(Pack("food", false, {Level("apple", false, "11", "21")}));
    packs.push_back(Pack("tools", true, {Level("saw", false, "1")}));
    return packs;
}

class LevelsControllerTest : public gmtest::GameFixture {
protected:
    LevelsControllerTest() : GameFixture("levels") {}
    void AddScenes() override {
        game.AddScene("scenes/MainMenu.scene", [](engine::Scene&) {});
        game.AddScene("scenes/Play.scene", [](engine::Scene&) {});
    }
    void SetUp() override {
        ASSERT_EQ(LevelsController::Instance(), nullptr);
        GameFixture::SetUp();
    }

    // Creates a catalogue whose built-in packs are set before it wakes.
    LevelsController* Create(std::vector<std::unique_ptr<PackInfo>> packs = BuiltIn()) {
        engine::World::Batch batch;
        auto* c = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
        c->packs = std::move(packs);
        return c;
    }
    std::optional<std::vector<PackSavedData>> SavedFile() {
        return ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd");
    }
    void WriteFile(const std::string& bytes) {
        std::ofstream(dir / "LevelsData.gd", std::ios::binary) << bytes;
    }
    std::vector<PackSavedData> Snapshot(const LevelsController& c) {
        std::vector<PackSavedData> out;
        for (const auto& p : c.packs) {
            out.push_back({p->name, p->isOpen, {}});
            for (const auto& l : p->levels)
                out.back().levels.push_back({l->name, l->isOpen, l->progress});
        }
        return out;
    }

    // Ends the live catalogue, as the end of a run does, and starts another.
    LevelsController* Recreate(std::vector<std::unique_ptr<PackInfo>> packs) {
        engine::World::Destroy(LevelsController::Instance()->gameObject());
        world.Tick(1.0 / 60);
        return Create(std::move(packs));
    }
    std::string ProgressIn(const std::optional<std::vector<PackSavedData>>& file,
                           const std::string& name) {
        if (file)
            for (const auto& p : *file)
                for (const auto& l : p.levels)
                    if (l.name == name) return l.progress;
        return "(none)";
    }

    const fs::path& dir = dataFolder;
    engine::MemoryPreferences*& preferences = prefs;
};

// The puzzle after a win: the next open, unsolved one the filters show, in the grid's order,
// wrapping round; none when every such puzzle is solved.
TEST_F(LevelsControllerTest, NextToPlayIsTheNextOpenUnsolvedPuzzleTheFiltersShow) {
    std::vector<gmtest::TestPuzzle> puzzles = {
        {"a", 5, 5, std::string(25, '1'), std::string(25, '1')},  // solved
        {"b", 5, 5, std::string(25, '1')},
        {"c", 5, 5, std::string(25, '1'), {}, false},  // locked
        {"d", 15, 15, std::string(225, '1')},
        {"e", 5, 5, std::string(25, '1'), std::string(25, '1')},  // solved
    };
    std::vector<std::unique_ptr<PackInfo>> packs;
    packs.push_back(gmtest::MakeTestPack("p", puzzles));
    auto* c = Create(std::move(packs));
    Step();
    auto name = [&](const char* after) {
        const LevelInfo* next = c->NextToPlay(c->GetLevelInfo(after));
        return next ? next->name : std::string("none");
    };
    EXPECT_EQ(name("a"), "b");
    EXPECT_EQ(name("b"), "d");  // the locked one is passed over
    EXPECT_EQ(name("d"), "b");  // round to the start, past the solved one
    EXPECT_EQ(name("e"), "b");
    c->SetFilterSize(CrossSize::MEDIUM);
    EXPECT_EQ(name("a"), "d");
    EXPECT_EQ(name("d"), "none");  // the only medium one is the one just played
    c->SetFilterSize(CrossSize::ALL);
    c->SetFilterState(CrossState::DONE);
    EXPECT_EQ(name("a"), "none");
}

TEST_F(LevelsControllerTest, FirstStartOpensOpenPacksAndCreatesTheFile) {
    LevelsController* c = Create();
    ASSERT_EQ(LevelsController::Instance(), c);
    std::vector<PackSavedData> want = {
        {"animals", true, {{"cat", true, "0000"}, {"dog", true, "000"}}},
        {"food", false, {{"apple", false, "21"}}},
        {"tools", true, {{"saw", true, "0"}}},
    };
    EXPECT_EQ(Snapshot(*c), want);
    EXPECT_EQ(SavedFile(), want);
}

TEST_F(LevelsControllerTest, SavedFileIsMergedIntoTheBuiltInCatalogue) {
    ServiceSaveData::Save(
        std::vector<PackSavedData>{
            {"animals", true, {{"cat", false, "0120"}}},  // locked puzzle of an open pack
            {"gone", true, {{"ghost", true, "1"}, {"apple", true, "1111"}}},  // unknown pack
            {"food", false, {{"nobody", true, "1"}}},                         // unknown puzzle
            {"tools", false, {{"saw", false, "1"}}},  // closes a pack open in the build
        },
        "LevelsData.gd");
    LevelsController* c = Create();
    std::vector<PackSavedData> want = {
        // dog is absent from the file: keeps its built-in lock even inside an open pack.
        {"animals", true, {{"cat", true, "0120"}, {"dog", false, "000"}}},
        // apple's saved marks have the wrong length: reset; its saved open flag still applies.
        {"food", false, {{"apple", true, "00"}}},
        {"tools", false, {{"saw", false, "1"}}},
    };
    EXPECT_EQ(Snapshot(*c), want);
    // What the catalogue does not hold is written back as it was read, after the known entries:
    // a puzzle of a known pack after that pack's puzzles, an unknown pack (without the puzzle
    // that moved to another pack) after all packs.
    // apple's marks that do not fit are kept as well, until the player marks the new board.
    std::vector<PackSavedData> file = want;
    file[1].levels[0].progress = "1111";
    file[1].levels.push_back({"nobody", true, "1"});
    file.push_back({"gone", true, {{"ghost", true, "1"}}});
    EXPECT_EQ(SavedFile(), file);
    std::vector<std::string> logged;
    for (const auto& entry : Log::Logs) logged.push_back(entry.Text);
    EXPECT_THAT(logged, ::testing::ElementsAre(HasSubstr("saved puzzle \"ghost\" of pack \"gone\""),
                                               HasSubstr("saved marks of puzzle \"apple\" have 4"),
                                               HasSubstr("saved pack \"gone\" is not in"),
                                               HasSubstr("saved puzzle \"nobody\"")));
}

// A puzzle whose size changed in the content folder starts empty, keeps its saved marks in the
// file while the new board stays unmarked, and has them back when its content does; its history
// is left alone, not set aside.
TEST_F(LevelsControllerTest, MarksThatDoNotFitAResizedPuzzleComeBackWithItsContent) {
    ServiceSaveData::Save(
        std::vector<PackSavedData>{{"animals", true, {{"cat", true, "0120"}, {"dog", true, "101"}}}},
        "LevelsData.gd");
    fs::create_directories(dir / "UndoHistory");
    gmtest::WriteText(dir / "UndoHistory" / "cat.json",
                      R"({"version":1,"name":"cat","progress":"0120","position":1,"steps":[[16]]})");
    auto resized = BuiltIn();
    resized[0]->levels[0]->w = 3;
    resized[0]->levels[0]->h = 1;
    resized[0]->levels[0]->result = "101";
    LevelsController* c = Create(std::move(resized));
    EXPECT_EQ(c->GetLevelInfo("cat")->progress, "000");
    c->Save();
    EXPECT_EQ(ProgressIn(SavedFile(), "cat"), "0120");
    UndoStore::Loaded history = UndoStore::Load(*c->GetLevelInfo("cat"));
    EXPECT_FALSE(history.setAside);
    EXPECT_EQ(history.history.size(), 0u);
    EXPECT_TRUE(fs::exists(dir / "UndoHistory" / "cat.json"));

    // The real content again: the marks and their history are back.
    c = Recreate(BuiltIn());
    EXPECT_EQ(c->GetLevelInfo("cat")->progress, "0120");
    EXPECT_EQ(UndoStore::Load(*c->GetLevelInfo("cat")).history.position(), 1u);

    // Marks on the resized board are the puzzle's from then on.
    auto again = BuiltIn();
    again[0]->levels[0]->w = 3;
    again[0]->levels[0]->h = 1;
    again[0]->levels[0]->result = "101";
    c = Recreate(std::move(again));
    c->GetLevelInfo("cat")->progress = "100";
    c->Save();
    EXPECT_EQ(ProgressIn(SavedFile(), "cat"), "100");
}

// Progress never depends on the content: what a start without some packs or puzzles cannot place
// survives its saves, and the next start with the content back restores it.
TEST_F(LevelsControllerTest, ProgressOfMissingContentComesBackWithTheContent) {
    const std::vector<PackSavedData> full = {
        {"animals", true, {{"cat", true, "0110"}, {"dog", true, "101"}}},
        {"food", false, {{"apple", true, "21"}}},
        {"tools", true, {{"saw", true, "1"}}},
    };
    ServiceSaveData::Save(full, "LevelsData.gd");
    const std::string fullBytes = engine::ReadWholeFile(dir / "LevelsData.gd", 1 << 20);

    // A content folder without "tools" and "dog".
    auto partial = BuiltIn();
    partial[0]->levels.pop_back();
    partial.pop_back();
    LevelsController* c = Create(std::move(partial));
    c->GetLevelInfo("cat")->progress = "1111";
    c->Save();
    EXPECT_EQ(SavedFile(), (std::vector<PackSavedData>{
                               {"animals", true, {{"cat", true, "1111"}, {"dog", true, "101"}}},
                               {"food", false, {{"apple", true, "21"}}},
                               {"tools", true, {{"saw", true, "1"}}},
                           }));
    // A puzzle that arrives during the run is no longer kept twice.
    c->AddedLevelToPack("animals", Level("dog", true, "101", "000"));
    c->Save();
    EXPECT_EQ((*SavedFile())[0].levels,
              (std::vector<LevelSavedData>{{"cat", true, "1111"}, {"dog", true, "000"}}));
    engine::World::Destroy(c->gameObject());
    world.Tick(1.0 / 60);

    ServiceSaveData::Save(full, "LevelsData.gd");
    Log::Logs.clear();
    c = Create();
    EXPECT_EQ(Snapshot(*c), full);
    EXPECT_TRUE(Log::Logs.empty());
    // Only known entries: the file is today's bytes, and an unchanged start does not write it.
    EXPECT_EQ(engine::ReadWholeFile(dir / "LevelsData.gd", 1 << 20), fullBytes);
}

TEST_F(LevelsControllerTest, AStartWithoutChangesWritesNothing) {
    LevelsController* c = Create();  // first start: writes the file once
    struct stat before {};
    ASSERT_EQ(::stat((dir / "LevelsData.gd").c_str(), &before), 0);
    c->Save();  // nothing changed: the same file stays, not even replaced by the same bytes
    engine::World::Destroy(c->gameObject());
    world.Tick(1.0 / 60);
    c = Create();
    struct stat after {};
    ASSERT_EQ(::stat((dir / "LevelsData.gd").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);

    c->GetLevelInfo("cat")->progress = "0001";
    c->Save();
    ASSERT_EQ(::stat((dir / "LevelsData.gd").c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ((*SavedFile())[0].levels[0].progress, "0001");

    // A file removed or replaced behind the game's back is written again, even unchanged.
    fs::remove(dir / "LevelsData.gd");
    c->Save();
    EXPECT_EQ((*SavedFile())[0].levels[0].progress, "0001");
}

// No puzzle at all (a missing or broken content folder): the progress file is left exactly as it
// is, the catalogue says why and never saves.
TEST_F(LevelsControllerTest, AStartWithoutContentLeavesTheFileAlone) {
    ServiceSaveData::Save(std::vector<PackSavedData>{{"animals", true, {{"cat", true, "0110"}}}},
                          "LevelsData.gd");
    const std::string bytes = engine::ReadWholeFile(dir / "LevelsData.gd", 1 << 20);
    for (bool withEmptyPack : {false, true}) {
        std::vector<std::unique_ptr<PackInfo>> packs;
        if (withEmptyPack) packs.push_back(Pack("animals", true, {}));
        Log::Logs.clear();
        LevelsController* c = Create(std::move(packs));
        EXPECT_FALSE(c->HasContent());
        c->Save();
        engine::AppLifecycle::OnQuitting().Invoke();
        EXPECT_EQ(engine::ReadWholeFile(dir / "LevelsData.gd", 1 << 20), bytes);
        ASSERT_EQ(Log::Logs.size(), 1u);
        EXPECT_THAT(Log::Logs[0].Text, HasSubstr("holds no puzzle"));
        engine::World::Destroy(c->gameObject());
        world.Tick(1.0 / 60);
    }
    EXPECT_TRUE(Create()->HasContent());
}

TEST_F(LevelsControllerTest, StorageProblemsAreReportedOncePerCause) {
    std::vector<StorageProblem> problems;
    LevelsController::OnStorageProblem().Add(
        this, [&](const StorageProblem& p) { problems.push_back(p); });

    WriteFile("not a save file");
    LevelsController* c = Create();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, StorageProblem::Kind::DamagedFileSetAside);
    EXPECT_EQ(problems[0].keptAs, "LevelsData.gd.damaged-20231114T221320Z");

    Log::Logs.clear();
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Write);
    for (const char* marks : {"1000", "1100", "1110"}) {
        c->GetLevelInfo("cat")->progress = marks;
        c->Save();
    }
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Fsync);
    c->GetLevelInfo("cat")->progress = "0001";
    c->Save();
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[1].kind, StorageProblem::Kind::CannotSave);
    EXPECT_EQ(problems[1].reason, "No space left on device");
    EXPECT_EQ(problems[1].folder, dir.string());
    // glibc's words, or musl's in the WebAssembly build.
    EXPECT_THAT(problems[2].reason, ::testing::AnyOf("Input/output error", "I/O error"));
    EXPECT_EQ(Log::Logs.size(), 4u);  // the log hears of every failure

    // The next save writes from memory.
    c->Save();
    EXPECT_EQ((*SavedFile())[0].levels[0].progress, "0001");
    LevelsController::OnStorageProblem().Remove(this);
}

TEST_F(LevelsControllerTest, ADamagedFileIsKeptAsideAndTheGameStartsFresh) {
    const std::string garbage = ServiceSaveData::EncodePacks({{"animals", true, {}}}).substr(0, 40);
    for (const std::string& bad : {garbage, std::string("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0"
                                                        "\x06\1\0\0\0\2hi\x0b",
                                                        26)}) {
        WriteFile(bad);
        LevelsController* c = Create();
        const fs::path aside = dir / "LevelsData.gd.damaged-20231114T221320Z";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(engine::ReadWholeFile(aside, 1 << 20), bad);
        EXPECT_EQ(SavedFile(), Snapshot(*c));
        EXPECT_TRUE(c->GetLevelInfo("cat")->isOpen);  // as on a first start
        ASSERT_EQ(Log::Logs.size(), 1u);
        EXPECT_EQ(Log::Logs[0].Type, Log::LogType::ERROR);
        EXPECT_THAT(Log::Logs[0].Text, HasSubstr("LevelsController.Load"));
        EXPECT_THAT(Log::Logs[0].Text, HasSubstr("LevelsData.gd.damaged-20231114T221320Z"));

        engine::World::Destroy(c->gameObject());
        world.Tick(1.0 / 60);
        fs::remove(aside);
        Log::Logs.clear();
    }
}

TEST_F(LevelsControllerTest, AnUnreadableFileIsLeftAloneAndTheGameStartsFresh) {
    // A folder in the file's place reads as an error of the file itself, as a denied or failing
    // read would: nothing proves the progress in it is damaged, so nothing may replace it.
    fs::create_directories(dir / "LevelsData.gd");
    std::ofstream(dir / "LevelsData.gd" / "keep") << "progress";
    LevelsController* c = Create();
    EXPECT_TRUE(c->GetLevelInfo("cat")->isOpen);  // as on a first start
    EXPECT_EQ(c->GetLevelInfo("cat")->progress, "0000");
    ASSERT_FALSE(Log::Logs.empty());
    EXPECT_EQ(Log::Logs[0].Type, Log::LogType::ERROR);
    EXPECT_THAT(Log::Logs[0].Text, HasSubstr("cannot be read"));

    c->UnlockLevel(c->GetLevelInfo("apple"));
    EXPECT_TRUE(fs::is_directory(dir / "LevelsData.gd"));
    EXPECT_TRUE(fs::exists(dir / "LevelsData.gd" / "keep"));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "LevelsData.gd") << "left behind: " << entry.path();
}

TEST_F(LevelsControllerTest, FiltersAndLampsFromPreferences) {
    struct Case {
        std::optional<std::string> size, state;
        CrossSize wantSize;
        CrossState wantState;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, CrossSize::ALL, CrossState::ALL},
        {"MEDIUM", "NOT_DONE", CrossSize::MEDIUM, CrossState::NOT_DONE},
        {"medium", "done", CrossSize::ALL, CrossState::ALL},
        {"BIG ", "BEGIN", CrossSize::ALL, CrossState::BEGIN},
        {"SMALL", "DONE", CrossSize::SMALL, CrossState::DONE},
    };
    for (const Case& c : cases) {
        engine::Preferences::DeleteAll();
        if (c.size) engine::Preferences::SetString("SIZE_FILTER_KEY", *c.size);
        if (c.state) engine::Preferences::SetString("STATE_FILTER_KEY", *c.state);
        LevelsController catalogue;
        catalogue.InitFilters();
        EXPECT_EQ(catalogue.FilterSize(), c.wantSize) << c.size.value_or("(none)");
        EXPECT_EQ(catalogue.FilterState(), c.wantState) << c.state.value_or("(none)");
    }

    engine::Preferences::SetInt("CountLamps", 1);
    LevelsController* c = Create();
    EXPECT_EQ(c->CountLamps(), 1);
    c->IncCountHelps(-1);
    EXPECT_EQ(c->CountLamps(), 0);
    EXPECT_EQ(engine::Preferences::GetInt("CountLamps", -5), 0);
    c->IncCountHelps(20);
    EXPECT_EQ(engine::Preferences::GetInt("CountLamps"), 20);

    c->ChangeFilterSize(CrossSize::BIG);
    c->ChangeFilterState(CrossState::NOT_DONE);
    EXPECT_EQ(c->FilterSize(), CrossSize::BIG);
    EXPECT_EQ(engine::Preferences::GetString("SIZE_FILTER_KEY"), "BIG");
    EXPECT_EQ(engine::Preferences::GetString("STATE_FILTER_KEY"), "NOT_DONE");
}

TEST_F(LevelsControllerTest, OperationsChangeRecordsAndSave) {
    LevelsController* c = Create();
    c->GetLevelInfo("cat")->progress = "1111";
    c->ResetAllLevels();
    EXPECT_EQ((*SavedFile())[0].levels[0], (LevelSavedData{"cat", true, "0000"}));
    EXPECT_FALSE(c->GetLevelInfo("apple")->isOpen);  // open flags stay

    std::vector<std::string> engineLog;
    engine::Debug::OnLogMessage().Add(this, [&](const std::string& m, const std::string&,
                                                engine::LogSeverity) { engineLog.push_back(m); });
    c->UnlockPack("food");
    engine::Debug::OnLogMessage().Remove(this);
    EXPECT_THAT(engineLog, ::testing::Contains("Unlock pack food"));
    EXPECT_EQ((*SavedFile())[1], (PackSavedData{"food", true, {{"apple", true, "00"}}}));
    EXPECT_THROW(c->UnlockPack("nothing"), std::invalid_argument);

    PackInfo* extra = c->CreateNewPack("animals", false);  // a second pack of that name
    EXPECT_EQ(c->GetPackInfo("animals"), c->packs[0].get());
    c->AddedLevelToPack("tools", Level("hammer", false, "11"));
    EXPECT_EQ(c->GetLevelInfo("hammer")->result, "11");
    EXPECT_THROW(c->AddedLevelToPack("none", Level("x", false, "1")), std::invalid_argument);
    c->UnlockLevel(c->GetLevelInfo("hammer"));
    EXPECT_THROW(c->UnlockLevel(c->GetLevelInfo("no such puzzle")), std::invalid_argument);
    EXPECT_EQ(SavedFile()->size(), 4u);
    EXPECT_EQ((*SavedFile())[3].name, extra->name);

    Log::Logs.clear();
    EXPECT_EQ(c->GetLevelInfo("no such puzzle"), nullptr);
    EXPECT_EQ(c->GetPackInfo("no such pack"), nullptr);
    EXPECT_TRUE(Log::Logs.empty());
}

TEST_F(LevelsControllerTest, FirstCatalogueLivesForTheRunAndCopiesRemoveThemselves) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "without a writer thread the catalogue writes the save file at once where "
                    "the desktop's writer would write it later";
#endif
    LevelsController* first = Create();
    first->GetLevelInfo("cat")->progress = "0110";
    world.scenes().LoadScene("Play");
    world.scenes().ApplySceneRequests();
    world.Tick(1.0 / 60);
    ASSERT_EQ(LevelsController::Instance(), first);
    EXPECT_FALSE(first->gameObject()->destroyed());

    // Going to the background saves the marks made since the last save.
    engine::AppLifecycle::OnWillEnterBackground().Invoke();
    EXPECT_EQ((*SavedFile())[0].levels[0].progress, "0110");

    fs::remove(dir / "LevelsData.gd");
    LevelsController* second = Create(BuiltIn());
    EXPECT_TRUE(second->gameObject()->destroyed());
    world.Tick(1.0 / 60);
    EXPECT_EQ(LevelsController::Instance(), first);
    EXPECT_FALSE(fs::exists(dir / "LevelsData.gd"));  // the copy neither loaded nor saved
    EXPECT_EQ(first->GetLevelInfo("cat")->progress, "0110");

    // Once destroyed, the catalogue no longer answers the background event.
    engine::World::Destroy(first->gameObject());
    world.Tick(1.0 / 60);
    EXPECT_EQ(LevelsController::Instance(), nullptr);
    engine::AppLifecycle::OnWillEnterBackground().Invoke();
    EXPECT_FALSE(fs::exists(dir / "LevelsData.gd"));
}

// Earlier days' daily puzzles in the file stay as they were, quietly; a day change while running
// brings the new day's puzzle to the top, and one the file kept under that name keeps its marks.
TEST_F(LevelsControllerTest, DailyPuzzlesOfOtherDaysStayAndANewDayTakesOverWhatWasKept) {
    const int day = calendar::DayNumber({2026, 12, 23});
    const LevelInfo tomorrow = DailyPuzzle::Generate(day + 1);
    std::string marks(tomorrow.result.size(), '0');
    marks[0] = '2';
    ServiceSaveData::Save(
        std::vector<PackSavedData>{
            {"daily", true, {{"daily-2026-12-22", true, "21"}, {tomorrow.name, true, marks}}}},
        "LevelsData.gd");
    auto packs = BuiltIn();
    DailyPuzzle::AddToday(packs, day);
    LevelsController* c = Create(std::move(packs));
    EXPECT_EQ(CountLogs(LogType::ERROR), 0) << "earlier days are expected, not errors";
    EXPECT_FALSE(DailyPuzzle::EnsureToday(*c, day));
    EXPECT_TRUE(DailyPuzzle::EnsureToday(*c, day + 1));
    PackInfo* daily = c->GetPackInfo("daily");
    ASSERT_EQ(daily->levels.size(), 2u);
    EXPECT_EQ(daily->levels[0]->name, tomorrow.name);
    EXPECT_EQ(daily->levels[0]->progress, marks);
    const auto saved = SavedFile();
    ASSERT_TRUE(saved);
    ASSERT_EQ((*saved)[0].name, "daily");
    std::vector<std::string> names;
    for (const auto& l : (*saved)[0].levels) names.push_back(l.name);
    EXPECT_EQ(names, (std::vector<std::string>{tomorrow.name, "daily-2026-12-23", "daily-2026-12-22"}));
}

// The calendar opens earlier days: each comes in date order, newest first, with the marks the
// file kept for it, and once only.
TEST_F(LevelsControllerTest, AnEarlierDayOpenedFromTheCalendarTakesItsPlaceAndItsMarks) {
    const int day = calendar::DayNumber({2026, 12, 23});
    const LevelInfo threeAgo = DailyPuzzle::Generate(day - 3);
    std::string marks(threeAgo.result.size(), '0');
    marks[1] = '1';
    ServiceSaveData::Save(
        std::vector<PackSavedData>{{"daily", true, {{threeAgo.name, true, marks}}}}, "LevelsData.gd");
    auto packs = BuiltIn();
    DailyPuzzle::AddToday(packs, day);
    LevelsController* c = Create(std::move(packs));
    LevelInfo* three = DailyPuzzle::EnsureDay(*c, day - 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->progress, marks);
    LevelInfo* one = DailyPuzzle::EnsureDay(*c, day - 1);
    EXPECT_EQ(DailyPuzzle::EnsureDay(*c, day - 1), one);
    EXPECT_EQ(DailyPuzzle::EnsureDay(*c, day), c->GetLevelInfo(DailyPuzzle::NameFor(day)));
    std::vector<std::string> names;
    for (const auto& l : c->GetPackInfo("daily")->levels) names.push_back(l->name);
    EXPECT_EQ(names, (std::vector<std::string>{"daily-2026-12-23", "daily-2026-12-22",
                                               "daily-2026-12-20"}));
    const auto saved = SavedFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[0].levels.size(), 3u);
}

}  // namespace
