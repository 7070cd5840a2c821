// Save files against Mono's BinaryFormatter: it writes, we read; we write, it reads; same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "model/DailyPuzzle.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "model/ServiceSaveData.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    Case(std::string n, std::vector<PackSavedData> p) : name(std::move(n)), packs(std::move(p)) {}
    std::string name;
    std::vector<PackSavedData> packs;
    int packsCapacity = -1;           // -1: grown by appending
    std::vector<int> levelsCapacity;  // per pack; empty or -1: grown by appending
    bool intern = false;              // equal texts are one string object in Mono's graph
    bool sameBytes = true;            // Mono's graph is the one our writer builds
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PackSavedData> BigCatalogue() {
    std::mt19937 rng(7);
    std::vector<PackSavedData> packs;
    for (int p = 0; p < 20; ++p) {
        PackSavedData pack{"pack_" + std::to_string(p), p % 3 == 0, {}};
        for (int l = 0; l < 100; ++l) {
            std::string progress(225, '0');
            for (char& c : progress) c = static_cast<char>('0' + rng() % 3);
            pack.levels.push_back(
                {"level_" + std::to_string(p) + "_" + std::to_string(l), rng() % 2 == 0, progress});
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"NoPacks", {}});
    cases.push_back(
        {"EmptyPacks", {{"a", true, {}}, {"b", false, {}}, {"c", true, {{"x", true, "01"}}}}});
    cases.push_back(
        {"EmptyProgress", {{"p", true, {{"x", false, ""}, {"y", true, ""}, {"", true, "2"}}}}});
    cases.push_back({"NonAscii",
                     {{"żółw", true, {{"猫の絵", false, "0120"}, {"🐢 ∑ é", true, "21"}}},
                      {"Ünïcödé", false, {{"emoji 🎨", false, "1"}}}}});
    cases.push_back({"FiveToFiveHundred",
                     {{"five", true, std::vector<LevelSavedData>(5, {"l", true, "0"})},
                      {"many", false, std::vector<LevelSavedData>(300, {"m", false, "12"})}}});
    cases.push_back({"Big", BigCatalogue()});

    Case capacity{"CapacityBeyondCount",
                  {{"a", true, {{"x", true, "0"}, {"y", false, "1"}}}, {"b", false, {}}}};
    capacity.packsCapacity = 50;
    capacity.levelsCapacity = {300, 7};
    capacity.sameBytes = false;
    cases.push_back(capacity);

    Case shared{
        "SharedStrings",
        {{"same", true, {{"same", true, "same"}, {"same", false, "same"}}}, {"same", false, {}}}};
    shared.intern = true;
    shared.sameBytes = false;
    cases.push_back(shared);
    return cases;
}

std::string Description(const Case& c) {
    std::string d;
    if (c.packsCapacity >= 0) d += "packs-capacity\t" + std::to_string(c.packsCapacity) + "\n";
    if (c.intern) d += "intern\n";
    for (std::size_t i = 0; i < c.packs.size(); ++i) {
        const PackSavedData& p = c.packs[i];
        d += "pack\t" + p.name + "\t" + (p.isOpen ? "1" : "0");
        if (i < c.levelsCapacity.size() && c.levelsCapacity[i] >= 0)
            d += "\t" + std::to_string(c.levelsCapacity[i]);
        d += "\n";
        for (const LevelSavedData& l : p.levels)
            d += "level\t" + l.name + "\t" + (l.isOpen ? "1" : "0") + "\t" + l.progress + "\n";
    }
    return d;
}

std::string Read(const fs::path& p) {
    return engine::ReadWholeFile(p, std::size_t{1} << 26);
}

// Runs a program with arguments, without a shell, and returns its exit status (-1 if it could
// not run at all).
int RunProgram(const std::vector<std::string>& argv) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveMono() {
    return !std::string(GM_MONO).empty() && fs::exists(GM_MONO);
}
constexpr const char* kNoMono =
    "Mono is not installed; the interop tests need mono-runtime and mono-mcs";

