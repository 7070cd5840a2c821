// Costs of play comfort: one frame of logic of a zoomed board being panned (a 50 x 50 board at
// its largest zoom, budget 1 ms at the 99th percentile), and the contradiction check of one line
// of 50 cells (budget 10 microseconds). Each reports the median and the 99th percentile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/platform/TestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/SceneLoader.h"
#include "model/LevelsController.h"
#include "model/LineCheck.h"
#include "play/CenterPanel.h"
#include "play/GameplayController.h"
#include "play/ZoomController.h"
#include "scenes/LoaderScene.h"
#include "scenes/PlayScene.h"
#include "selection/ThemesController.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Times of single iterations, reported as the median and the 99th percentile in microseconds:
// wall time (median_us, p99_us), and the thread's own processor time (cpu_median_us,
// cpu_p99_us), which a busy machine's other work does not inflate.
class Samples {
public:
    explicit Samples(benchmark::State& state) : state_(state) {
        times_.reserve(1 << 16);
        cpu_.reserve(1 << 16);
    }
    ~Samples() {
        Report(times_, "median_us", "p99_us");
        Report(cpu_, "cpu_median_us", "cpu_p99_us");
    }
    template <typename F>
    void Time(F&& f) {
        const double cpu0 = ThreadCpuUs();
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        cpu_.push_back(ThreadCpuUs() - cpu0);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        times_.push_back(us);
        state_.SetIterationTime(us / 1e6);
    }

private:
    static double ThreadCpuUs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }
    void Report(std::vector<double>& v, const char* median, const char* p99) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        auto at = [&](double q) {
            return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
        };
        state_.counters[median] = at(0.5);
        state_.counters[p99] = at(0.99);
    }

    benchmark::State& state_;
    std::vector<double> times_;
    std::vector<double> cpu_;
};

// A running play screen on a random kSize x kSize puzzle, in a world of its own.
class PlayFixture {
public:
    explicit PlayFixture(int size) : kSize(size) {
        engine::Debug::SetEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("gm-comfort-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Storage::SetDataFolder(dir_);
        engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
        engine::Platform::SetDevice(std::make_unique<engine::TestDevice>());
        engine::Platform::SetHaptics(std::make_unique<engine::RecordingHaptics>());
        world_ = std::make_unique<engine::World>();
        events_ = std::make_unique<engine::EventSystem>(*world_);
        engine::Canvas::SetScreenSize(1080, 1920);
        world_->scenes().AddToBuild("scenes/Boot.scene", [size](engine::Scene& scene) {
            const int kSize = size;
            auto* catalogue =
                scene.CreateRoot("LevelsController")->AddComponent<LevelsController>();
            auto pack = std::make_unique<PackInfo>();
            pack->name = "bench";
            pack->isOpen = true;
            LevelInfo level;
            level.name = "big";
            level.w = kSize;
            level.h = kSize;
            engine::Random::Seed(11);
            for (int k = 0; k < kSize * kSize; ++k)
                level.result.push_back(engine::Random::Range(0, 3) ? '1' : '0');
            pack->AddLevel(std::move(level));
            catalogue->packs.push_back(std::move(pack));
            auto* themes = scene.CreateRoot("ThemesController")->AddComponent<ThemesController>();
            ThemeInfo theme;
            theme.Name = "light";
            theme.ColorTextDone = {0, 0.6f, 0, 1};
            theme.ColorTextNotDone = {0.2f, 0.2f, 0.2f, 1};
            themes->_themes.push_back(theme);
        });
        world_->scenes().AddToBuild("scenes/Play.scene", &scenes::BuildPlayScene);
        world_->scenes().AddToBuild("scenes/Loader.scene", &scenes::BuildLoaderScene);
        world_->scenes().LoadScene("Boot");
        world_->scenes().ApplySceneRequests();
        scenes::OpenPlayForLevel("big");
        // Through the loader's switch.
        using org::velmora::framework::scene::SceneLoader;
        for (int k = 0;
             k < 600 && (SceneLoader::IsSwitching() || world_->scenes().GetSceneByName("Loader"));
             ++k)
            world_->Tick(kFrame);
        for (int k = 0; k < 3; ++k) world_->Tick(kFrame);
        controller_ = GameplayController::Instance;
        world_->Tick(kFrame);
    }
    ~PlayFixture() {
        events_.reset();
        world_.reset();
        org::velmora::framework::scene::SceneLoader::ResetStatics();
        engine::Platform::ResetForTests();
        std::filesystem::remove_all(dir_);
    }

    GameplayController* controller() const { return controller_; }
    engine::World& world() { return *world_; }
    engine::EventSystem& events() { return *events_; }

    // Screen position of the centre of cell (i, j).
    engine::Vector2 CellPoint(int i, int j) const {
        const engine::Rect r = controller_->centerPanel->rt->worldRect();
        const float cell = r.width / kSize;
        return {r.x + (j + 0.5f) * cell, r.y + r.height - (i + 0.5f) * cell};
    }

    const int kSize;

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::EventSystem> events_;
    GameplayController* controller_ = nullptr;
};

// One frame of panning a zoomed board: the middle button moves a few pixels and the frame's
// logic runs (the board and both clue strips follow). At an edge the pan turns back.
void BM_ZoomedPanFrame(benchmark::State& state) {
    PlayFixture fixture(static_cast<int>(state.range(0)));
    ZoomController* zoom = ZoomController::Instance;
    zoom->ZoomAt(zoom->MaxZoom(), fixture.CellPoint(fixture.kSize / 2, fixture.kSize / 2));
    fixture.world().Tick(kFrame);
    const engine::Vector2 start = fixture.CellPoint(fixture.kSize / 2, fixture.kSize / 2);
    fixture.events().PointerDown(-4, start, engine::PointerButton::Middle);
    fixture.world().Tick(kFrame);
    Samples samples(state);
    engine::Vector2 p = start;
    engine::Vector2 step{7, 5};
    int k = 0;
    for (auto _ : state) {
        if (++k % 120 == 0) step = step * -1.0f;
        p = p + step;
        samples.Time([&] {
            fixture.events().PointerMove(-4, p);
            fixture.world().Tick(kFrame);
        });
    }
    fixture.events().PointerUp(-4, p);
}
BENCHMARK(BM_ZoomedPanFrame)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The contradiction check of one line of 50 cells with 12 runs, a third of it marked.
void BM_LineCheck(benchmark::State& state) {
    const std::vector<int> clue = {3, 1, 4, 2, 2, 5, 1, 3, 2, 1, 4, 2};
    std::string line(50, '0');
    engine::Random::Seed(5);
    for (char& c : line) {
        const int r = engine::Random::Range(0, 6);
        c = r == 0 ? '1' : r == 1 ? '2' : '0';
    }
    Samples samples(state);
    for (auto _ : state) samples.Time([&] { benchmark::DoNotOptimize(LineFits(clue, line)); });
}
BENCHMARK(BM_LineCheck)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
