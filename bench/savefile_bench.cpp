// Save file of 20 (and 200) packs x 100 puzzles of 15 x 15: encode and decode beside a memcpy of
// the same bytes (the floor) and beside the general object-graph codec, encode and write, read
// and decode (budget 2 ms at 2,000 puzzles). Median and p99 of single runs, in microseconds.
#include <benchmark/benchmark.h>

#include <random>

#include <cstring>

#include "bench/BenchSamples.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/Storage.h"
#include "model/ServiceSaveData.h"
#include "tests/support/TestFolder.h"

namespace {

std::vector<PackSavedData> Catalogue(int packCount = 20) {
    std::mt19937 rng(1);
    std::vector<PackSavedData> packs;
    for (int p = 0; p < packCount; ++p) {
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

// The floor: copying the file's bytes into a buffer of their size.
void BM_Memcpy(benchmark::State& state) {
    const std::string bytes = ServiceSaveData::EncodePacks(Catalogue(int(state.range(0))));
    std::string copy(bytes.size(), '\0');
    gmbench::Samples samples(state);
    for (auto _ : state) {
        samples.Time([&] { std::memcpy(copy.data(), bytes.data(), bytes.size()); });
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Memcpy)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& state) {
    const auto packs = Catalogue(int(state.range(0)));
    gmbench::Samples samples(state);
    for (auto _ : state)
        samples.Time([&] { benchmark::DoNotOptimize(ServiceSaveData::EncodePacks(packs)); });
}
BENCHMARK(BM_Encode)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::string bytes = ServiceSaveData::EncodePacks(Catalogue(int(state.range(0))));
    gmbench::Samples samples(state);
    for (auto _ : state)
        samples.Time([&] { benchmark::DoNotOptimize(ServiceSaveData::DecodePacks(bytes)); });
}
BENCHMARK(BM_Decode)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The general codec through the object graph, which reads any layout.
void BM_EncodeGeneral(benchmark::State& state) {
    const auto packs = Catalogue(int(state.range(0)));
    gmbench::Samples samples(state);
    for (auto _ : state)
        samples.Time([&] {
            benchmark::DoNotOptimize(engine::nrbf::Encode(ServiceSaveData::ToGraph(packs)));
        });
}
BENCHMARK(BM_EncodeGeneral)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DecodeGeneral(benchmark::State& state) {
    const std::string bytes = ServiceSaveData::EncodePacks(Catalogue(int(state.range(0))));
    gmbench::Samples samples(state);
    for (auto _ : state)
        samples.Time([&] {
            benchmark::DoNotOptimize(ServiceSaveData::FromGraph(
                engine::nrbf::Decode(bytes, ServiceSaveData::DecodeLimits(),
                                     &ServiceSaveData::MemberTypes)
                    .graph));
        });
}
BENCHMARK(BM_DecodeGeneral)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
