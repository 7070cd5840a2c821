// The real game drawn by damage on the offscreen backend, frame by frame against the same frame
// drawn whole: a switch through the loader, taps and drags on the board, the joystick, the pause
// menu fading in and out, a theme change and the level screen scrolled.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/host/InputQueue.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/SceneLoader.h"
#include "play/board/CellCenter.h"
#include "play/board/GameplayController.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayScene.h"
#include "selection/themes/ThemesController.h"
#include "tests/support/GameHarness.h"

namespace {

// The app's window, the harness screen and the reference surface all use this size, since the
// pictures are compared pixel by pixel.
constexpr int W = 360, H = 640;

// A second software renderer that draws every frame whole: the reference.
class FullDrawing {
public:
    FullDrawing() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        fonts_ = std::make_unique<engine::FontLibrary>();
        drawer_ = std::make_unique<engine::SdlRenderer>(renderer_, *fonts_);
        // Turns off drawing by damage, so that each picture from here owes nothing to the frame
        // before it.
        drawer_->redrawOnlyDamage = false;
        drawer_->SetPaintTarget(surface_);  // as the offscreen backend paints
    }
    ~FullDrawing() {
        // The drawer refers to the fonts and the renderer, and the renderer draws into the
        // surface, so they are released in that order, users first.
        drawer_.reset();
        fonts_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Surface* Draw(engine::World& world) {
        drawer_->Draw(world, W, H);
        // SDL may hold draw commands back in a batch; without the flush the surface could be read
        // before they reach it. The surface stays owned by this object and the next Draw
        // overwrites it.
        SDL_RenderFlush(renderer_);
        return surface_;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::SdlRenderer> drawer_;
};

// Runs one game world under two renderers: the headless app steps it and draws by damage, and the
// reference draws the same state whole. Frames() compares the two, and the input helpers go
// through it so that the frames they cause are compared as well.
class DamageRedrawTest : public ::testing::Test {
protected:
    DamageRedrawTest() : game(Options()) {
        RegisterGameScenes(game.world());
        engine::LaunchOptions o;
        o.headless = true;
        o.windowWidth = W;
        o.windowHeight = H;
        app = std::make_unique<engine::HeadlessApp>(game.world(), o);
        reference = std::make_unique<FullDrawing>();
    }
    ~DamageRedrawTest() override {
        // Both were set up around the game's world, so they go before the harness that holds it.
        reference.reset();
        app.reset();
    }
    // Static because it runs in the constructor's initialiser list, before the fixture's members
    // exist.
    static gmtest::GameHarness::Options Options() {
        gmtest::GameHarness::Options o;
        o.tag = "damage";
        o.screenWidth = W;
        o.screenHeight = H;
        return o;
    }

    // Steps frames; after each that drew, the damage-drawn picture must equal the whole one.
    void Frames(int n) {
        for (int i = 0; i < n && !mismatch; ++i) {
            app->Step(1);
            ++frame;
            SDL_Surface* damaged = app->Capture();
            // An unchanged visual version means the step changed nothing to draw, so the frame is
            // neither compared nor tallied.
            if (game.world().visualVersion() == compared) continue;
            compared = game.world().visualVersion();
            const auto& report = app->frameRenderer().drawer().lastFrame();
            auto& tally = steps[step];
            ++tally.drawn;
            // Full redraws count as drawn only; leaving their pixels out keeps the sum a measure
            // of the partial repaints.
            if (!report.full) {
                ++tally.partial;
                tally.pixels += report.pixels;
            }
            SDL_Surface* whole = reference->Draw(game.world());
            int differing = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < H; ++y) {
                // Rows are found through each surface's own pitch, which may be wider than W * 4
                // bytes. Whole rows are compared first, and only a differing row is searched pixel
                // by pixel.
                auto* a = static_cast<const Uint8*>(damaged->pixels) + y * damaged->pitch;
                auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
                if (std::memcmp(a, b, W * 4) == 0) continue;
                for (int x = 0; x < W; ++x)
                    if (std::memcmp(a + x * 4, b + x * 4, 4) != 0) {
                        if (firstX < 0) firstX = x, firstY = y;
                        ++differing;
                    }
            }
            if (differing) {
                mismatch = true;
                ADD_FAILURE() << "frame " << frame << " (" << step << "): " << differing
                              << " pixels differ, the first at " << firstX << "," << firstY;
            }
        }
    }
    void Push(engine::InputEvent::Kind kind, float x, float y) {
        engine::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        app->input().Push(e);
    }
    // Press and release fall in separate frames, so a call steps frames + 1 of them: Key("Escape",
    // 30) runs 31.
    void Key(const char* name, int frames = 1) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::KeyDown;
        e.key = name;
        app->input().Push(e);
        Frames(1);
        e.kind = engine::InputEvent::Kind::KeyUp;
        app->input().Push(e);
        Frames(frames);
    }
    // Moves one point per frame, then releases at the last point. A single point makes a tap of
    // three frames; the list must not be empty, as its last element is read.
    void DragThrough(const std::vector<std::pair<float, float>>& points) {
        using K = engine::InputEvent::Kind;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Push(i == 0 ? K::PointerDown : K::PointerMove, points[i].first, points[i].second);
            Frames(1);
        }
        Push(K::PointerUp, points.back().first, points.back().second);
        Frames(2);
    }
    // Window-pixel centres (top-left origin) of the board's cells, row by row.
    std::vector<std::pair<float, float>> Cells() {
        std::vector<std::pair<float, float>> cells;
        game.world().ForEachObject(
            [&](engine::GameObject& o) {
                if (!o.GetComponent<CellCenter>()) return;
                auto r = o.rectTransform().worldRect();
                // World rectangles count y from the bottom and pointer events from the top, so y
                // is flipped: a cell at y 100 with height 20 has its centre at 640 - 110 = 530.
                cells.emplace_back(r.x + r.width / 2, static_cast<float>(H) - (r.y + r.height / 2));
            },
            false);
        // Sorted by y and then x, so the result is in reading order whatever order the objects
        // were visited in.
        std::sort(cells.begin(), cells.end(), [](auto a, auto b) {
            return std::pair(a.second, a.first) < std::pair(b.second, b.first);
        });
        return cells;
    }

    // Declared before the app and the reference because the constructor needs its world to build
    // the app.
    gmtest::GameHarness game;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<FullDrawing> reference;
    std::uint64_t compared = 0;
    int frame = 0;
    bool mismatch = false;  // reported once; later frames would only repeat it
    // Per step: frames drawn, those repainted in pieces and the pixels they repainted.
    struct Tally {
        int drawn = 0;
        int partial = 0;
        long long pixels = 0;
    };
    std::map<std::string, Tally> steps;
    // The current key into the tallies. The checks at the end of the test look steps up by the
    // same text, and an unknown text would quietly yield an empty tally, so a renamed step must be
    // renamed there too.
    const char* step = "start";
};

