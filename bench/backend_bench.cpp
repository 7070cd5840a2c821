// The backend's budgets: start to first frame, a still frame's cost, a full offscreen redraw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A screen like a menu: a scaled canvas, 40 rows each with an image, a button and a text.
void BuildMenu(Scene& scene) {
    auto* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    for (int i = 0; i < 40; ++i) {
        auto* row = GameObject::Create("Row", canvas);
        auto& rt = row->rectTransform();
        rt.SetPointAnchor({0.5f, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSize({1000, 44});
        rt.SetAnchoredPosition({0, -20.0f - i * 47.0f});
        row->AddComponent<Image>()->SetColor(Color::FromRgba(i % 2 ? 0x39445cff : 0x445170ff));
        row->AddComponent<Button>();
        auto* label = GameObject::Create("Label", row);
        label->rectTransform().Stretch();
        auto* text = label->AddComponent<Text>();
        text->SetText("Row " + std::to_string(i) + " · <color=#ffc940ff>Пункт</color>");
        text->SetFontSize(32);
    }
}

struct Game {
    World world;
    std::unique_ptr<HeadlessApp> app;
    Game() {
        world.scenes().AddToBuild("Menu", BuildMenu);
        LaunchOptions o;
        o.headless = true;
        app = std::make_unique<HeadlessApp>(world, o);
        world.scenes().LoadScene("Menu");
        world.scenes().ApplySceneRequests();
    }
};

void BM_StartToFirstFrame(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    for (auto _ : state) {
        Game g;
        g.app->Step(1);
        benchmark::DoNotOptimize(g.app->Capture());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// A frame in which nothing changes: logic only, nothing drawn. At 60 frames a second this
// is the still screen's share of a core.
void BM_StillFrame(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Game g;
    g.app->Step(2);
    g.app->Capture();
    for (auto _ : state) {
        g.app->Step(1);
        benchmark::DoNotOptimize(g.app->Capture());
    }
    // Seconds per frame × 60: the fraction of one core a still screen uses.
    state.counters["core_share_at_60fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

// Drawing the whole 1080 × 1920 screen in software, as every frame of an animation does.
void BM_FullRedraw(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Game g;
    g.app->Step(1);
    for (auto _ : state) {
        World::MarkVisualChange();
        benchmark::DoNotOptimize(g.app->Capture());
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
