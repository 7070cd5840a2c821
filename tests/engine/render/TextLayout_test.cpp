// Line breaking with the real font: a line may break after a hyphen inside a word, and the
// pieces of an unbroken word are drawn as one.
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        fonts = std::make_unique<FontLibrary>();
        ASSERT_TRUE(fonts->ok()) << "fonts-dejavu-core is needed";
    }
    void TearDown() override {
        fonts.reset();
        TTF_Quit();
    }
    // The drawn lines of `text` at 20 px in a box `width` pixels wide.
    std::vector<std::string> Lines(const std::string& text, float width) {
        TextBlock block;
        block.runs = {{text, Color::White()}};
        block.pixelSize = 20;
        block.boxWidth = width;
        block.boxHeight = 400;
        const TextLayoutResult r = LayoutText(block, *fonts);
        std::vector<std::string> lines;
        float y = -1;
        for (const auto& piece : r.pieces) {
            if (piece.y != y) lines.emplace_back();
            y = piece.y;
            lines.back() += piece.text;
        }
        return lines;
    }
    // Width of `text` on one line at 20 px.
    float Width(const std::string& text) {
        TextBlock block;
        block.runs = {{text, Color::White()}};
        block.pixelSize = 20;
        block.wrap = false;
        return LayoutText(block, *fonts).width;
    }

    std::unique_ptr<FontLibrary> fonts;
};

TEST_F(TextLayoutTest, ALineBreaksAfterAHyphenInsideAWord) {
    const float whole = Width("Chauve-souris");
    const float head = Width("Chauve-");
    ASSERT_GT(whole, head);
    EXPECT_EQ(Lines("Chauve-souris", whole + 1), (std::vector<std::string>{"Chauve-souris"}));
    EXPECT_EQ(Lines("Chauve-souris", head + 1), (std::vector<std::string>{"Chauve-", "souris"}));
    EXPECT_EQ(Lines("Ein-/Aus-Taste", Width("Ein-/Aus-") + 1),
              (std::vector<std::string>{"Ein-/Aus-", "Taste"}));
    // A hyphen that opens or ends a word, or stands alone, is no break.
    EXPECT_EQ(Lines("-5", 1), (std::vector<std::string>{"-5"}));
    EXPECT_EQ(Lines("a - b", Width("a -") + 1), (std::vector<std::string>{"a -", "b"}));
    EXPECT_EQ(Lines("Wasch- und", Width("Wasch-") + 1), (std::vector<std::string>{"Wasch-", "und"}));
}

}  // namespace
}  // namespace engine
