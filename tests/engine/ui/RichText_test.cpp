// Rich-text tags split into styled runs.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

const Color kBase{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

TEST(RichText, TagsBecomeRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Color halfGreen{0, 1, 0, 128 / 255.0f};
    const Case cases[] = {
        {"plain", {{"plain", kBase, false}}},
        {"", {}},
        {"a<b>bold</b>c", {{"a", kBase, false}, {"bold", kBase, true}, {"c", kBase, false}}},
        {"<color=#ff0000>red</color> rest", {{"red", kRed, false}, {" rest", kBase, false}}},
        {"<color=#00ff0080>x</color>", {{"x", halfGreen, false}}},
        // The log's line shape: a colour around a bold tag.
        {"<color=#ff0000ff><b>[ERROR]:</b> Title msg</color>",
         {{"[ERROR]:", kRed, true}, {" Title msg", kRed, false}}},
        {"<color=red>n</color>", {{"n", kRed, false}}},
        // Nesting restores the outer colour.
        {"<color=#ff0000>a<color=#ffffff>b</color>c</color>",
         {{"a", kRed, false}, {"b", kBase, false}, {"c", kRed, false}}},
        // Unknown, malformed and unmatched tags stay as text.
        {"<u>x</u>", {{"<u>x</u>", kBase, false}}},
        {"<color=#12>x", {{"<color=#12>x", kBase, false}}},
        {"a</b>b", {{"a</b>b", kBase, false}}},
        {"1 < 2", {{"1 < 2", kBase, false}}},
        // An open tag runs to the end.
        {"<b>open", {{"open", kBase, true}}},
        // Multi-byte text passes through untouched.
        {"<b>Привет</b>", {{"Привет", kBase, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text, kBase), c.runs);
    }
}

TEST(RichText, BaseStyleAndHexColours) {
    const auto runs = ParseRichText("x", kRed, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, kRed);

    Color c;
    EXPECT_TRUE(ParseHtmlColor("#0000ff", c));
    EXPECT_EQ(c, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(ParseHtmlColor("0000ff", c));
    EXPECT_FALSE(ParseHtmlColor("#00zz00", c));
    EXPECT_FALSE(ParseHtmlColor("#00000", c));
}

}  // namespace