// Runs the Mono side's `command` on the packs `c` describes and the save file `file`, and returns
// its exit status; the description is written beside the file.
int RunMono(const std::string& command, const Case& c, const fs::path& file) {
    const fs::path description = file.parent_path() / (file.stem().string() + "-desc.txt");
    gmtest::WriteText(description, Description(c));
    return RunProgram({GM_MONO, GM_INTEROP_EXE, command, description.string(), file.string()});
}

class SaveFileInterop : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!HaveMono()) GTEST_SKIP() << kNoMono;
        ASSERT_TRUE(fs::exists(GM_INTEROP_EXE))
            << "the Mono side was not built: " << GM_INTEROP_EXE;
        folder = std::make_unique<gmtest::TempFolder>("interop");
        dir = folder->path();
    }
    void TearDown() override { folder.reset(); }

    int Mono(const std::string& command, const fs::path& file) {
        return RunMono(command, GetParam(), file);
    }

    std::unique_ptr<gmtest::TempFolder> folder;
    fs::path dir;
};

TEST_P(SaveFileInterop, MonoWritesOurReaderDecodesEqual) {
    for (const char* command : {"write", "write-renamed", "write-sparse"}) {
        const fs::path file = dir / (std::string(command) + ".gd");
        ASSERT_EQ(Mono(command, file), 0) << command;
        auto packs = ServiceSaveData::DecodePacks(Read(file));
        ASSERT_TRUE(packs) << command;
        EXPECT_EQ(*packs, GetParam().packs) << command;
    }
}

TEST_P(SaveFileInterop, OurWriterIsReadByMonoWithTheSameContent) {
    const fs::path file = dir / "ours.gd";
    engine::WriteFileAtomic(file, ServiceSaveData::EncodePacks(GetParam().packs));
    EXPECT_EQ(Mono("check", file), 0);
}

// Where Mono's graph is the one our writer builds, the two files are the same bytes.
class SaveFileSameBytes : public SaveFileInterop {};

TEST_P(SaveFileSameBytes, OurWriterWritesMonosBytes) {
    const fs::path file = dir / "mono.gd";
    ASSERT_EQ(Mono("write", file), 0);
    EXPECT_TRUE(Read(file) == ServiceSaveData::EncodePacks(GetParam().packs));
}

// The inspection tool end to end: Mono's file to JSON, and that JSON back to a file Mono reads.
TEST_P(SaveFileInterop, ToolDecodesAndEncodesThroughMono) {
    const fs::path monoFile = dir / "mono.gd", json = dir / "out.json", ours = dir / "tool.gd";
    ASSERT_EQ(Mono("write", monoFile), 0);
    ASSERT_EQ(std::system(("'" + std::string(GM_SAVE_TOOL) + "' decode '" + monoFile.string() +
                           "' > '" + json.string() + "'")
                              .c_str()),
              0);
    auto parsed = nlohmann::json::parse(Read(json));
    ASSERT_EQ(parsed.size(), GetParam().packs.size());
    if (!GetParam().packs.empty()) {
        EXPECT_EQ(parsed[0]["name"], GetParam().packs[0].name);
        EXPECT_EQ(parsed[0]["levels"].size(), GetParam().packs[0].levels.size());
    }
    ASSERT_EQ(RunProgram({GM_SAVE_TOOL, "encode", json.string(), ours.string()}), 0);
    EXPECT_EQ(Mono("check", ours), 0);
}

