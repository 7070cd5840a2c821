// A player's way through the level screen in the real game: a puzzle opened from its tile after
// a scroll, solved, and found done with its picture back on the level screen; a locked puzzle
// opened through the demo video and played; and the scroll place, filters, theme and language
// all as they were after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "model/import/LevelsConvector.h"
#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

// Between the width and the height of a tile's size ("15x10").
const std::string kBy = "x";

// One tile as a dump shows it: its rectangle and which of its parts are on screen.
struct Tile {
    Rect rect;
    std::string size;
    std::string title;
    bool preview = false;
    bool check = false;
    bool lock = false;
};

bool Inside(const Rect& outer, double x, double y) {
    return x >= outer.x && x < outer.x + outer.w && y >= outer.y && y < outer.y + outer.h;
}

// The grid's tiles wholly inside the grid's window, top row first, each row left to right.
std::vector<Tile> Tiles(const UiDump& dump) {
    const std::string tilePath = "/Grid/Content/LevelCell";
    const auto window = dump.RectOf("SafeArea/Main/Grid");
    std::vector<Tile> tiles;
    for (const auto& e : dump.entries()) {
        const std::string path = e.value("path", "");
        if (path.size() < tilePath.size() ||
            path.compare(path.size() - tilePath.size(), tilePath.size(), tilePath) != 0)
            continue;
        const auto& r = e.at("rect");
        Tile t;
        t.rect = {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
        if (window && (t.rect.y < window->y || t.rect.y + t.rect.h > window->y + window->h))
            continue;
        tiles.push_back(t);
    }
    for (const auto& e : dump.entries()) {
        const std::string path = e.value("path", "");
        const auto at = path.find(tilePath + "/");
        if (at == std::string::npos) continue;
        const std::string part = path.substr(at + tilePath.size() + 1);
        const auto& r = e.at("rect");
        const double cx = r[0].get<double>() + r[2].get<double>() / 2;
        const double cy = r[1].get<double>() + r[3].get<double>() / 2;
        for (Tile& t : tiles) {
            if (!Inside(t.rect, cx, cy)) continue;
            // The size, "WxH"; a solved puzzle's label goes on with its best time.
            if (part == "Size") {
                const std::string text = e.value("text", "");
                t.size = text.substr(0, text.find(' '));
            }
            if (part == "Title") t.title = e.value("text", "");
            t.preview = t.preview || part == "Box/Preview";
            t.check = t.check || part == "Box/Check";
            t.lock = t.lock || part == "Box/Lock";
        }
    }
    std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) {
        return a.rect.y != b.rect.y ? a.rect.y < b.rect.y : a.rect.x < b.rect.x;
    });
    return tiles;
}

// A puzzle of the catalogue in the order the grid lists it.
struct Listed {
    std::string name;
    bool isOpen = false;
    std::string size;  // "WxH"
};

// The English text of a language key, from the shipped language file.
std::string English(const std::string& key) {
    std::ifstream in(SourceAssets() / "languages" / "English.txt");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "___", 0) == 0) return line.substr(key.size() + 3);
    return {};
}

class LevelJourneyTest : public GameTest {
protected:
    // The level screen is up once the splash and the loader are done.
    static constexpr const char* kOpen = "wait 240\n";
    // A phone's window: small enough that every run stays quick.
    const std::vector<std::string> kPhone{"--window", "540x960"};

    // Runs `script` on a fresh data folder, so that a longer script replays a shorter one
    // exactly.
    RunResult Fresh(const std::string& script) {
        std::filesystem::remove_all(data);
        return Play(script, kPhone);
    }

    // Every puzzle in the grid's order, read from the save file the first start wrote.
    std::vector<Listed> Catalogue() {
        std::vector<Listed> all;
        for (const auto& pack : ReadSave(SaveFile()))
            for (const auto& level : pack.levels) {
                const Puzzle p = ReadPuzzle(level.name);
                all.push_back(
                    {level.name, level.isOpen, std::to_string(p.w) + kBy + std::to_string(p.h)});
            }
        return all;
    }

