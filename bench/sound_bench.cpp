// The sound set's costs: making every effect and both loops at start-up, a second of each loop
// as the sound device renders it, and a second of the mix of a busy moment (a loop, a drag's
// marks and a fanfare), each reported as the median and 99th percentile.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSamples.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"
#include "framework/services/SoundsData.h"
#include "scenes/GameSounds.h"

namespace {

using gmbench::Samples;

void BM_MakeGameSounds(benchmark::State& state) {
    Samples samples(state);
    for (auto _ : state) samples.Time([] { benchmark::DoNotOptimize(MakeGameSounds()); });
}
BENCHMARK(BM_MakeGameSounds)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

const engine::AudioClip& Find(const SoundsData& set, std::string_view id) {
    for (const SoundData& s : set.Sounds())
        if (s.Id == id) return *s.Clip;
    std::abort();
}

// One second of a loop, read in the device's 512-frame blocks.
void BM_MusicSecond(benchmark::State& state) {
    const auto set = MakeGameSounds();
    const auto& loop = Find(*set, state.range(0) == 0 ? "music_levels" : "music_play");
    std::vector<float> block(512 * 2);
    std::int64_t at = 0;
    Samples samples(state);
    for (auto _ : state)
        samples.Time([&] {
            for (int b = 0; b < 44100 / 512; ++b) {
                loop.Read(at, block.data(), 512);
                at = (at + 512) % (loop.samples() - 512);
            }
            benchmark::DoNotOptimize(block.data());
        });
}
BENCHMARK(BM_MusicSecond)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// A second of the whole mix while the music plays, a mark starts every other frame and the
// fanfare sounds.
void BM_BusyMixSecond(benchmark::State& state) {
    const auto set = MakeGameSounds();
    engine::SoftwareMixer mixer(44100);
    mixer.Start(1, Find(*set, "music_play"), true, 1, 1, engine::AudioBus::Music);
    mixer.Start(2, Find(*set, "win"), false, 1, 1, engine::AudioBus::Effects);
    std::vector<float> block(512 * 2);
    engine::AudioBackend::Voice next = 3;
    Samples samples(state);
    for (auto _ : state)
        samples.Time([&] {
            for (int b = 0; b < 44100 / 512; ++b) {
                mixer.Start(next++, Find(*set, "fill"), false, 1, 1, engine::AudioBus::Effects);
                mixer.Render(block.data(), 512);
            }
            benchmark::DoNotOptimize(block.data());
        });
}
BENCHMARK(BM_BusyMixSecond)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
