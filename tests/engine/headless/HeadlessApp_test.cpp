// The headless backend: scripted taps, UI dumps, screenshots and their failures, text measuring
// with the drawing font, the frame limit, and whole trees drawn offscreen.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/headless/UiDump.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// A 200 × 100 screen with one button: its image covers x 20..100, y 20..60 from the top.
class HeadlessAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Storage::SetDataFolder(dir / "data");  // preferences are saved when a run ends
        // The builder runs when the scene is loaded, not here, so `text` stays null until then;
        // each load builds new objects and points `text` at the new label.
        world.scenes().AddToBuild("Test", [this](Scene& scene) {
            auto* canvas = scene.CreateRoot("Canvas");
            canvas->AddComponent<Canvas>();
            auto* back = GameObject::Create("Back", canvas);
            back->rectTransform().Stretch();
            // The colour is packed as red, green, blue, alpha, one byte each; 0x20 is the 32 that
            // the screenshot test reads back.
            back->AddComponent<Image>()->SetColor(Color::FromRgba(0x202020ff));
            auto* button = GameObject::Create("Button", canvas);
            auto& rt = button->rectTransform();
            // Anchor and pivot both sit at the parent's top-left corner while y points up, so the
            // offset of -20 below moves the button down.
            rt.SetPointAnchor({0, 1});
            rt.SetPivot({0, 1});
            rt.SetSize({80, 40});
            rt.SetAnchoredPosition({20, -20});
            button->AddComponent<Image>()->SetColor(Color::FromRgba(0xff0000ff));
            auto* b = button->AddComponent<Button>();
            auto* label = GameObject::Create("Label", button);
            label->rectTransform().Stretch();
            text = label->AddComponent<Text>();
            text->SetText("Clicks: 0");
            b->onClick.Add(this, [this] {
                ++clicks;
                text->SetText("Clicks: " + std::to_string(clicks));
            });
        });
        options.headless = true;
        options.windowWidth = 200;
        options.windowHeight = 100;
    }
    // The platform and the data folder are set through static calls, so what one test leaves there
    // would carry over into the next unless it is undone here.
    void TearDown() override {
        Platform::ResetForTests();
        Storage::SetDataFolder({});
    }

    int RunScript(HeadlessApp& app, const std::string& script) {
        auto parsed = ParseInputScript(script);
        // ASSERT_TRUE can't be used in a function that returns a value, so a script that fails to
        // parse is reported with its error and the run goes on.
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        ScriptRunner runner(std::move(parsed));
        // The driver keeps a reference to the runner, which therefore has to live until Run
        // returns.
        app.SetDriver([&](GameHost& host) { runner.BeforeFrame(host); });
        return app.Run();
    }

    // Declared ahead of `dir`, which refers to its path, and ahead of the world, so that the
    // folder object is destroyed after both.
    const gmtest::TempFolder folder{"headless"};
    const std::filesystem::path& dir = folder.path();
    World world;
    LaunchOptions options;
    Text* text = nullptr;
    int clicks = 0;
};

TEST_F(HeadlessAppTest, ScriptTapsTheButtonAndItsTextShowsTheCount) {
    HeadlessApp app(world, options);
    int code = RunScript(app,
                         "wait 2\n"
                         "tap 60 40\n"
                         "tap 60 40\n"
                         "tap 150 80   # beside the button\n"
                         "drag 60 40 60 90 3  # pressed on it, released off it: no click\n");
    EXPECT_EQ(code, 0);
    // Only the two taps at (60, 40) count. The drag starts on the button but ends at y 90, below
    // its lower edge at 60.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(text->text(), "Clicks: 2");
    // 2 waited, 2 per tap, 1 + 3 + 1 for the drag.
    EXPECT_EQ(app.framesRun(), 2 + 6 + 5);
}