    // The catalogue index of the first tile of `tiles`: where the run of their sizes starts in
    // the catalogue (it has to start there alone).
    static int FirstIndex(const std::vector<Tile>& tiles, const std::vector<Listed>& all) {
        int found = -1;
        for (std::size_t o = 0; o + tiles.size() <= all.size(); ++o) {
            bool same = true;
            for (std::size_t k = 0; k < tiles.size() && same; ++k)
                same = tiles[k].size == all[o + k].size;
            if (!same) continue;
            EXPECT_EQ(found, -1) << "the tiles' sizes fit the catalogue in more than one place";
            found = static_cast<int>(o);
        }
        EXPECT_NE(found, -1) << "the tiles' sizes are nowhere in the catalogue";
        return found;
    }

    Rect At(const std::string& file, const std::string& suffix) {
        const auto r = Dump(file).RectOf(suffix);
        EXPECT_TRUE(r) << "nothing at */" << suffix << " in " << file;
        return r.value_or(Rect{});
    }
};

// One row down with a finger, then the grid settles.
constexpr const char* kScroll = "drag 300 700 300 540 10\nwait 90\n";

TEST_F(LevelJourneyTest, APuzzleSolvedFromItsTileIsDoneWithItsPictureBackOnTheLevelScreen) {
    const std::string toGrid = std::string(kOpen) + kScroll;
    ASSERT_TRUE(Clean(Fresh(toGrid + "dump-ui grid.json\n")));
    const std::vector<Listed> all = Catalogue();
    const std::vector<Tile> tiles = Tiles(Dump("grid.json"));
    ASSERT_FALSE(tiles.empty());
    const int first = FirstIndex(tiles, all);
    ASSERT_GT(first, 0) << "the scroll did not move the grid";
    // The smallest open puzzle in view.
    int pick = -1;
    for (int k = 0; k < static_cast<int>(tiles.size()); ++k) {
        const Listed& p = all[first + k];
        if (!p.isOpen || tiles[k].lock) continue;
        if (pick < 0 ||
            ReadPuzzle(p.name).result.size() < ReadPuzzle(all[first + pick].name).result.size())
            pick = k;
    }
    ASSERT_GE(pick, 0) << "no open puzzle in view";
    const Puzzle puzzle = ReadPuzzle(all[first + pick].name);
    EXPECT_FALSE(tiles[pick].preview) << "a new puzzle's tile shows a picture";

    const std::string toPlay = toGrid + Tap(tiles[pick].rect) + "wait 60\n";
    ASSERT_TRUE(Clean(Fresh(toPlay + "dump-ui play.json\n")));
    ASSERT_EQ(Dump("play.json").Scenes(), (std::vector<std::string>{"DontDestroyOnLoad", "Play"}));
    const Rect board = At("play.json", "/PanelMain/Board");
    std::string solve;
    for (int i = 0; i < puzzle.h; ++i)
        for (int j = 0; j < puzzle.w; ++j)
            if (puzzle.result[i * puzzle.w + j] == '1') solve += Tap(puzzle.CellPoint(board, i, j));
    ASSERT_TRUE(Clean(Fresh(toPlay + solve + "wait 120\ndump-ui win.json\n")));
    const Rect next = At("win.json", "/WinMenu/Panel/ButtonContinue");

    ASSERT_TRUE(Clean(Fresh(toPlay + solve + "wait 120\n" + Tap(next) +
                            "wait 120\ndump-ui back.json\nscreenshot back.png\n")));
    const UiDump back = Dump("back.json");
    ASSERT_EQ(back.Scenes(), (std::vector<std::string>{"DontDestroyOnLoad", "MainMenu"}));
    // Only the picture's cells were tapped: the saved marks are the solution itself.
    EXPECT_EQ(ProgressOf(ReadSave(SaveFile()), puzzle.name), puzzle.result);
    const std::vector<Tile> after = Tiles(back);
    ASSERT_EQ(FirstIndex(after, all), first) << "the grid is not where the player left it";
    const Tile& done = after[pick];
    EXPECT_TRUE(done.preview) << "the solved tile shows no picture";
    EXPECT_TRUE(done.check) << "the solved tile has no check mark";
    const LevelInfo info = LevelsConvector::ReadLevelInfo(SourceAssets(), puzzle.name);
    EXPECT_FALSE(English(info.title).empty()) << info.title;
    EXPECT_EQ(done.title, English(info.title));
}

