// The catalogue's saving and starting at 200, 2,000 and 20,000 puzzles of 15 x 15 in packs of a
// hundred, with marks in every puzzle (a save file of about 6 MB at 20,000):
// - one cell change with its save, as a finger lifting off the board makes it: the main
//   thread's cost (goal: p99 under 0.2 ms at every size), beside a save of the whole catalogue;
// - a start over a content folder of 20,000 puzzle files: the import and the catalogue's load,
//   first without a save file, then again with the one the first start wrote (goal: 300 ms).
// Median and p99 of single runs, in microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/BenchSamples.h"
#include "engine/core/World.h"
#include "engine/platform/Storage.h"
#include "engine/plist/Plist.h"
#include "model/LevelsController.h"
#include "model/import/LevelsConvector.h"
#include "tests/support/BootScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::plist::Value;

constexpr int kSide = 15;

LevelInfo RandomLevel(int k, std::mt19937& rng) {
    LevelInfo l;
    l.name = "pack" + std::to_string(k / 100) + "_level_" + std::to_string(k);
    l.title = l.name;
    l.w = kSide;
    l.h = kSide;
    l.isOpen = true;
    for (int c = 0; c < kSide * kSide; ++c) {
        l.result += rng() % 2 ? '1' : '0';
        l.progress += static_cast<char>('0' + rng() % 3);
    }
    return l;
}

// A game whose boot scene holds `count` puzzles with marks, loaded and saved once.
class CatalogueGame {
public:
    explicit CatalogueGame(int count) : game_("catalogue-bench") {
        gmtest::AddBootScene(game_, [count](LevelsController& catalogue) {
            std::mt19937 rng(7);
            for (int p = 0; p * 100 < count; ++p) {
                auto pack = std::make_unique<PackInfo>();
                pack->name = "pack" + std::to_string(p);
                pack->isOpen = true;
                for (int k = p * 100; k < std::min(count, p * 100 + 100); ++k)
                    pack->AddLevel(RandomLevel(k, rng));
                catalogue.packs.push_back(std::move(pack));
            }
        });
        game_.LoadScene("Boot");
        game_.Step();
        catalogue_ = LevelsController::Instance();
        for (const auto& pack : catalogue_->packs)
            for (const auto& level : pack->levels) levels_.push_back(level.get());
    }
    LevelsController& catalogue() { return *catalogue_; }
    // The next puzzle to change, going round the catalogue.
    LevelInfo& Next() { return *levels_[next_++ % levels_.size()]; }

private:
    gmtest::GameHarness game_;
    LevelsController* catalogue_ = nullptr;
    std::vector<LevelInfo*> levels_;
    std::size_t next_ = 0;
};

void ChangeOneCell(LevelInfo& level, int k) {
    const int i = k % kSide, j = (k / kSide) % kSide;
    level.SetProgressValue(i, j, (level.GetProgressValue(i, j) + 1) % 3);
}

// One cell change and its save, on the main thread.
void BM_CellChangeWithItsSave(benchmark::State& state) {
    CatalogueGame game(static_cast<int>(state.range(0)));
    int k = 0;
    {
        gmbench::Samples samples(state);
        for (auto _ : state) {
            LevelInfo& level = game.Next();
            samples.Time([&] {
                ChangeOneCell(level, k++);
                game.catalogue().SaveLevel(level);
            });
        }
    }
    if (game.catalogue().SaveFailing()) state.SkipWithError("a save failed");
}
BENCHMARK(BM_CellChangeWithItsSave)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000);

// The same change followed by a save of the whole catalogue, as every change made before.
void BM_CellChangeWithAWholeSave(benchmark::State& state) {
    CatalogueGame game(static_cast<int>(state.range(0)));
    int k = 0;
    gmbench::Samples samples(state);
    for (auto _ : state) {
        LevelInfo& level = game.Next();
        samples.Time([&] {
            ChangeOneCell(level, k++);
            game.catalogue().Save();
        });
    }
}
BENCHMARK(BM_CellChangeWithAWholeSave)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);