std::vector<Case> SameBytesCases() {
    std::vector<Case> cases = Cases();
    std::erase_if(cases, [](const Case& c) { return !c.sameBytes; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Mono, SaveFileInterop, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Mono, SaveFileSameBytes, ::testing::ValuesIn(SameBytesCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// Bad input to the tool: a message that names the problem on stderr, and exit status 1.
TEST(GridmarkSaveTool, BadInputGivesAMessageAndExitStatusOne) {
    const gmtest::TempFolder folder("save-tool");
    const fs::path& dir = folder.path();
    auto write = [&](const char* name, const std::string& text) {
        gmtest::WriteText(dir / name, text);
        return (dir / name).string();
    };
    const std::string truncated =
        write("truncated.gd", ServiceSaveData::EncodePacks({{"p", true, {}}}).substr(0, 30));
    const std::string notJson = write("bad.json", "[{\"name\": \"p\", \"isOpen\": tru");
    const std::string wrongShape =
        write("shape.json", "[{\"name\": \"p\", \"isOpen\": 1, \"levels\": []}]");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"frobnicate", "x"}, "unknown command"},
        {{"check", truncated}, "does not decode: stream ends inside"},
        {{"decode", truncated}, "does not decode"},
        {{"check", (dir / "missing.gd").string()}, "cannot open"},
        {{"encode", notJson, (dir / "out.gd").string()}, "parse error"},
        {{"encode", wrongShape, (dir / "out.gd").string()}, "[0].isOpen is not true or false"},
    };
    for (const Case& c : cases) {
        std::string command = "'" + std::string(GM_SAVE_TOOL) + "'";
        for (const auto& a : c.args) command += " '" + a + "'";
        command += " 2> '" + (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command;
        EXPECT_NE(Read(dir / "err.txt").find(c.message), std::string::npos)
            << command << "\n"
            << Read(dir / "err.txt");
    }
    EXPECT_FALSE(fs::exists(dir / "out.gd"));
}

}  // namespace

namespace {

// A catalogue started in a world of its own over a temporary data folder, as the game starts it,
// and Mono's check of the save file it leaves there.
class CatalogueInterop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveMono()) GTEST_SKIP() << kNoMono;
        folder = std::make_unique<gmtest::TempFolder>("catalogue");
        dir = folder->path();
        engine::Storage::SetDataFolder(dir);
        engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        engine::Storage::SetDataFolder({});
        folder.reset();
    }

    // One start: `fill` adds the built-in packs before the catalogue wakes (and merges the save
    // file into them), then `play` runs on the live catalogue; the world ends after it.
    void Start(const std::function<void(LevelsController&)>& fill,
               const std::function<void(LevelsController&)>& play = {}) {
        engine::World world;
        world.scenes().AddToBuild("scenes/MainMenu.scene", [](engine::Scene&) {});
        world.scenes().LoadScene("MainMenu");
        world.scenes().ApplySceneRequests();
        LevelsController* catalogue = nullptr;
        {
            engine::World::Batch batch;
            catalogue = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
            fill(*catalogue);
        }
        if (play) play(*catalogue);
    }
    // Whether Mono reads the save file with exactly the packs `expected` describes.
    bool MonoReads(const Case& expected) {
        return RunMono("check", expected, dir / "LevelsData.gd") == 0;
    }

    std::unique_ptr<gmtest::TempFolder> folder;
    fs::path dir;
};

// A first start of the catalogue writes a file that Mono reads with the same packs and puzzles.
TEST_F(CatalogueInterop, FirstStartFileIsReadByMono) {
    Start([](LevelsController& catalogue) {
        for (int p = 0; p < 3; ++p) {
            PackInfo* pack = catalogue.CreateNewPack("pack " + std::to_string(p), p != 1);
            for (int l = 0; l < 5; ++l) {
                LevelInfo level;
                level.name = "level " + std::to_string(p) + "-" + std::to_string(l);
                level.w = level.h = 5;
                level.result.assign(25, l % 2 ? '1' : '0');
                pack->AddLevel(std::move(level));
            }
        }
    });
    Case expected("FirstStart", {});
    for (int p = 0; p < 3; ++p) {
        expected.packs.push_back({"pack " + std::to_string(p), p != 1, {}});
        for (int l = 0; l < 5; ++l)
            expected.packs.back().levels.push_back(
                {"level " + std::to_string(p) + "-" + std::to_string(l), p != 1,
                 std::string(25, '0')});
    }
    EXPECT_TRUE(MonoReads(expected));
}