TEST_F(LevelJourneyTest, ALockedPuzzleOpensThroughTheDemoVideoAndIsPlayed) {
    // Down to the closed packs.
    std::string toGrid = kOpen;
    for (int k = 0; k < 3; ++k) toGrid += "drag 300 800 300 200 10\nwait 120\n";
    ASSERT_TRUE(Clean(Fresh(toGrid + "dump-ui grid.json\n")));
    const std::vector<Listed> all = Catalogue();
    const std::vector<Tile> tiles = Tiles(Dump("grid.json"));
    const int first = FirstIndex(tiles, all);
    ASSERT_GE(first, 0);
    int pick = -1;
    for (int k = 0; k < static_cast<int>(tiles.size()) && pick < 0; ++k)
        if (tiles[k].lock && !all[first + k].isOpen) pick = k;
    ASSERT_GE(pick, 0) << "no locked puzzle in view";
    const std::string name = all[first + pick].name;

    // The offer: the video loaded a second after the start, so it can be watched at once.
    const std::string toOffer = toGrid + Tap(tiles[pick].rect) + "wait 40\n";
    ASSERT_TRUE(Clean(Fresh(toOffer + "dump-ui offer.json\n")));
    const UiDump offer = Dump("offer.json");
    ASSERT_EQ(offer.Scenes(), (std::vector<std::string>{"DontDestroyOnLoad", "MainMenu"}));
    EXPECT_EQ(offer.InteractableOf("UnlockLevelMenu/Card/OkButton"), true);
    const Rect watch = At("offer.json", "UnlockLevelMenu/Card/OkButton");

    // Five seconds of video, its card closing by itself, then the loader's switch.
    ASSERT_TRUE(Clean(Fresh(toOffer + Tap(watch) + "wait 60\ndump-ui video.json\nwait 420\n" +
                            "dump-ui play.json\n")));
    EXPECT_TRUE(Dump("video.json").AnyPathContains("DemoAds/Card")) << "no video was shown";
    EXPECT_FALSE(Dump("video.json").AnyPathContains("/PanelMain/Board"));
    const UiDump play = Dump("play.json");
    ASSERT_EQ(play.Scenes(), (std::vector<std::string>{"DontDestroyOnLoad", "Play"}));
    bool open = false;
    for (const auto& pack : ReadSave(SaveFile()))
        for (const auto& level : pack.levels)
            if (level.name == name) open = level.isOpen;
    EXPECT_TRUE(open) << name << " is not saved open";
    const auto shown = EventsNamed(data / "analytics.jsonl", "show_window_open_level");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].dump().find("\"ok\""), std::string::npos) << shown[0].dump();

    // The next start: its tile is open where the player left the grid, and a tap plays it.
    const Rect board = *play.RectOf("/PanelMain/Board");
    const Puzzle puzzle = ReadPuzzle(name);
    ASSERT_TRUE(Clean(Play(std::string(kOpen) + "dump-ui again.json\n" + Tap(tiles[pick].rect) +
                               "wait 60\n" + Tap(puzzle.CellPoint(board, 0, 0)) + "wait 10\n",
                           kPhone)));
    const std::vector<Tile> again = Tiles(Dump("again.json"));
    ASSERT_EQ(FirstIndex(again, all), first);
    EXPECT_FALSE(again[pick].lock) << "the opened puzzle still shows its lock";
    const auto progress = ProgressOf(ReadSave(SaveFile()), name);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->at(0), '1') << "the first cell was not filled";
}

