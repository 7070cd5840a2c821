// Pack source parsing: a well-formed pack, and one precise message per kind of mistake.
#include "tools/gridmark-levels/lib/LevelSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gridmark::levels {
namespace {

// Feeds pack texts to ParsePackSource and checks either the parsed pack or the errors. One test
// reads a correct text, one walks a table of mistakes comparing the first error of each, and one
// pins down a whole message. The file name passed in matters, since the pack's name has to agree
// with it. The last test checks the rule for names directly.
TEST(ParsePackSource, ReadsPackPuzzlesTitlesAndGrids) {
    // Mixes what the parser must accept: both kinds of line ending, trailing spaces, comments
    // before and inside a block, repeated blank lines, titles in different orders, and a last row
    // without a line break.
    const std::string text =
        "; comment before the pack\r\n"
        "pack animals closed   \r\n"
        "\r\n"
        "level animals_cat\r\n"
        "en Cat  \r\n"
        "ru Кошка\r\n"
        "de Katze\r\n"
        "fr Chat\r\n"
        "es Gato\r\n"
        "pt Gato\r\n"
        ";a comment inside the block\r\n"
        "#.#\r\n"
        "###\r\n"
        "\r\n"
        "\r\n"
        "level animals_dog\n"
        "ru Собака\n"
        "pt Cachorro e amigo\n"
        "fr Chien et ami\n"
        "en Dog & friend\n"
        "es Perro y amigo\n"
        "de Hund & Freund\n"
        ".#\n"
        "##";
    const ParsedPack p = ParsePackSource("levels/03_animals.txt", text);
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(p.errors.empty()) << p.errors.front().Format();
    EXPECT_EQ(p.pack.name, "animals");
    EXPECT_FALSE(p.pack.open);
    ASSERT_EQ(p.pack.puzzles.size(), 2u);
    const PuzzleSource& cat = p.pack.puzzles[0];
    EXPECT_EQ(cat.name, "animals_cat");
    // Lines count from 1 and include comments and blank lines: three come before this puzzle's
    // "level" line.
    EXPECT_EQ(cat.line, 4);
    EXPECT_EQ(cat.Title("en"), "Cat");
    EXPECT_EQ(cat.Title("ru"), "Кошка");
    EXPECT_EQ(cat.Title("fr"), "Chat");
    EXPECT_EQ(cat.width, 3);
    EXPECT_EQ(cat.height, 2);
    // '#' becomes 1 and '.' becomes 0, row after row: "#.#" and "###" give "101111".
    EXPECT_EQ(cat.Result(), "101111");
    EXPECT_EQ(cat.TitleKey(), "level_animals_cat");
    EXPECT_EQ(p.pack.puzzles[1].Title("en"), "Dog & friend");
    EXPECT_EQ(p.pack.puzzles[1].Title("de"), "Hund & Freund");
    EXPECT_EQ(p.pack.puzzles[1].Result(), "0111");
}

// A faulty text, the line its first error must name and a piece of the message. The line counts in
// the text as written here; 0 is for a mistake that belongs to no line, such as a file with only
// comments.
struct BadCase {
    const char* text;
    int line;
    const char* fragment;
};

TEST(ParsePackSource, ReportsMistakesWithTheirLine) {
    // The texts are parsed as 02_food.txt, so "pack other open" is wrong only because its name
    // doesn't match the file.
    const std::vector<BadCase> cases = {
        {"level x\nen X\nru X\n#\n", 1, "expected \"pack <name> open\""},
        {"pack Food open\n", 1, "pack name \"Food\" must be"},
        {"pack other open\n", 1, "must be named NN_other.txt"},
        {"pack food maybe\n", 1, "expected \"pack <name> open\""},
        {"pack food open\nlevel Food_Pie\nen Pie\nru Пирог\n#\n", 2, "puzzle name must be"},
        {"pack food open\nlevel ../x\nen Pie\nru Пирог\n#\n", 2, "puzzle name must be"},
        {"pack food open\nlevel food_pie\nru Пирог\n#\n", 2, "missing \"en <title>\""},
        {"pack food open\nlevel food_pie\nen Pie\n#\n", 2, "missing \"ru <title>\""},
        {"pack food open\nlevel food_pie\nen Pie\nen Tart\nru Пирог\n#\n", 4, "second \"en\""},
        {"pack food open\nlevel food_pie\nen Pie\nde Kuchen\nru Пирог\n#\n", 2,
         "missing \"fr <title>\" line (French title)"},
        {"pack food open\nlevel food_pie\nen Pie\nit Torta\nru Пирог\n#\n", 4,
         "unknown title language \"it\" (known: en, ru, de, fr, es, pt)"},
        {"pack food open\nlevel food_pie\nen Pie\nfr\nru Пирог\n#\n", 4, "\"fr\" title is empty"},
        {"pack food open\nlevel food_pie\nen \nru Пирог\n#\n", 3, "\"en\" title is empty"},
        {"pack food open\nlevel food_pie\nen Pie\xff\nru Пирог\n#\n", 3, "not valid UTF-8"},
        {"pack food open\nlevel food_pie\nen Pie\nru Пирог\n\n#\n", 5, "blank line before"},
        {"pack food open\nlevel food_pie\nen Pie\nru Пирог\n", 2, "has no grid rows"},
        {"pack food open\nlevel food_pie\nen Pie\nru Пирог\n##\n#\n", 6, "1 cells wide"},
        {"pack food open\nlevel food_pie\nen Pie\nru Пирог\n##\n#x\n", 6, "only '#' and '.'"},
        {"pack food open\nlevel food_pie\nen Pie\nru Пирог\n#\nlevel food_tea\n", 6,
         "a blank line must end the grid"},
        {"pack food open\nlevels food_pie\n", 2, "expected \"level <name>\""},
        {"; only comments\n", 0, "no \"pack"},
    };
    for (const auto& c : cases) {
        // Every case but the missing-title ones gives the puzzle all its other titles.
        // The line numbers of the table are those of the text as written.
        std::string text = c.text;
        int line = c.line;
        const std::string ruLine = "ru Пирог\n";
        // A text without this "ru" line, or with a "de" title already, stays as it is. That keeps
        // the gap in the case that lacks a French title.
        if (const auto ru = text.find(ruLine);
            ru != std::string::npos && text.find("de ") == std::string::npos) {
            // Line breaks before the match, plus one, give the line number of the "ru" title.
            const int ruLineNo = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(ru), '\n'));
            text.insert(ru + ruLine.size(), "de Kuchen\nfr Tarte\nes Tarta\npt Torta\n");
            if (line > ruLineNo) line += 4;
        }
        const ParsedPack p = ParsePackSource("src/02_food.txt", text);
        // Stops here when nothing was reported, because front() needs an error to return.
        ASSERT_FALSE(p.errors.empty()) << text;
        const SourceError& e = p.errors.front();
        EXPECT_EQ(e.line, line) << text << "\n" << e.Format();
        EXPECT_NE(e.Format().find(c.fragment), std::string::npos) << e.Format();
        // rfind from position 0 can match only at the start, so the message must begin with the
        // path as it was passed in.
        EXPECT_EQ(e.Format().rfind("src/02_food.txt", 0), 0u);
    }
}

