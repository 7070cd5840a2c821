// Build outputs: property lists readable by the property-list reader, title lines merged.
#include "tools/gridmark-levels/lib/LevelsBuilder.h"

#include <gtest/gtest.h>

#include "engine/plist/Plist.h"

namespace gridmark::levels {
namespace {

// Checks the text the builder generates, all of it in memory. Puzzle() makes a source puzzle with
// a title in each of six languages, which the tests place in packs. Property lists are parsed back
// and checked value by value, while language files are compared as whole strings, since the order
// of their lines and their line endings matter. The last test runs the full build and checks both
// the set of paths and the merged titles.
PuzzleSource Puzzle(std::string name, std::vector<std::string> rows) {
    PuzzleSource p;
    p.name = std::move(name);
    // Uses p.name because `name` has already been moved from.
    p.titles = {{"en", "Title " + p.name}, {"ru", "Название " + p.name}, {"de", "Titel " + p.name},
                {"fr", "Titre " + p.name},   {"es", "Título " + p.name},  {"pt", "Título " + p.name}};
    // The width is that of the first row, so at least one row is needed. Both sides are read
    // before the rows are moved away.
    p.width = static_cast<int>(rows.front().size());
    p.height = static_cast<int>(rows.size());
    p.rows = std::move(rows);
    return p;
}

TEST(LevelsBuilder, PropertyListsHoldTheCatalogueShape) {
    PackSource open{"01_a.txt", 1, "a", true, {Puzzle("a_one", {"#.", ".#", "##"})}};
    PackSource closed{"02_b.txt", 1, "b", false, {}};
    using engine::plist::Node;
    const auto index = engine::plist::Parse(PackIndexPlist({open, closed}), "index");
    const Node packs = Node(index, "index").Key("packs");
    // Stops on a wrong count, before the packs are accessed by index.
    ASSERT_EQ(packs.Size(), 2u);
    EXPECT_EQ(packs.At(0).Key("name").String(), "a");
    // The flag is stored as the string "true" or "false", unlike the sides of a puzzle, which are
    // read as integers below.
    EXPECT_EQ(packs.At(0).Key("isOpen").String(), "true");
    EXPECT_EQ(packs.At(1).Key("isOpen").String(), "false");
    EXPECT_EQ(packs.At(0).Key("levels").At(0).String(), "a_one");
    // A pack without puzzles still reads as having a list of levels, of size 0.
    EXPECT_EQ(packs.At(1).Key("levels").Size(), 0u);

    const auto level = engine::plist::Parse(PuzzlePlist(open.puzzles[0]), "a_one");
    const Node n(level, "a_one");
    EXPECT_EQ(n.Key("levelName").String(), "level_a_one");
    EXPECT_EQ(n.Key("crossWidth").value().AsInteger(), 2);
    EXPECT_EQ(n.Key("crossHeight").value().AsInteger(), 3);
    // Each row is a list whose first string holds the entire row: "##" reads back as "11" and ".#"
    // as "01".
    ASSERT_EQ(n.Key("valueString").Size(), 3u);
    EXPECT_EQ(n.Key("valueString").At(2).At(0).String(), "11");
    EXPECT_EQ(n.Key("valueString").At(1).At(0).String(), "01");
}

TEST(UpdateLevelLines, ReplacesInPlaceDropsStaleAndAppendsNew) {
    // Covers each fate a line can have. The first "level_a_one" gets its new title in place and
    // the repeat is dropped, as is "level_gone", which has no title any more. Menu lines, the
    // empty line and the line without a separator stay where they are, and "level_a_two" is added
    // at the end.
    const std::string existing =
        "menu_play___Play\n"
        "level_a_one___Old title\n"
        "no separator line\n"
        "level_gone___Removed puzzle\n"
        "\n"
        "level_a_one___Repeated\n"
        "menu_quit___Quit\n";
    // The second title contains the separator itself and must come through whole, also when the
    // result is fed in again below.
    const std::string got =
        UpdateLevelLines(existing, {{"level_a_one", "One"}, {"level_a_two", "Two ___ parts"}});
    EXPECT_EQ(got,
              "menu_play___Play\n"
              "level_a_one___One\n"
              "no separator line\n"
              "\n"
              "menu_quit___Quit\n"
              "level_a_two___Two ___ parts\n");
    EXPECT_EQ(UpdateLevelLines("", {{"level_x", "X"}}), "level_x___X\n");
    // The replaced line keeps the CRLF ending of the file it is in.
    EXPECT_EQ(UpdateLevelLines("a___b\r\nlevel_x___old\r\n", {{"level_x", "X"}}),
              "a___b\r\nlevel_x___X\r\n");
    // Rebuilding from the same sources changes nothing.
    EXPECT_EQ(UpdateLevelLines(got, {{"level_a_one", "One"}, {"level_a_two", "Two ___ parts"}}),
              got);
}

TEST(BuildOutputs, OneFilePerPuzzlePlusIndexAndLanguages) {
    PackSource pack{"01_a.txt", 1, "a", true, {Puzzle("a_one", {"#"}), Puzzle("a_two", {"#"})}};
    // Only two of the six languages have existing text. The others are still produced, starting
    // from nothing, so they hold only puzzle titles.
    const auto files = BuildOutputs({pack}, {{"languages/English.txt", "other___keep\n"},
                                             {"languages/German.txt", "menu_play___Spielen\n"}});
    std::vector<std::string> names;
    // The paths are compared in the order the loop visits them, so the expected list is sorted by
    // path.
    for (const auto& [path, content] : files) names.push_back(path);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Levels/PacksLevels.plist", "Levels/levels/a_one.plist",
                                        "Levels/levels/a_two.plist", "languages/English.txt",
                                        "languages/French.txt", "languages/German.txt",
                                        "languages/Portuguese.txt", "languages/Russian.txt",
                                        "languages/Spanish.txt"}));
    // The existing line stays first and the new titles follow in the order of the puzzles in the
    // pack.
    EXPECT_EQ(files.at("languages/English.txt"),
              "other___keep\nlevel_a_one___Title a_one\nlevel_a_two___Title a_two\n");
    EXPECT_EQ(files.at("languages/Russian.txt"),
              "level_a_one___Название a_one\nlevel_a_two___Название a_two\n");
    EXPECT_EQ(files.at("languages/German.txt"),
              "menu_play___Spielen\nlevel_a_one___Titel a_one\nlevel_a_two___Titel a_two\n");
}

}  // namespace
}  // namespace gridmark::levels