// A content folder of `count` puzzle files in packs of a hundred, made once.
const fs::path& Content(int count) {
    static gmtest::TempFolder folder("catalogue-bench-content");
    static int made = 0;
    if (made == count) return folder.path();
    fs::remove_all(folder.path() / "Levels");
    fs::create_directories(folder.path() / "Levels" / "levels");
    std::mt19937 rng(7);
    Value packs = Value::MakeArray();
    for (int p = 0; p * 100 < count; ++p) {
        Value names = Value::MakeArray();
        for (int k = p * 100; k < std::min(count, p * 100 + 100); ++k) {
            const LevelInfo l = RandomLevel(k, rng);
            Value rows = Value::MakeArray();
            for (int i = 0; i < kSide; ++i) {
                Value row = Value::MakeArray();
                row.AsArray().push_back(Value::String(l.result.substr(i * kSide, kSide)));
                rows.AsArray().push_back(std::move(row));
            }
            Value d = Value::MakeDict();
            d.Set("levelName", Value::String(l.title));
            d.Set("crossWidth", Value::Integer(kSide));
            d.Set("crossHeight", Value::Integer(kSide));
            d.Set("valueString", std::move(rows));
            std::ofstream(folder.path() / "Levels" / "levels" / (l.name + ".plist"),
                          std::ios::binary)
                << engine::plist::ToXml(d);
            names.AsArray().push_back(Value::String(l.name));
        }
        Value pack = Value::MakeDict();
        pack.Set("name", Value::String("pack" + std::to_string(p)));
        pack.Set("isOpen", Value::String("true"));
        pack.Set("levels", std::move(names));
        packs.AsArray().push_back(std::move(pack));
    }
    Value index = Value::MakeDict();
    index.Set("packs", std::move(packs));
    std::ofstream(folder.path() / "Levels" / "PacksLevels.plist", std::ios::binary)
        << engine::plist::ToXml(index);
    made = count;
    return folder.path();
}

std::size_t CountAll(const LevelsController& c) {
    std::size_t n = 0;
    for (const auto& pack : c.packs) n += pack->levels.size();
    return n;
}

// The import of the content folder and the catalogue's load, as the game starts; Arg 0 is a
// first start (no save file), Arg 1 a restart on the save file a start wrote.
void BM_StartAt20000(benchmark::State& state) {
    const bool restart = state.range(0) == 1;
    const fs::path& content = Content(20000);
    gmtest::GameHarness game("catalogue-bench-start");
    using Clock = std::chrono::steady_clock;
    double importSeconds = 0, loadSeconds = 0;
    auto once = [&] {
        LevelsController* c = nullptr;
        Clock::time_point imported;
        {
            engine::World::Batch batch;
            c = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
            const auto t0 = Clock::now();
            LevelsConvector::ImportInto(*c, content);
            imported = Clock::now();
            importSeconds += std::chrono::duration<double>(imported - t0).count();
        }
        loadSeconds += std::chrono::duration<double>(Clock::now() - imported).count();
        return c;
    };
    auto end = [&](LevelsController* c) {
        engine::World::Destroy(c->gameObject());
        game.Step();
    };
    end(once());  // the save file a restart reads
    importSeconds = loadSeconds = 0;
    {
    gmbench::Samples samples(state);
    for (auto _ : state) {
        if (!restart) {
            std::error_code ec;
            fs::remove(game.dataFolder() / "LevelsData.gd", ec);
        }
        LevelsController* c = nullptr;
        samples.Time([&] { c = once(); });
        if (CountAll(*c) != 20000) state.SkipWithError("the import lost puzzles");
        end(c);
    }
    }
    // Where the time goes: reading the content folder, and the catalogue's load and save.
    state.counters["import_ms"] = importSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1000 / static_cast<double>(state.iterations());
}

BENCHMARK(BM_StartAt20000)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