TEST_F(HeadlessAppTest, DumpUiListsActiveObjectsWithTopLeftRectsAndTexts) {
    HeadlessApp app(world, options);
    auto file = dir / "ui.json";
    EXPECT_EQ(RunScript(app, "tap 60 40\ndump-ui " + file.string() + "\n"), 0);
    auto dump = nlohmann::json::parse(ReadWholeFile(file, 1 << 20));
    ASSERT_TRUE(dump.is_array());
    std::map<std::string, nlohmann::json> byPath;
    for (auto& e : dump) byPath[e["path"]] = e;
    // Canvas, Back, Button and Label. The map is keyed by path, so two objects with the same path
    // would collapse into one entry and fail this count.
    ASSERT_EQ(byPath.size(), 4u);
    const auto& button = byPath.at("Canvas/Button");
    EXPECT_EQ(button["name"], "Button");
    EXPECT_EQ(button["scene"], "Test");
    // The list leaves out the RectTransform, although the button has one.
    EXPECT_EQ(button["components"], nlohmann::json({"Image", "Button"}));
    // The order is x, y, width, height, measured from the top-left corner, so the anchored
    // position (20, -20) appears as 20, 20.
    EXPECT_EQ(button["rect"], nlohmann::json({20, 20, 80, 40}));
    // The text belongs to the child label alone; a parent doesn't repeat it.
    EXPECT_FALSE(button.contains("text"));
    EXPECT_EQ(button["interactable"], true);
    const auto& label = byPath.at("Canvas/Button/Label");
    EXPECT_EQ(label["text"], "Clicks: 1");
    EXPECT_FALSE(label.contains("interactable"));
    EXPECT_EQ(label["components"], nlohmann::json({"Text"}));
    EXPECT_EQ(byPath.at("Canvas")["rect"], nlohmann::json({0, 0, 200, 100}));

    // An object switched off leaves the dump with its children.
    world.scenes().GetSceneAt(0)->Find("Canvas/Button")->SetActive(false);
    dump = nlohmann::json::parse(UiDumpJson(world, 100));
    // Canvas and Back are left: switching off the button also takes its label out of the four.
    EXPECT_EQ(dump.size(), 2u);

    // An object kept across scene changes names the scene that keeps it.
    DontDestroyOnLoad(world.scenes().GetSceneAt(0)->CreateRoot("Kept"));
    dump = nlohmann::json::parse(UiDumpJson(world, 100));
    ASSERT_EQ(dump.size(), 3u);
    EXPECT_EQ(dump.back()["path"], "Kept");
    EXPECT_EQ(dump.back()["scene"], "DontDestroyOnLoad");
}

TEST_F(HeadlessAppTest, ScreenshotsShowTheFrameAndAFailedOneFailsTheRun) {
    auto shot = dir / "shot.png";
    {
        // The inner scope ends this app before another is built on the same world further down.
        HeadlessApp app(world, options);
        EXPECT_EQ(RunScript(app, "wait 1\nscreenshot " + shot.string() + "\n"), 0);
    }
    SDL_Surface* png = IMG_Load(shot.c_str());
    // Must stop the test here, since the lines below read through the pointer.
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 200);
    EXPECT_EQ(png->h, 100);
    // The file's own pixel layout may differ; RGBA32 puts the bytes in memory as red, green, blue,
    // alpha on any byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width
        // times 4.
        auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The label is drawn over the whole button, so the sample sits near the corner, clear of the
    // glyphs.
    EXPECT_EQ(at(25, 25), (std::array<int, 3>{255, 0, 0}));    // the button
    EXPECT_EQ(at(150, 80), (std::array<int, 3>{32, 32, 32}));  // the background
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    HeadlessApp app(world, options);
    // The folder "missing" is never created, so the picture can't be written; the wait after it
    // shows whether the script carries on.
    EXPECT_EQ(RunScript(app, "screenshot " + (dir / "missing" / "x.png").string() + "\nwait 1\n"),
              1);
    // The one frame is the wait's; the screenshot command adds none of its own.
    EXPECT_EQ(app.framesRun(), 1);  // the run still went on to the end
}

TEST_F(HeadlessAppTest, TextsMeasureWithTheFontTheyAreDrawnWith) {
    // The measurer is global and tied to the app's lifetime: null before the app is built, set
    // while it exists, null again after the inner scope.
    ASSERT_EQ(Text::measurer(), nullptr);
    {
        HeadlessApp app(world, options);
        auto* m = Text::measurer();
        ASSERT_NE(m, nullptr);
        Vector2 one = m->Measure({{"Ab", Color::White()}}, Font{}, 20, 0, 1);
        // Doubling the text should double the width, with 2 pixels allowed for spacing and
        // rounding, and leave the height of one line unchanged.
        Vector2 two = m->Measure({{"AbAb", Color::White()}}, Font{}, 20, 0, 1);
        EXPECT_GT(one.x, 10);
        EXPECT_NEAR(two.x, 2 * one.x, 2);
        EXPECT_NEAR(two.y, one.y, 0.01);
        // The limit leaves room for one "Ab" and 2 pixels more, so the second can't fit and the
        // text breaks at the space. The 0 in the calls above sets no limit.
        Vector2 wrapped = m->Measure({{"Ab Ab", Color::White()}}, Font{}, 20, one.x + 2, 1);
        EXPECT_GT(wrapped.y, 1.8f * one.y);  // two lines
    }
    EXPECT_EQ(Text::measurer(), nullptr);  // gone with the backend
}

TEST_F(HeadlessAppTest, FrameLimitEndsTheRunAndWritesTheExitScreenshot) {
    options.frames = 5;
    options.screenshot = dir / "exit.png";
    HeadlessApp app(world, options);
    int quitting = 0;
    // The handler counts into a local, so it is removed by its key before the test ends. Counting,
    // instead of setting a flag, would expose a second quit notice.
    AppLifecycle::OnQuitting().Add(this, [&] { ++quitting; });
    EXPECT_EQ(app.Run(), 0);
    AppLifecycle::OnQuitting().Remove(this);
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(app.framesRun(), 5);
    // Each headless frame advances the clock by exactly 1/60 s, however long it really took, so
    // five frames give about 0.0833 s.
    EXPECT_NEAR(world.unscaledTime, 5.0 / 60.0, 1e-6);
    EXPECT_TRUE(std::filesystem::exists(dir / "exit.png"));
}

}  // namespace

