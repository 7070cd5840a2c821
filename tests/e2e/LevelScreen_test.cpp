// The level screen in the real game: it lists the puzzles as tiles, a size filter chosen in the
// filters menu narrows the grid and is still in force after a restart, and switching the
// language to Russian changes every visible text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/GameTest.h"

namespace e2e {
namespace {

class LevelScreenTest : public GameTest {
protected:
    // The level screen is up once the splash and the loader are done.
    static constexpr const char* kOpen = "wait 240\n";

    // Every text of the dump that contains `part`.
    static bool AnyTextContains(const UiDump& dump, const std::string& part) {
        for (const auto& t : dump.Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // The centre of the entry ending with `suffix` of dump `file`; fails the test without one.
    Rect At(const std::string& file, const std::string& suffix) {
        const auto r = Dump(file).RectOf(suffix);
        EXPECT_TRUE(r) << "nothing at */" << suffix << " in " << file;
        return r.value_or(Rect{});
    }
};

TEST_F(LevelScreenTest, ASizeFilterNarrowsTheGridAndOutlivesARestart) {
    ASSERT_TRUE(Clean(Play(std::string(kOpen) + "dump-ui start.json\n")));
    const UiDump start = Dump("start.json");
    EXPECT_TRUE(AnyTextContains(start, "Puzzles")) << "no heading on the level screen";
    EXPECT_TRUE(AnyTextContains(start, "5x5"))
        << "no tile size on the level screen";
    const Rect filters = At("start.json", "LeftMenu/FiltersButton");

    ASSERT_TRUE(Clean(Play(kOpen + Tap(filters) + "wait 30\ndump-ui filters.json\n")));
    const Rect medium = At("filters.json", "SizeFilter/Medium");
    ASSERT_TRUE(Clean(Play(kOpen + Tap(filters) + "wait 30\n" + Tap(medium) + "wait 30\n")));
    const auto events = EventsNamed(data / "analytics.jsonl", "change_filter_size");
    ASSERT_FALSE(events.empty()) << "no filter event";
    EXPECT_NE(events.back().dump().find("\"MEDIUM\""), std::string::npos) << events.back().dump();

    // After a restart only Medium tiles (10 x 10 up to 19 x 19) are listed.
    ASSERT_TRUE(Clean(Play(std::string(kOpen) + "dump-ui again.json\n")));
    int tiles = 0;
    for (const auto& text : Dump("again.json").Texts()) {
        // A tile's size: "15x10".
        const std::string by = "x";
        const auto x = text.find(by);
        const auto digits = [&](std::size_t from, std::size_t to) {
            return from < to && text.find_first_not_of("0123456789", from) >= to;
        };
        if (x == std::string::npos || !digits(0, x) || !digits(x + by.size(), text.size()))
            continue;
        ++tiles;
        const int side = std::stoi(text.substr(0, x));
        EXPECT_TRUE(side >= 10 && side <= 19) << "a " << text << " tile passes the Medium filter";
    }
    EXPECT_GT(tiles, 0) << "no tiles after the restart";
}

TEST_F(LevelScreenTest, RussianFromTheSettingsMenuChangesEveryVisibleText) {
    ASSERT_TRUE(Clean(Play(std::string(kOpen) + "dump-ui start.json\n")));
    const Rect settings = At("start.json", "LeftMenu/SettingsButton");
    ASSERT_TRUE(Clean(Play(kOpen + Tap(settings) + "wait 30\ndump-ui settings.json\n")));
    const Rect russian = At("settings.json", "Languages/Russian");
    ASSERT_TRUE(Clean(Play(kOpen + Tap(settings) + "wait 30\n" + Tap(russian) +
                           "wait 30\ndump-ui russian.json\n")));
    const UiDump after = Dump("russian.json");
    for (const char* word : {"Настройки", "Звук", "Фильтры", "Темы", "Головоломки"})
        EXPECT_TRUE(AnyTextContains(after, word)) << word << " is not shown";
    const auto texts = after.Texts();
    for (const char* word : {"Settings", "Sound", "Filters", "Themes", "Puzzles"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), word), texts.end())
            << word << " is still shown in English";
}

}  // namespace
}  // namespace e2e