TEST(ParsePackSource, NamesThePuzzleAndRefusesOversizedGrids) {
    // All six titles are present, so the grid's size is the only mistake and exactly one error is
    // expected.
    std::string text =
        "pack food open\nlevel food_wide\nen Wide\nru Широкий\nde Breit\nfr Large\nes Ancho\npt "
        "Largo\n";
    // One row, one cell over the limit. The message below spells out 64 and 63, so it has to
    // change along with kMaxSide.
    text += std::string(kMaxSide + 1, '#') + "\n";
    const ParsedPack p = ParsePackSource("02_food.txt", text);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].Format(),
              "02_food.txt:2: puzzle food_wide: grid is 64x1, at most 63 "
              "cells on a side");
}

TEST(IsValidName, AllowsOnlyShortLowerCaseNames) {
    EXPECT_TRUE(IsValidName("animals_cat2"));
    for (const char* bad : {"", "Cat", "a-b", "a/b", "..", "a b", "кот"})
        EXPECT_FALSE(IsValidName(bad)) << bad;
    // The explicit length keeps the zero byte inside the string; built from the bare literal it
    // would end after "a".
    EXPECT_FALSE(IsValidName(std::string("a\0b", 3)));
    EXPECT_FALSE(IsValidName(std::string(kMaxNameLength + 1, 'a')));
}

}  // namespace
}  // namespace gridmark::levels
