// Interface walk costs on a 40 × 40 board: the draw list, a press raycast and a drag frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Anchors and pivot all sit at (0, 0), so the rectangle's x and y go in directly as the position
// and its width and height as the size delta. Returns the object so that calls can be chained.
GameObject* Place(GameObject* o, Rect r) {
    RectTransform& rt = o->rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    return o;
}

// A cell's "show" and "hide" pops, as a play screen gives every cell.
std::shared_ptr<AnimatorController> CellController() {
    // One controller is built on the first call and shared by all the cells, so 1,600 animators do
    // not bring 1,600 copies of the clips.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto show = std::make_shared<AnimationClip>("show", 0.2f);
        // Only x and y grow from 0 to 1 over the 0.2 seconds; z stays at 1 throughout.
        show->Scale("", {{0, {0, 0, 1}}, {0.2f, {1, 1, 1}}});
        auto hide = std::make_shared<AnimationClip>("hide", 0.2f);
        hide->Scale("", {{0, {1, 1, 1}}, {0.2f, {0, 0, 1}}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("show", show).AddState("hide", hide);
        c->AddAnyStateTransition("show", "show").AddAnyStateTransition("hide", "hide");
        return c;
    }();
    return controller;
}

// A play screen's board: canvas, panel, cells container with 40 × 40 cell images, two tiled
// grids and a cursor, and a dispatcher on the panel.
struct Board {
    // Declared ahead of events, which is built on it: members are destroyed in reverse order, so
    // the world outlives the event system.
    World world;
    std::unique_ptr<EventSystem> events;
    int drags = 0;

    explicit Board(bool cellAnimators = false) {
        Canvas::SetScreenSize(1080, 1920);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The panel spans 40 to 1040 across and 400 to 1400 in y within its parent; the pointer
        // positions in the benchmarks below are chosen inside these ranges.
        GameObject* panel = Place(GameObject::Create("Board", canvas), {40, 400, 1000, 1000});
        // Fully transparent, but its raycastTarget is left as it is, while the cells, grids and
        // cursor switch theirs off. The panel is thus the one image meant to take the pointer.
        panel->AddComponent<Image>()->SetColor({1, 1, 1, 0});
        // The listener keeps this, so a Board has to stay at one address for as long as its panel
        // can receive events.
        panel->AddComponent<EventTrigger>()->AddListener(EventTriggerType::Drag,
                                                         [this](PointerEventData&) { ++drags; });
        GameObject* cells = Place(GameObject::Create("Cells", panel), {0, 0, 1000, 1000});
        auto sprite = Sprite::Create(Texture::Create(25, 25, Color::Black()));
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) {
                // Row 0 gets y = 39 * 25 = 975 and row 39 gets 0, while column 39 starts at x =
                // 975. The 40 cells of 25 units fill the 1000 of the container exactly.
                GameObject* cell =
                    Place(GameObject::Create("Cell", cells), {j * 25.0f, (39 - i) * 25.0f, 25, 25});
                auto* image = cell->AddComponent<Image>();
                image->SetSprite(sprite);
                image->raycastTarget = false;
                if (cellAnimators) cell->AddComponent<Animator>()->SetController(CellController());
            }
        for (const char* name : {"GridMin", "GridMax"}) {
            auto* grid =
                Place(GameObject::Create(name, panel), {0, 0, 1000, 1000})->AddComponent<Image>();
            grid->SetSprite(sprite);
            grid->SetType(ImageType::Tiled);
            grid->raycastTarget = false;
        }
        Place(GameObject::Create("CursorCenter", panel), {0, 0, 27, 27})
            ->AddComponent<Image>()
            ->raycastTarget = false;
        events = std::make_unique<EventSystem>(world);
        // The first frame runs here, so whatever work it does on the new objects stays out of the
        // timed loops.
        world.Tick(1.0 / 60);
    }
    // Drops the event system before the world it was given, whatever the order of the members.
    ~Board() { events.reset(); }
};

void BM_DrawList40x40(benchmark::State& state) {
    Board board;
    DrawList list;
    for (auto _ : state) {
        // Emptied on each pass, so the items counter after the loop describes a single frame.
        list.clear();
        BuildDrawList(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawList40x40)->Unit(benchmark::kMicrosecond);

void BM_Raycast40x40(benchmark::State& state) {
    Board board;
    for (auto _ : state) benchmark::DoNotOptimize(board.events->RaycastTopmost({500, 900}));
}
BENCHMARK(BM_Raycast40x40)->Unit(benchmark::kMicrosecond);

// One frame of a drag over the board: a move event delivered and the frame's systems run.
void BM_DragFrame40x40(benchmark::State& state) {
    Board board;
    // The press and a first move of 40 units come before the loop, so the timed iterations
    // continue a gesture already under way.
    board.events->PointerDown(0, {500, 900});
    board.events->PointerMove(0, {540, 900});
    board.world.Tick(1.0 / 60);
    float x = 540;
    for (auto _ : state) {
        // From 540 the pointer advances 7 units a frame until it passes 1000, at 1002, and the
        // next frame returns it to 100. It therefore moves on every iteration and stays within the
        // panel's 40 to 1040.
        x = x > 1000 ? 100 : x + 7;
        board.events->PointerMove(0, {x, 900});
        board.world.Tick(1.0 / 60);
    }
    benchmark::DoNotOptimize(board.drags);
}
BENCHMARK(BM_DragFrame40x40)->Unit(benchmark::kMicrosecond);

// A still frame of a board whose 1,600 cells each carry a finished animator.
void BM_StillFrameWithCellAnimators(benchmark::State& state) {
    Board board(true);
    board.world.Tick(1.0 / 60);
    // Thirty frames of 1/60 second make 0.5 seconds, well past the 0.2 second clips, so the loop
    // measures animators with nothing left to play.
    for (int i = 0; i < 30; ++i) board.world.Tick(1.0 / 60);
    for (auto _ : state) board.world.Tick(1.0 / 60);
}
BENCHMARK(BM_StillFrameWithCellAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