// Changes saved one puzzle at a time go to the journal while the game runs; after a clean end
// the save file holds them, at every size, and Mono reads it.
TEST_F(CatalogueInterop, ChangesOfOnePuzzleAreInTheFileMonoReadsAfterACleanEnd) {
    for (int count : {200, 2000, 20000}) {
        SCOPED_TRACE(count);
        std::filesystem::remove(dir / "LevelsData.gd");
        Case expected("Journal" + std::to_string(count), {});
        Start(
            [&](LevelsController& catalogue) {
                for (int p = 0; p * 100 < count; ++p) {
                    PackInfo* pack = catalogue.CreateNewPack("pack " + std::to_string(p), true);
                    expected.packs.push_back({pack->name, true, {}});
                    for (int l = 0; l < 100; ++l) {
                        LevelInfo level;
                        level.name = "level " + std::to_string(p * 100 + l);
                        level.w = level.h = 3;
                        level.result = "101010101";
                        expected.packs.back().levels.push_back({level.name, true, "000000000"});
                        pack->AddLevel(std::move(level));
                    }
                }
            },
            [&](LevelsController& c) {
                for (int k : {0, count / 2, count - 1}) {
                    LevelInfo* level = c.GetLevelInfo("level " + std::to_string(k));
                    level->SetProgressValue(1, 1, 1);
                    level->SetProgressValue(2, 2, 2);
                    c.SaveLevel(*level);
                    expected.packs[static_cast<std::size_t>(k / 100)]
                        .levels[static_cast<std::size_t>(k % 100)]
                        .progress = level->progress;
                }
            });
        EXPECT_FALSE(std::filesystem::exists(dir / "LevelsData.journal"));
        EXPECT_TRUE(MonoReads(expected));
    }
}

// The daily pack is stored like any other: Mono reads today's puzzle with its marks, and on the
// next day yesterday's entry (no longer in the catalogue) is written back beside the new one.
TEST_F(CatalogueInterop, DailyPackIsReadByMonoAcrossTwoDays) {
    const int day = calendar::DayNumber({2026, 12, 23});
    auto catalogueOn = [](int today) {
        return [today](LevelsController& catalogue) {
            PackInfo* pack = catalogue.CreateNewPack("animals", true);
            LevelInfo level;
            level.name = "cat";
            level.isOpen = true;
            level.w = level.h = 2;
            level.result = "1001";
            pack->AddLevel(std::move(level));
            DailyPuzzle::AddToday(catalogue.packs, today);
        };
    };
    std::string marks;
    Start(catalogueOn(day), [&](LevelsController& c) {
        LevelInfo* today = c.GetLevelInfo("daily-2026-12-23");
        ASSERT_NE(today, nullptr);
        today->SetProgressValue(0, 0, 1);
        today->SetProgressValue(1, 1, 2);
        marks = today->progress;
        c.Save();
    });
    Start(catalogueOn(day + 1), [](LevelsController& c) { c.Save(); });
    const LevelInfo tomorrow = DailyPuzzle::Generate(day + 1);
    EXPECT_TRUE(MonoReads({"Daily",
                           {{"daily",
                             true,
                             {{"daily-2026-12-24", true, std::string(tomorrow.result.size(), '0')},
                              {"daily-2026-12-23", true, marks}}},
                            {"animals", true, {{"cat", true, "0000"}}}}}));
}

// Mono writes progress (with member types only where needed) for a catalogue of which this start
// knows only part: the known progress is restored, the rest is written back, and Mono reads the
// result with every entry it wrote.
TEST_F(CatalogueInterop, ProgressTheCatalogueDoesNotKnowSurvivesForMono) {
    ASSERT_EQ(RunMono("write-sparse",
                      {"Written",
                       {{"animals", true, {{"cat", true, "0120"}, {"ghost", false, "21"}}},
                        {"gone", false, {{"moth", true, "1"}}}}},
                      dir / "LevelsData.gd"),
              0);
    Start(
        [](LevelsController& catalogue) {
            LevelInfo cat;
            cat.name = "cat";
            cat.w = 4;
            cat.h = 1;
            cat.result = "0110";
            catalogue.CreateNewPack("animals", true)->AddLevel(std::move(cat));
        },
        [](LevelsController& catalogue) {
            EXPECT_EQ(catalogue.GetLevelInfo("cat")->progress, "0120");
            catalogue.GetLevelInfo("cat")->progress = "1120";
            catalogue.Save();
        });
    EXPECT_TRUE(MonoReads({"Expected",
                           {{"animals", true, {{"cat", true, "1120"}, {"ghost", false, "21"}}},
                            {"gone", false, {{"moth", true, "1"}}}}}));
}

}  // namespace
