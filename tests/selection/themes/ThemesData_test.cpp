// The shipped theme list and its reader: both types present, clue colours that stay apart on
// their own backgrounds, previews drawn, and refused input named by field.
#include "selection/themes/ThemesData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/gfx/Texture.h"

namespace {

// Tests the theme reader on the list in the source tree and on short JSON texts written in place.
// The tests on the shipped file each load it afresh and stop at once if the load fails, before
// they look at a theme. Legibility is judged by a contrast ratio worked out from luminance, while
// preview pixels and built-in palettes must equal the theme's colours exactly.
std::filesystem::path ThemesFile() {
    return std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets" / "config" / "themes.json";
}

// Relative luminance of a colour written in sRGB, as contrast guidelines define it.
double Luminance(engine::Color c) {
    // Undoes the sRGB curve for one channel in 0 to 1, since only linear values may be weighted
    // and summed: 0.5 becomes about 0.214.
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
// Runs from 1 for equal luminance to 21 for white on black, 1.05 / 0.05. The larger luminance goes
// on top, so the order of the arguments does not matter.
double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ThemesDataTest, ShippedListHasALightAndADarkThemeMatchingTheBuiltInOnes) {
    std::string error;
    auto data = ThemesData::LoadFile(ThemesFile(), &error);
    ASSERT_TRUE(data) << error;
    std::set<ThemeType> types;
    for (const auto& t : data->Themes()) types.insert(t.Type);
    EXPECT_EQ(types, (std::set<ThemeType>{ThemeType::LIGHT, ThemeType::DARK}));

    // The fallback used when the file cannot be read is the same list.
    auto builtIn = ThemesData::BuiltIn();
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(builtIn->Themes().size(), data->Themes().size());
    for (std::size_t i = 0; i < data->Themes().size(); ++i) {
        const auto& a = data->Themes()[i];
        const auto& b = builtIn->Themes()[i];
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Type, b.Type);
        EXPECT_EQ(a.ColorTextDone, b.ColorTextDone);
        EXPECT_EQ(a.ColorTextNotDone, b.ColorTextNotDone);
        // Each key comes with a pointer to a palette member, so a colour added to the key table is
        // compared without a change here.
        for (const auto& [key, colour] : THEME_PALETTE_KEYS)
            EXPECT_EQ(a.Palette.*colour, b.Palette.*colour) << a.Name << " " << key;
    }
}

TEST(ThemesDataTest, DoneAndNotDoneCluesDifferClearlyOnTheirBackgrounds) {
    auto data = ThemesData::LoadFile(ThemesFile(), nullptr);
    ASSERT_TRUE(data);
    for (std::size_t i = 0; i < data->Themes().size(); ++i) {
        const ThemeInfo& theme = data->Themes()[i];
        SCOPED_TRACE(theme.Name);
        const ThemePalette& look = theme.Palette;
        for (engine::Color background : {look.background, look.board}) {
            // Clues still to do read as body text; done clues recede but stay legible.
            EXPECT_GE(Contrast(theme.ColorTextNotDone, background), 7.0);
            EXPECT_GE(Contrast(theme.ColorTextDone, background), 2.0);
            // With a clue to do at 12:1, a done clue must stay below 6:1, while the check above
            // keeps it at 2:1 or more.
            EXPECT_LT(Contrast(theme.ColorTextDone, background),
                      Contrast(theme.ColorTextNotDone, background) / 2);
        }
        // When the done colour's luminance lies between the background's and the other clue's, the
        // ratios divide: 12:1 and 4:1 against the background leave 12 / 4 = 3 between the clues,
        // just enough.
        EXPECT_GE(Contrast(theme.ColorTextDone, theme.ColorTextNotDone), 3.0);
        EXPECT_GE(Contrast(look.mark, look.board), 7.0);
    }
}

TEST(ThemesDataTest, PreviewsAreDrawnInTheThemesOwnColours) {
    auto data = ThemesData::LoadFile(ThemesFile(), nullptr);
    ASSERT_TRUE(data);
    for (std::size_t i = 0; i < data->Themes().size(); ++i) {
        const ThemeInfo& theme = data->Themes()[i];
        SCOPED_TRACE(theme.Name);
        ASSERT_TRUE(theme.Preview);
        const engine::Texture* texture = theme.Preview->texture();
        EXPECT_EQ(texture->width(), ThemePreview::WIDTH);
        EXPECT_EQ(texture->height(), ThemePreview::HEIGHT);
        EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
        int done = 0, notDone = 0, filled = 0;
        for (int y = 0; y < texture->height(); ++y) {
            for (int x = 0; x < texture->width(); ++x) {
                engine::Color c = texture->GetPixel(x, y);
                // The comparison is exact and adds 1 for a match, so pixels blended from two
                // colours would not be counted as either.
                done += c == theme.ColorTextDone;
                notDone += c == theme.ColorTextNotDone;
                filled += c == theme.Palette.mark;
            }
        }
        EXPECT_GT(done, 0);
        // Equal clue colours would fail here too, as both counts would then be the same.
        EXPECT_GT(notDone, done);  // seven of the ten clues are still to do
        EXPECT_GT(filled, 0);
        EXPECT_EQ(texture->GetPixel(0, 0), theme.Palette.background);
    }
}

