// Save file of 20 packs x 100 puzzles of 15 x 15: encode and write, read and decode (budget 2 ms).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/nrbf/Reader.h"
#include "engine/platform/Storage.h"
#include "model/ServiceSaveData.h"
#include "tests/support/TestFolder.h"

namespace {

std::vector<PackSavedData> Catalogue() {
    std::mt19937 rng(1);
    std::vector<PackSavedData> packs;
    for (int p = 0; p < 20; ++p) {
        PackSavedData pack{"pack_" + std::to_string(p), p % 2 == 0, {}};
        for (int l = 0; l < 100; ++l) {
            std::string progress(15 * 15, '0');
            for (char& c : progress) c = static_cast<char>('0' + rng() % 3);
            pack.levels.push_back({"pack_" + std::to_string(p) + "_level_" + std::to_string(l),
                                   rng() % 2 == 0, std::move(progress)});
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

// A data folder of its own, the tests' temporary folder in the system's one, for the file
// benchmarks.
struct DataFolder {
    DataFolder() { engine::Storage::SetDataFolder(folder.path()); }
    ~DataFolder() { engine::Storage::SetDataFolder({}); }
    gmtest::TempFolder folder{"savefile-bench"};
};

void BM_Encode(benchmark::State& state) {
    const auto packs = Catalogue();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = ServiceSaveData::EncodePacks(packs);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::string bytes = ServiceSaveData::EncodePacks(Catalogue());
    for (auto _ : state) benchmark::DoNotOptimize(ServiceSaveData::DecodePacks(bytes));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

// Save as the game does it: encode, temporary file, fsync, rename, fsync of the folder.
void BM_EncodeAndWrite(benchmark::State& state) {
    DataFolder folder;
    const auto packs = Catalogue();
    for (auto _ : state) ServiceSaveData::Save(packs, "LevelsData.gd");
}
BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDecode(benchmark::State& state) {
    DataFolder folder;
    ServiceSaveData::Save(Catalogue(), "LevelsData.gd");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ServiceSaveData::Load<std::vector<PackSavedData>>("LevelsData.gd"));
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
