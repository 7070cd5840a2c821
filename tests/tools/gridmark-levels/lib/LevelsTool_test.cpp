// The tool's commands on a scratch folder: build writes everything or nothing, check explains.
#include "tools/gridmark-levels/lib/LevelsTool.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gridmark::levels {
namespace {

namespace fs = std::filesystem;

// Runs the tool in process through RunLevelsTool, with string streams in place of the console, and
// judges it by exit code, printed text and files on disk. Two sample packs feed the cases: kFair
// has one solution that line solving reaches, kDiagonal has several and must be refused. One
// fixture runs build, check and stats over a scratch source and asset tree, a second hands clue
// text to import, and a last test drives export in a folder of its own.
const char* kFair =
    "pack shapes open\n"
    "\n"
    "level shapes_cross\n"
    "en Cross\n"
    "ru Крест\n"
    "de Kreuz\n"
    "fr Croix\n"
    "es Cruz\n"
    "pt Cruz\n"
    "..#..\n"
    "..#..\n"
    "#####\n"
    "..#..\n"
    "..#..\n";

// Every row and column has the single clue 1, so six placements of three cells fit (3 * 2 * 1) and
// line solving cannot settle even one cell.
const char* kDiagonal =
    "pack lines closed\n"
    "\n"
    "level lines_diagonal\n"
    "en Diagonal\n"
    "ru Диагональ\n"
    "de Diagonale\n"
    "fr Diagonale\n"
    "es Diagonal\n"
    "pt Diagonal\n"
    "#..\n"
    ".#.\n"
    "..#\n";

class LevelsToolTest : public ::testing::Test {
protected:
    // Levels is deliberately not made here: tests of refused builds take its absence as proof that
    // nothing was written.
    void SetUp() override {
        fs::create_directories(root_ / "src");
        fs::create_directories(root_ / "assets" / "languages");
    }

    // Binary mode keeps "\n" as one byte, so whole-file comparisons hold on every platform. The
    // temporary stream closes at the end of the statement, before the tool reads the file.
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    // A missing file reads as "", so comparing with non-empty text also fails when the file was
    // never written.
    std::string Read(const fs::path& rel) {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Both streams are emptied first, so expectations after a call see that call's output alone.
    // The first argument is the command; there is no program name before it.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return RunLevelsTool(args, out_, err_);
    }
    int Build() {
        return Run(
            {"build", "--src", (root_ / "src").string(), "--out", (root_ / "assets").string()});
    }

    // Must stay above root_, which is a reference into this object and is initialised after it.
    const gmtest::TempFolder folder_{"levels-tool"};
    const fs::path& root_ = folder_.path();
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LevelsToolTest, BuildWritesCatalogueAndKeepsOtherLanguageLines) {
    Write("src/01_shapes.txt", kFair);
    // No source puzzle is called "old", so its line has to go, while the menu line is not a level_
    // key and has to stay.
    Write("assets/languages/English.txt", "menu_play___Play\nlevel_old___Old\n");
    ASSERT_EQ(Build(), 0) << err_.str();
    EXPECT_TRUE(fs::exists(root_ / "assets/Levels/PacksLevels.plist"));
    // The middle row "#####" is stored as five ones.
    EXPECT_NE(Read("assets/Levels/levels/shapes_cross.plist").find("<string>11111</string>"),
              std::string::npos);
    EXPECT_EQ(Read("assets/languages/English.txt"),
              "menu_play___Play\nlevel_shapes_cross___Cross\n");
    // There was no Russian file before the build, so it holds the title line and nothing else.
    EXPECT_EQ(Read("assets/languages/Russian.txt"), "level_shapes_cross___Крест\n");
    EXPECT_EQ(Read("assets/languages/Portuguese.txt"), "level_shapes_cross___Cruz\n");

    // A second build is a no-op; a renamed puzzle leaves no stale file behind.
    ASSERT_EQ(Build(), 0);
    EXPECT_NE(out_.str().find("wrote 0 files"), std::string::npos) << out_.str();
    std::string renamed = kFair;
    // 12 is the length of "shapes_cross"; the first match is the "level" line, since the pack line
    // has only "shapes".
    renamed.replace(renamed.find("shapes_cross"), 12, "shapes_plus");
    Write("src/01_shapes.txt", renamed);
    ASSERT_EQ(Build(), 0) << err_.str();
    EXPECT_FALSE(fs::exists(root_ / "assets/Levels/levels/shapes_cross.plist"));
    EXPECT_TRUE(fs::exists(root_ / "assets/Levels/levels/shapes_plus.plist"));
}

TEST_F(LevelsToolTest, BuildRefusesAnUnfairPuzzleAndWritesNothing) {
    Write("src/01_shapes.txt", kFair);
    Write("src/02_lines.txt", kDiagonal);
    Write("assets/languages/English.txt", "menu_play___Play\n");
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(err_.str().find("02_lines.txt:3: puzzle lines_diagonal: not fair"), std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find("nothing written"), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "assets/Levels"));
    EXPECT_EQ(Read("assets/languages/English.txt"), "menu_play___Play\n");
}