TEST(ThemesDataTest, BadListsAreRefusedNamingTheField) {
    std::string palette;
    for (const auto& [key, colour] : THEME_PALETTE_KEYS)
        palette += (palette.empty() ? "" : ", ") + ("\"" + std::string(key) + "\": \"#102030\"");
    // The fields of a valid theme without name, type or outer braces, so that each case can put
    // its own around them.
    const std::string good = R"("Palette": {)" + palette + R"(}, "ColorTextDone": "#808080",
        "ColorTextNotDone": "#FFFFFFFF")";
    struct Case {
        std::string text;
        std::string message;
    };
    // Two cases with a bad clue colour also lack a palette, yet expect the colour to be named, so
    // the colours' message must not give way to the palette's. The case that shortens #102030 to
    // #10203 changes only the first palette entry, and so relies on "background" coming first in
    // THEME_PALETTE_KEYS.
    const Case cases[] = {
        {R"({"_themes": []})", R"(themes.json: field "_themes": the list needs at least one)"},
        {R"({})", R"(themes.json: field "_themes": the list needs at least one)"},
        {R"({"_themes": [{"Name": "A", "Type": "dark", )" + good + "}]}",
         R"(field "_themes[0].Type": expected "LIGHT" or "DARK")"},
        {R"({"_themes": [{"Type": "DARK", )" + good + "}]}",
         R"(field "_themes[0].Name": a theme needs a name)"},
        {R"({"_themes": [{"Name": "A", "Type": "DARK", )" + good + R"(}, {"Name": "A", "Type":
             "LIGHT", )" +
             good + "}]}",
         R"(field "_themes[1].Name": name "A" used twice)"},
        {R"({"_themes": [{"Name": "A", "Type": "DARK", "ColorTextDone": "#12345", )" +
             good.substr(good.find("\"ColorTextNotDone\"")) + "}]}",
         R"(field "_themes[0].ColorTextDone": expected a colour)"},
        {R"({"_themes": [{"Name": "A", "Type": "DARK", "ColorTextDone": "#808080",
             "ColorTextNotDone": "#fff"}]})",
         R"(field "_themes[0].ColorTextNotDone": expected a colour)"},
        {R"({"_themes": [{"Name": "A", "Type": "DARK", "ColorTextDone": "#808080",
             "ColorTextNotDone": "#ffffff"}]})",
         R"(field "_themes[0].Palette": missing palette)"},
        {R"({"_themes": [{"Name": "A", "Type": "DARK", "Palette": {"background": "#000000"},
             "ColorTextDone": "#808080", "ColorTextNotDone": "#ffffff"}]})",
         R"(field "_themes[0].Palette.board": missing colour)"},
        {R"({"_themes": [{"Name": "A", "Type": "DARK", )" +
             std::string(good).replace(good.find("#102030"), 7, "#10203") + "}]}",
         R"(field "_themes[0].Palette.background": expected a colour)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        EXPECT_EQ(ThemesData::FromJson(c.text, "themes.json", &error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ThemesDataTest, ColoursAreReadInBothHexForms) {
    engine::Color c;
    ASSERT_TRUE(ThemesData::ParseColor("#FF800040", c));
    EXPECT_EQ(c, engine::Color::FromRgba(0xFF800040));
    ASSERT_TRUE(ThemesData::ParseColor("#ff8000", c));
    // The variable still holds alpha 0x40 from the first parse, so this passes only if the
    // six-digit form sets alpha to FF itself.
    EXPECT_EQ(c, engine::Color::FromRgba(0xFF8000FF));
    // In turn: no text, no digits, no hash sign, a letter beyond F, seven digits and ten digits.
    for (const char* bad : {"", "#", "FF8000", "#FF80G0", "#FF80000", "#FF8000FF00"})
        EXPECT_FALSE(ThemesData::ParseColor(bad, c)) << bad;
}

}  // namespace
