// Whole frames of the real game, logic and drawing together, on the offscreen software
// renderer: drags across touch boards, a joystick stroke, a still frame, the pause menu fading
// in and out, and a full redraw (a theme change), at the phone reference size 1080 × 1920 and
// at 540 × 960. Each reports the median and the 99th percentile of its frames. The third
// argument picks the drawing: 1 repaints only what changed, painting on the surface directly;
// 0 repaints every changed frame whole through SDL's software renderer (how frames were drawn
// before the renderer kept its last frame).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/host/InputQueue.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "play/board/CellCenter.h"
#include "play/board/GameplayController.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "selection/themes/ThemesController.h"
#include "tests/support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real game on the tests' game harness (a data folder of its own, the platform doubles),
// opened on one puzzle in the offscreen backend.
class GameRun {
public:
    GameRun(const std::string& level, int width, int height, bool damageOnly = true)
        : game_(Options(width, height)) {
        engine::Debug::SetEchoToStderr(false);
        RegisterGameScenes(*world_);
        scenes::OpenPlayWhenReady(*world_, level);
        engine::LaunchOptions o;
        o.headless = true;
        o.windowWidth = width;
        o.windowHeight = height;
        height_ = height;
        app_ = std::make_unique<engine::HeadlessApp>(*world_, o);
        // As frames were drawn before: every changed frame whole, through SDL's own software
        // renderer.
        if (!damageOnly) {
            app_->frameRenderer().drawer().redrawOnlyDamage = false;
            app_->frameRenderer().drawer().SetPaintTarget(nullptr);
        }
        world_->scenes().LoadScene(0);
        world_->scenes().ApplySceneRequests();
        Frames(240);  // splash, catalogue, the play screen's entrance
    }
    ~GameRun() { app_.reset(); }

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
    static gmtest::GameHarness::Options Options(int width, int height) {
        gmtest::GameHarness::Options options;
        options.tag = "frame-bench";
        options.screenWidth = width;
        options.screenHeight = height;
        return options;
    }

    gmtest::GameHarness game_;
    engine::World* world_ = &game_.world();
    std::unique_ptr<engine::HeadlessApp> app_;
    int height_ = 0;
};

// Runs `frame` once per iteration, timing each (unless it returns false), and reports the median
// and 99th percentile of the wall time (median_ms, p99_ms) and of the thread's CPU time
// (cpu_median_ms, cpu_p99_ms): on a shared, loaded machine the wall time also counts the waits for
// a processor.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms, cpu;
    auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    for (auto _ : state) {
        auto t0 = Clock::now();
        const double c0 = threadMs();
        if constexpr (std::is_same_v<decltype(frame()), bool>) {
            if (!frame()) continue;  // a frame that is not of the kind measured
        } else {
            frame();
        }
        cpu.push_back(threadMs() - c0);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (ms.empty()) return;
    auto report = [&](std::vector<double>& v, const char* median, const char* p99) {
        std::sort(v.begin(), v.end());
        state.counters[median] = v[v.size() / 2];
        state.counters[p99] = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    };
    report(ms, "median_ms", "p99_ms");
    report(cpu, "cpu_median_ms", "cpu_p99_ms");
}

// A finger held on the board and moved cell to cell along a row and back: every frame moves
// the cursor and most paint a cell. Each pass starts a new drag, so the painted value keeps
// changing (the first cell cycles) and the frames never stop changing the board. The frames of
// the press and the release (which saves the catalogue) are not drag frames and not counted.
void DragAcrossRow(benchmark::State& state, const std::string& level, bool forceTouch) {
    GameRun run(level, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                state.range(2) != 0);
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
        const bool move = i != 0 && i + 1 != row.size();
        run.Pointer(i == 0 ? K::PointerDown : move ? K::PointerMove : K::PointerUp, x, y);
        run.Frame();
        ++step;
        return move;
    });
}

// Both screen sizes, each drawn both ways.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int damage : {1, 0}) b->Args({1080, 1920, damage})->Args({540, 960, damage});
    b->ArgNames({"w", "h", "damage"});
}

void BM_DragClef(benchmark::State& state) {
    DragAcrossRow(state, "symbols_clef", false);
}
BENCHMARK(BM_DragClef)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_DragTouch20x20(benchmark::State& state) {
    DragAcrossRow(state, "animals_cat", true);
}
BENCHMARK(BM_DragTouch20x20)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The fill button held while the cursor steps right, then left: the joystick's stroke.
void BM_JoystickStroke25x25(benchmark::State& state) {
    GameRun run("animals_lion", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                state.range(2) != 0);
    if (!GameplayController::Instance || !GameplayController::Instance->isControlJoystick) {
        state.SkipWithError("the 25 x 25 board is not in joystick control");
        return;
    }
    using K = engine::InputEvent::Kind;
    run.Key(K::KeyDown, "Space");
    run.Frame();
    long long step = 0;
    TimeFrames(state, [&] {
        const char* arrow = (step / 48) % 2 ? "Left" : "Right";
        run.Key(step % 2 ? K::KeyUp : K::KeyDown, arrow);
        run.Frame();
        ++step;
    });
}
BENCHMARK(BM_JoystickStroke25x25)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Nothing moves: what a still play screen costs per frame.
void BM_StillPlayFrame(benchmark::State& state) {
    GameRun run("symbols_clef", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                state.range(2) != 0);
    TimeFrames(state, [&] { run.Frame(); });
}
BENCHMARK(BM_StillPlayFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The pause menu fading in over the play screen and out again (the back key), frame by frame:
// a fade over the whole screen repaints all of it.
void BM_PauseMenuFade(benchmark::State& state) {
    GameRun run("symbols_clef", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                state.range(2) != 0);
    using K = engine::InputEvent::Kind;
    long long step = 0;
    TimeFrames(state, [&] {
        if (step % 20 == 0) {
            run.Key(K::KeyDown, "Escape");
            run.Key(K::KeyUp, "Escape");
        }
        run.Frame();
        ++step;
    });
}
BENCHMARK(BM_PauseMenuFade)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// A theme change on the play screen: the frame after it is drawn whole, as after a resize.
void BM_FullRedraw(benchmark::State& state) {
    GameRun run("symbols_clef", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                state.range(2) != 0);
    auto* themes = ThemesController::Instance();
    if (!themes || themes->Themes().size() < 2) {
        state.SkipWithError("fewer than two themes");
        return;
    }
    std::size_t next = 0;
    TimeFrames(state, [&] {
        themes->SetCurrentTheme(&themes->Themes()[next++ % themes->Themes().size()]);
        run.Frame();
    });
}
BENCHMARK(BM_FullRedraw)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