TEST_F(LevelsToolTest, BuildRefusesDuplicateNamesAcrossPacks) {
    Write("src/01_shapes.txt", kFair);
    std::string copy = kFair;
    // The pack is renamed to match the file name 02_more.txt, which leaves the repeated puzzle
    // name as the clash under test.
    copy.replace(copy.find("pack shapes"), 11, "pack more");
    Write("src/02_more.txt", copy);
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(err_.str().find("02_more.txt:3: puzzle shapes_cross: puzzle name is used at"),
              std::string::npos)
        << err_.str();
    EXPECT_FALSE(fs::exists(root_ / "assets/Levels"));
}

TEST_F(LevelsToolTest, CheckPrintsCluesGradeAndWhyAPuzzleIsUnfair) {
    Write("src/01_shapes.txt", kFair);
    Write("src/02_lines.txt", kDiagonal);
    // One unfair puzzle makes the exit code 1, yet both puzzles are still printed.
    EXPECT_EQ(Run({"check", "--src", (root_ / "src").string()}), 1);
    const std::string out = out_.str();
    EXPECT_NE(out.find("shapes_cross"), std::string::npos);
    EXPECT_NE(out.find("5x5 SMALL  fair, grade 1"), std::string::npos) << out;
    EXPECT_NE(out.find("rows: 1 | 1 | 5 | 1 | 1"), std::string::npos);
    EXPECT_NE(out.find("lines_diagonal"), std::string::npos);
    EXPECT_NE(out.find("NOT FAIR"), std::string::npos);
    // All nine cells stay open; the four leading spaces come from Indent.
    EXPECT_NE(out.find("    ???\n    ???\n    ???\n"), std::string::npos) << out;
    EXPECT_NE(out.find("several solutions"), std::string::npos);
    // The second solution shown differs from the drawing.
    EXPECT_EQ(out.find("several solutions; another one than the drawing:\n    #..\n    .#.\n"
                       "    ..#\n"),
              std::string::npos)
        << out;

    // Only the files named are checked.
    EXPECT_EQ(Run({"check", (root_ / "src/01_shapes.txt").string()}), 0) << err_.str();
    // The unfair 02_lines.txt still lies in src, so exit code 0 shows that naming a file replaces
    // the folder listing.
    EXPECT_NE(out_.str().find("1 puzzles, 1 fair, 0 problems"), std::string::npos);
}

TEST_F(LevelsToolTest, CheckNamesEveryMissingTitleAndBuildRefusesThem) {
    std::string partial = kFair;
    // The counts are the line lengths with their newline: 9 for "de Kreuz" and 8 for "pt Cruz".
    // Two titles go so that one run has to report both.
    partial.erase(partial.find("de Kreuz\n"), 9);
    partial.erase(partial.find("pt Cruz\n"), 8);
    Write("src/01_shapes.txt", partial);
    EXPECT_EQ(Run({"check", "--src", (root_ / "src").string()}), 1);
    EXPECT_NE(err_.str().find("01_shapes.txt:3: puzzle shapes_cross: missing \"de <title>\" line "
                              "(German title)"),
              std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find("missing \"pt <title>\" line (Portuguese title)"), std::string::npos);
    EXPECT_EQ(Build(), 1);
    EXPECT_FALSE(fs::exists(root_ / "assets/Levels"));
}

TEST_F(LevelsToolTest, StatsAndUsageErrors) {
    Write("src/01_shapes.txt", kFair);
    EXPECT_EQ(Run({"stats", "--src", (root_ / "src").string()}), 0);
    EXPECT_NE(out_.str().find("total: 1 packs, 1 puzzles, 1 fair"), std::string::npos);
    EXPECT_NE(out_.str().find("SMALL: 1"), std::string::npos);
    // Code 2 stands for a bad command line or a source folder that gives no files, as opposed to 1
    // for problems in the puzzles.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
    EXPECT_EQ(Run({"build", "--bogus"}), 2);
    EXPECT_EQ(Run({"check", "--src", (root_ / "absent").string()}), 2);
}

}  // namespace
}  // namespace gridmark::levels