namespace {

// Whole trees drawn offscreen: the draw list and the renderer together.
class HeadlessRenderTest : public ::testing::Test {
protected:
    using Builder = std::function<void(GameObject& canvas)>;
    // Builds a 100 × 100 canvas with `build`, runs one frame and returns the picture.
    SDL_Surface* Render(const Builder& build) {
        // `build` is captured by copy because the world keeps this builder, while the parameter is
        // only a reference to the caller's function.
        world.scenes().AddToBuild("Tree", [build](Scene& scene) {
            auto* canvas = scene.CreateRoot("Canvas");
            canvas->AddComponent<Canvas>();
            build(*canvas);
        });
        LaunchOptions o;
        o.headless = true;
        o.windowWidth = o.windowHeight = 100;
        app = std::make_unique<HeadlessApp>(world, o);
        // The tree is driven with Step instead of Run, so the scene is loaded and applied by hand
        // before the first frame.
        world.scenes().LoadScene("Tree");
        world.scenes().ApplySceneRequests();
        app->Step(1);
        return app->Capture();
    }
    // Pixel at (x, y) from the top-left corner.
    static std::array<int, 3> At(SDL_Surface* s, int x, int y) {
        // Expects four bytes per pixel with red first; alpha is skipped.
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // A child rect given by its lower-left corner and size in canvas pixels (y up).
    static GameObject* Box(GameObject* parent, const char* name, Rect r, unsigned rgba) {
        auto* o = GameObject::Create(name, parent);
        auto& rt = o->rectTransform();
        // With anchor and pivot at the lower-left corner, the anchored position is the box's own
        // corner. At counts rows from the top, so a box at y 50 with height 50 covers rows 0 to 49
        // of the 100.
        rt.SetPointAnchor({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSize({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        o->AddComponent<Image>()->SetColor(Color::FromRgba(rgba));
        return o;
    }
    World world;
    // Declared after the world it was built with, so it is destroyed first. It is a member so that
    // a test can change the tree, step again and capture once more.
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(HeadlessRenderTest, SiblingOrderGroupAlphaAndScrollClipping) {
    GameObject* front = nullptr;
    auto* shot = Render([&](GameObject& canvas) {
        front = Box(&canvas, "Red", {0, 50, 50, 50}, 0xff0000ff);  // top-left quarter
        // Green spans x 25 to 75 and Red x 0 to 50, so they share 25 to 50; the sample at x 30
        // tells which was drawn last.
        Box(&canvas, "Green", {25, 50, 50, 50}, 0x00ff00ff);       // overlaps it, drawn later
        auto* faded = Box(&canvas, "Faded", {50, 0, 50, 50}, 0xffffffff);
        faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        // A 40 pixel tall scroll view at the bottom whose content is twice as tall.
        auto* view = Box(&canvas, "View", {0, 0, 50, 40}, 0x000000ff);
        view->AddComponent<RectMask2D>();
        // Uncut, the content would cover rows 20 to 99, while the view covers only 60 to 99.
        auto* content = Box(view, "Content", {0, 0, 50, 80}, 0x0000ffff);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = &content->rectTransform();
        scroll->movementType = ScrollMovementType::Unrestricted;
    });
    EXPECT_EQ(At(shot, 10, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(shot, 30, 10), (std::array<int, 3>{0, 255, 0}));  // the later sibling on top
    auto faded = At(shot, 75, 75);
    // Half of 255 is 127.5, so the tolerance covers rounding either way.
    EXPECT_NEAR(faded[0], 128, 2);                                 // half white over black
    EXPECT_EQ(At(shot, 10, 65), (std::array<int, 3>{0, 0, 255}));  // content inside the view
    EXPECT_EQ(At(shot, 10, 99), (std::array<int, 3>{0, 0, 255}));
    // The content reaches 40 pixels above the view and is cut at its top edge (row 60).
    EXPECT_EQ(At(shot, 10, 59), (std::array<int, 3>{0, 0, 0}));
    // Row 25 lies within the uncut content, which is drawn after Red, so without the mask this
    // would be blue.
    EXPECT_EQ(At(shot, 10, 25), (std::array<int, 3>{255, 0, 0}));

    front->transform().gameObject()->SetAsLastSibling();
    // Reordering changes only the tree; a new frame has to be drawn before the capture can show
    // it.
    app->Step(1);
    shot = app->Capture();
    EXPECT_EQ(At(shot, 30, 10), (std::array<int, 3>{255, 0, 0}));  // red now on top
}

}  // namespace