TEST_F(LevelJourneyTest, ScrollFiltersThemeAndLanguageAreAsTheyWereAfterARestart) {
    // Where the menus put their buttons.
    ASSERT_TRUE(Clean(Fresh(std::string(kOpen) + "dump-ui bar.json\n")));
    const Rect filters = At("bar.json", "LeftMenu/FiltersButton");
    const Rect themes = At("bar.json", "LeftMenu/ThemesButton");
    const Rect settings = At("bar.json", "LeftMenu/SettingsButton");
    ASSERT_TRUE(Clean(Fresh(kOpen + Tap(filters) + "wait 30\ndump-ui filters.json\n" + Tap(themes) +
                            "wait 30\ndump-ui themes.json\n" + Tap(settings) +
                            "wait 30\ndump-ui settings.json\n")));
    const Rect small = At("filters.json", "SizeFilter/Small");
    const Rect russian = At("settings.json", "Languages/Russian");
    std::vector<Rect> themeTiles;
    const UiDump themesMenu = Dump("themes.json");
    for (const auto& e : themesMenu.entries()) {
        const std::string path = e.value("path", "");
        if (path.size() >= 10 && path.compare(path.size() - 10, 10, "/CellTheme") == 0) {
            const auto& r = e.at("rect");
            themeTiles.push_back(
                {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()});
        }
    }
    ASSERT_EQ(themeTiles.size(), 2u);  // light, then dark

    const std::string choose = kOpen + Tap(filters) + "wait 30\n" + Tap(small) + "wait 30\n" +
                               Tap(themes) + "wait 30\n" + Tap(themeTiles[1]) + "wait 30\n" +
                               Tap(settings) + "wait 30\n" + Tap(russian) + "wait 30\n" +
                               Tap(settings) + "wait 30\n" + kScroll +
                               "dump-ui before.json\nscreenshot before.png\n";
    ASSERT_TRUE(Clean(Fresh(choose)));
    ASSERT_TRUE(
        Clean(Play(std::string(kOpen) + "dump-ui after.json\nscreenshot after.png\n", kPhone)));

    const UiDump before = Dump("before.json");
    const UiDump after = Dump("after.json");
    // The same tiles in the same places: the filter and the scroll offset held.
    const std::vector<Tile> was = Tiles(before);
    const std::vector<Tile> is = Tiles(after);
    ASSERT_FALSE(is.empty());
    ASSERT_EQ(is.size(), was.size());
    for (std::size_t k = 0; k < is.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(is[k].size, was[k].size);
        EXPECT_NEAR(is[k].rect.y, was[k].rect.y, 0.5);
        const int side = std::stoi(is[k].size.substr(0, is[k].size.find(kBy)));
        EXPECT_LE(side, 9) << "a " << is[k].size << " tile passes the Small filter";
    }
    // Scrolled: the content's top is above the grid's window, by as much as before.
    const auto content = after.RectOf("Grid/Content");
    const auto window = after.RectOf("SafeArea/Main/Grid");
    ASSERT_TRUE(content && window && before.RectOf("Grid/Content"));
    EXPECT_LT(content->y, window->y - 50);
    EXPECT_NEAR(content->y, before.RectOf("Grid/Content")->y, 0.5);
    // Russian texts, and the dark theme: the whole picture is the one the player left.
    const auto texts = after.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Головоломки"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Puzzles"), texts.end());
    std::ifstream a(work / "before.png", std::ios::binary), b(work / "after.png", std::ios::binary);
    const std::string pa((std::istreambuf_iterator<char>(a)), {}),
        pb((std::istreambuf_iterator<char>(b)), {});
    ASSERT_FALSE(pa.empty());
    EXPECT_TRUE(pa == pb) << "the level screen after the restart does not look as it did";
}

}  // namespace
}  // namespace e2e
