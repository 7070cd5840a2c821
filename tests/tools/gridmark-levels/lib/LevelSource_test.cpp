// Pack source parsing: a well-formed pack, and one precise message per kind of mistake.
#include "tools/gridmark-levels/lib/LevelSource.h"

#include <gtest/gtest.h>

namespace gridmark::levels {
namespace {

TEST(ParsePackSource, ReadsPackPuzzlesTitlesAndGrids) {
    const std::string text =
        "; comment before the pack\r\n"
        "pack animals closed   \r\n"
        "\r\n"
        "level animals_cat\r\n"
        "en Cat  \r\n"
        "ru Кошка\r\n"
        ";a comment inside the block\r\n"
        "#.#\r\n"
        "###\r\n"
        "\r\n"
        "\r\n"
        "level animals_dog\n"
        "ru Собака\n"
        "en Dog & friend\n"
        ".#\n"
        "##";
    const ParsedPack p = ParsePackSource("levels/03_animals.txt", text);
    ASSERT_TRUE(p.errors.empty()) << p.errors.front().Format();
    EXPECT_EQ(p.pack.name, "animals");
    EXPECT_FALSE(p.pack.open);
    ASSERT_EQ(p.pack.puzzles.size(), 2u);
    const PuzzleSource& cat = p.pack.puzzles[0];
    EXPECT_EQ(cat.name, "animals_cat");
    EXPECT_EQ(cat.line, 4);
    EXPECT_EQ(cat.en, "Cat");
    EXPECT_EQ(cat.ru, "Кошка");
    EXPECT_EQ(cat.width, 3);
    EXPECT_EQ(cat.height, 2);
    EXPECT_EQ(cat.Result(), "101111");
    EXPECT_EQ(cat.TitleKey(), "level_animals_cat");
    EXPECT_EQ(p.pack.puzzles[1].en, "Dog & friend");
    EXPECT_EQ(p.pack.puzzles[1].Result(), "0111");
}

struct BadCase {
    const char* text;
    int line;
    const char* fragment;
};

TEST(ParsePackSource, ReportsMistakesWithTheirLine) {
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
        const ParsedPack p = ParsePackSource("src/02_food.txt", c.text);
        ASSERT_FALSE(p.errors.empty()) << c.text;
        const SourceError& e = p.errors.front();
        EXPECT_EQ(e.line, c.line) << c.text << "\n" << e.Format();
        EXPECT_NE(e.Format().find(c.fragment), std::string::npos) << e.Format();
        EXPECT_EQ(e.Format().rfind("src/02_food.txt", 0), 0u);
    }
}

TEST(ParsePackSource, NamesThePuzzleAndRefusesOversizedGrids) {
    std::string text = "pack food open\nlevel food_wide\nen Wide\nru Широкий\n";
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
    EXPECT_FALSE(IsValidName(std::string("a\0b", 3)));
    EXPECT_FALSE(IsValidName(std::string(kMaxNameLength + 1, 'a')));
}

}  // namespace
}  // namespace gridmark::levels