namespace gridmark::levels {
namespace {

class LevelsToolImportTest : public ::testing::Test {
protected:
    // Each call overwrites the same .non file, then passes `extra` after the file name.
    int Import(const std::string& text, std::vector<std::string> extra = {}) {
        std::ofstream(path_, std::ios::binary) << text;
        std::vector<std::string> args = {"import", path_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        out_.str("");
        err_.str("");
        return RunLevelsTool(args, out_, err_);
    }
    const gmtest::TempFolder folder_{"levels-import"};
    // The capitals and the hyphen exercise the name made from the stem: "Plus-Sign" has to become
    // "plus_sign".
    const fs::path path_ = folder_.path() / "Plus-Sign.non";
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LevelsToolImportTest, AUniquePuzzlePrintsAsASourceEntryOthersAreRefused) {
    const std::string plus =
        "title \"Plus\"\nwidth 3\nheight 3\n\nrows\n1\n3\n1\n\ncolumns\n1\n3\n1\n";
    ASSERT_EQ(Import(plus), 0) << err_.str();
    EXPECT_EQ(out_.str(),
              "level plus_sign\nen Plus\nru Plus\nde Plus\nfr Plus\nes Plus\npt Plus\n"
              ".#.\n###\n.#.\n");
    ASSERT_EQ(Import(plus, {"--name", "shapes_plus"}), 0);
    // 18 is 6 for "level ", 11 for the name and 1 for the newline.
    EXPECT_EQ(out_.str().substr(0, 18), "level shapes_plus\n");

    // Two diagonals fit these clues.
    EXPECT_EQ(Import("width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n"), 1);
    EXPECT_NE(err_.str().find("has more than one solution; not imported"), std::string::npos)
        << err_.str();
    // A refused puzzle prints no partial entry.
    EXPECT_TRUE(out_.str().empty());
    // The rows ask for two filled cells and the columns for none, so no grid can satisfy both.
    EXPECT_EQ(Import("width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n0\n"), 1);
    EXPECT_NE(err_.str().find("has no solution"), std::string::npos) << err_.str();
    EXPECT_EQ(Import("width 2\nrows\n"), 1);
    EXPECT_NE(err_.str().find("line 2: width and height come before the clues"), std::string::npos)
        << err_.str();
    // The name is checked before the file is read, hence 2 and not 1.
    EXPECT_EQ(Import(plus, {"--name", "Bad/Name"}), 2);
}

}  // namespace
}  // namespace gridmark::levels

namespace gridmark::levels {
namespace {

TEST(LevelsToolExportTest, APuzzleOfTheSourcesOrACodeIsWrittenAsPdfAndPng) {
    const gmtest::TempFolder folder{"levels-export"};
    const fs::path root = folder.path();
    fs::create_directories(root / "src");
    std::ofstream(root / "src/01_shapes.txt", std::ios::binary) << kFair;
    std::ostringstream out, err;
    const auto pdf = (root / "cross.pdf").string(), png = (root / "cross.png").string();
    // The paper is given explicitly so that the result does not depend on LANG.
    ASSERT_EQ(RunLevelsTool({"export", "shapes_cross", "--src", (root / "src").string(), "--pdf",
                             pdf, "--png", png, "--paper", "letter"},
                            out, err),
              0)
        << err.str();
    EXPECT_NE(out.str().find("Letter"), std::string::npos);
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    // These five bytes open every PDF file; the picture is checked by its size only.
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(fs::file_size(png), 100u);

    const auto codePdf = (root / "code.pdf").string(), codePng = (root / "code.png").string();
    // Capitals and hyphens cannot occur in a puzzle name, so this is read as a code and needs no
    // --src.
    EXPECT_EQ(RunLevelsTool({"export", "G12x9-4-7ABCD", "--pdf", codePdf, "--png", codePng}, out,
                            err),
              0)
        << err.str();
    EXPECT_TRUE(fs::exists(codePdf));
    // Refused before any file is written; otherwise the default names would land in the working
    // folder.
    EXPECT_EQ(RunLevelsTool({"export", "2x2:1/1/1/1"}, out, err), 1);
    EXPECT_NE(err.str().find("more than one solution"), std::string::npos);
    EXPECT_EQ(RunLevelsTool({"export", "shapes_none", "--src", (root / "src").string()}, out, err),
              1);
    // The paper is checked before the sources are loaded, so the default folder need not exist.
    EXPECT_EQ(RunLevelsTool({"export", "shapes_cross", "--paper", "a5"}, out, err), 2);
}

}  // namespace
}  // namespace gridmark::levels