TEST_F(DamageRedrawTest, EveryFrameDrawnByDamageEqualsTheWholeFrame) {
    scenes::OpenPlayWhenReady(game.world(), "symbols_clef");
    game.world().scenes().LoadScene(0);
    game.world().scenes().ApplySceneRequests();
    step = "splash and the loader's fades into the play screen";
    Frames(150);
    auto cells = Cells();
    ASSERT_GE(cells.size(), 20u);

    step = "taps on single cells";
    // The first, middle and last cells, so the small repaints are tried at two opposite corners of
    // the board as well as inside it.
    for (std::size_t k : {std::size_t{0}, cells.size() / 2, cells.size() - 1}) {
        DragThrough({cells[k]});
        Frames(3);
    }
    step = "a drag along the middle row and back";
    std::vector<std::pair<float, float>> row;
    for (const auto& c : cells)
        if (c.second == cells[cells.size() / 2].second) row.push_back(c);
    auto back = row;
    std::reverse(back.begin(), back.end());
    // The path crosses the row and returns over cells it has already painted; the far cell comes
    // twice in a row, where the drag turns.
    row.insert(row.end(), back.begin(), back.end());
    DragThrough(row);
    Frames(10);

    step = "the pause menu fading in and out";
    // The first Escape opens the pause menu and the second closes it, each with enough frames for
    // the fade to be compared along the way.
    Key("Escape", 30);
    Key("Escape", 30);

    step = "the joystick's cursor and fill button";
    ASSERT_NE(GameplayController::Instance, nullptr);
    GameplayController::Instance->SetControlJoystick(true);
    Frames(20);
    for (const char* k : {"Right", "Right", "Down", "Space", "Left", "Up"}) Key(k, 2);
    Frames(10);

    step = "a theme change";
    auto* themes = ThemesController::Instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_GE(themes->Themes().size(), 2u);
    // Takes the first theme that is not the current one, told apart by address; choosing the
    // current theme again might leave nothing to redraw.
    for (const auto& t : themes->Themes())
        if (&t != themes->CurrentTheme()) {
            themes->SetCurrentTheme(&t);
            break;
        }
    Frames(10);

    step = "back to the level screen and a scroll of its grid";
    org::velmora::framework::scene::SceneLoader::LoadScene("MainMenu");
    Frames(90);
    std::vector<std::pair<float, float>> scroll;
    // Thirteen points going up the middle of the window, 25 pixels apart: from y = 480 to y = 180,
    // a drag of 300 pixels.
    for (int k = 0; k <= 12; ++k) scroll.emplace_back(W / 2.0f, H * 0.75f - k * 25.0f);
    DragThrough(scroll);
    Frames(60);
    // The comparisons checked the damage path, not only full redraws: the board's frames were
    // repainted in small pieces; fades, the theme change and the scroll repainted it all.
    for (const char* s : {"taps on single cells", "a drag along the middle row and back"}) {
        const Tally& t = steps[s];
        // Without some drawn frames the next two checks would pass or fail on nothing. The pixel
        // limit is an average of one eighth of the window per frame: 360 * 640 / 8 = 28800.
        EXPECT_GT(t.drawn, 2) << s;
        EXPECT_EQ(t.partial, t.drawn) << s;
        EXPECT_LT(t.pixels, static_cast<long long>(t.partial) * W * H / 8) << s;
    }
    EXPECT_GT(steps["the joystick's cursor and fill button"].partial, 10);
    EXPECT_EQ(steps["a theme change"].partial, 0);
    EXPECT_GT(steps["the pause menu fading in and out"].drawn, 10);
}

}  // namespace
