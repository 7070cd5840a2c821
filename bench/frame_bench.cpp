// Whole frames of the real game, logic and drawing together, on the offscreen software
// renderer: a drag across a touch board, a joystick stroke and a still frame, at the phone
// reference size 1080 × 1920 and at 540 × 960. Each reports the median and the 99th
// percentile of its frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/host/InputQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/ui/RectTransform.h"
#include "framework/bootstrap/FrameworkReset.h"
#include "play/CellCenter.h"
#include "play/GameplayController.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real game in a world of its own, opened on one puzzle, with a data folder of its own.
class GameRun {
public:
    GameRun(const std::string& level, int width, int height) {
        engine::Debug::SetEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("gm-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        engine::Storage::SetDataFolder(dir_);
        RegisterGameScenes(*world_);
        scenes::OpenPlayWhenReady(*world_, level);
        engine::LaunchOptions o;
        o.headless = true;
        o.windowWidth = width;
        o.windowHeight = height;
        height_ = height;
        app_ = std::make_unique<engine::HeadlessApp>(*world_, o);
        world_->scenes().LoadScene(0);
        world_->scenes().ApplySceneRequests();
        Frames(240);  // splash, catalogue, the play screen's entrance
    }
    ~GameRun() {
        app_.reset();
        world_.reset();
        org::velmora::framework::ResetFrameworkForTests();
        engine::Platform::ResetForTests();
        engine::Storage::SetDataFolder({});
        std::filesystem::remove_all(dir_);
    }

    // One frame with its drawing, as the window shows it.
    void Frame() {
        app_->Step(1);
        benchmark::DoNotOptimize(app_->Capture());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Pointer(engine::InputEvent::Kind kind, float x, float y) {
        engine::InputEvent e;
        e.kind = kind;
        e.pointerId = 0;
        e.x = x;
        e.y = y;
        app_->input().Push(e);
    }
    void Key(engine::InputEvent::Kind kind, const char* name) {
        engine::InputEvent e;
        e.kind = kind;
        e.key = name;
        app_->input().Push(e);
    }
    // Window-pixel centres (top-left origin) of the board's cells in one row, left to right.
    std::vector<std::pair<float, float>> RowCentres() const {
        std::vector<std::pair<float, float>> cells;
        world_->ForEachObject(
            [&](engine::GameObject& o) {
                if (!o.GetComponent<CellCenter>()) return;
                auto r = o.rectTransform().worldRect();
                cells.emplace_back(r.x + r.width / 2,
                                   static_cast<float>(height_) - (r.y + r.height / 2));
            },
            false);
        if (cells.empty()) return cells;
        // The row nearest the board's middle.
        std::sort(cells.begin(), cells.end(), [](auto a, auto b) { return a.second < b.second; });
        float middle = cells[cells.size() / 2].second;
        std::erase_if(cells, [&](auto c) { return std::abs(c.second - middle) > 0.5f; });
        std::sort(cells.begin(), cells.end());
        return cells;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
    std::unique_ptr<engine::HeadlessApp> app_;
    int height_ = 0;
};

// Runs `frame` once per iteration, timing each, and reports the median and 99th percentile.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// A finger held on the board and moved cell to cell along a row and back: every frame moves
// the cursor and most paint a cell. Each pass starts a new drag, so the painted value keeps
// changing (the first cell cycles) and the frames never stop changing the board.
void DragAcrossRow(benchmark::State& state, const std::string& level, bool forceTouch) {
    GameRun run(level, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (forceTouch && GameplayController::Instance) {
        GameplayController::Instance->SetControlJoystick(false);
        run.Frames(30);
    }
    auto row = run.RowCentres();
    if (row.size() < 2) {
        state.SkipWithError("no board row found");
        return;
    }
    using K = engine::InputEvent::Kind;
    std::size_t step = 0;
    TimeFrames(state, [&] {
        std::size_t pass = step / row.size();
        std::size_t i = step % row.size();
        auto [x, y] = row[pass % 2 ? row.size() - 1 - i : i];
        if (i == 0)
            run.Pointer(K::PointerDown, x, y);
        else if (i + 1 == row.size())
            run.Pointer(K::PointerUp, x, y);
        else
            run.Pointer(K::PointerMove, x, y);
        run.Frame();
        ++step;
    });
}

void BM_DragClef(benchmark::State& state) {
    DragAcrossRow(state, "symbols_clef", false);
}
BENCHMARK(BM_DragClef)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_DragTouch30x20(benchmark::State& state) {
    DragAcrossRow(state, "nature_skyline", true);
}
BENCHMARK(BM_DragTouch30x20)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The fill button held while the cursor steps right, then left: the joystick's stroke.
void BM_JoystickStroke30x20(benchmark::State& state) {
    GameRun run("nature_skyline", static_cast<int>(state.range(0)),
                static_cast<int>(state.range(1)));
    using K = engine::InputEvent::Kind;
    run.Key(K::KeyDown, "Space");
    run.Frame();
    long long step = 0;
    TimeFrames(state, [&] {
        const char* arrow = (step / 29) % 2 ? "Left" : "Right";
        run.Key(step % 2 ? K::KeyUp : K::KeyDown, arrow);
        run.Frame();
        ++step;
    });
}
BENCHMARK(BM_JoystickStroke30x20)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);

// Nothing moves: what a still play screen costs per frame.
void BM_StillPlayFrame(benchmark::State& state) {
    GameRun run("symbols_clef", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TimeFrames(state, [&] { run.Frame(); });
}
BENCHMARK(BM_StillPlayFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
