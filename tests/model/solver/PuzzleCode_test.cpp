// Puzzle codes: generated codes written and read back, the classic desktop game's clue codes
// (taken from its generator, and made by it live when it is installed) solved back to a picture
// with exactly those clues, refusals that say why, and the .non text format.
#include "model/solver/PuzzleCode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/solver/Generator.h"
#include "model/solver/Solver.h"

namespace {

using PuzzleCode::Problem;
namespace solver = gridmark::solver;

TEST(PuzzleCodeTest, GeneratedCodesReadBackWithTheirSizeGradeAndSeed) {
    const PuzzleCode::Generated g{15, 20, 3, 8'765'432};
    const std::string code = PuzzleCode::Format(g);
    EXPECT_EQ(code.substr(0, 9), "G15x20-3-");
    // Nine characters for this size and grade, then five for the seed.
    EXPECT_EQ(code.size(), 14u);
    EXPECT_EQ(PuzzleCode::ParseGenerated(code), g);
    // Letter case, surrounding spaces and the letters that look like digits do not matter.
    std::string lower = code;
    // The cast matters: std::tolower is undefined for a negative char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(PuzzleCode::ParseGenerated("  " + lower + "\n"), g);
    EXPECT_EQ(PuzzleCode::ParseGenerated("G5x5-1-00001"),
              PuzzleCode::ParseGenerated("G5x5-1-OOOOl"));
    // Small seeds are padded with zeros to five characters, and SEED_LIMIT - 1 is the largest that
    // fits in them.
    EXPECT_EQ(PuzzleCode::Format({5, 5, 1, 0}), "G5x5-1-00000");
    EXPECT_EQ(PuzzleCode::Format({50, 50, 5, PuzzleCode::SEED_LIMIT - 1}), "G50x50-5-ZZZZZ");

    // Sides 4 and 51 and grades 0 and 6 lie just outside the accepted 5 to 50 and 1 to 5; the seed
    // must have five characters, neither four nor six, and U is not among its letters.
    for (const char* bad : {"", "G", "G4x5-1-00000", "G5x51-1-00000", "G5x5-0-00000",
                            "G5x5-6-00000", "G5x5-1-0000", "G5x5-1-000000", "G5x5-1-0000U",
                            "G5y5-1-00000", "G5x5+1-00000", "5x5-1-00000", "G05000x5-1-00000"})
        EXPECT_FALSE(PuzzleCode::ParseGenerated(bad)) << bad;
}

TEST(PuzzleCodeTest, AGeneratedCodeGivesTheGeneratorsPuzzleNamedByItsCode) {
    const PuzzleCode::Puzzle p = PuzzleCode::Read("g12x9-4-7abcd");
    // Ends the test if reading failed, since the seed is later taken from ParseGenerated(p.code)
    // without a check.
    ASSERT_TRUE(p.ok()) << p.detail;
    EXPECT_EQ(p.code, "G12x9-4-7ABCD");
    EXPECT_EQ(p.name, p.code);
    EXPECT_EQ(p.width, 12);
    EXPECT_EQ(p.height, 9);
    EXPECT_EQ(p.result,
              solver::GeneratePuzzle(12, 9, 4, PuzzleCode::ParseGenerated(p.code)->seed).result);
    // The same code with a sixth seed character is refused, not cut to five.
    EXPECT_EQ(PuzzleCode::Read("G12x9-4-7ABCDE").problem, Problem::Malformed);
}

// Made by `sgt-pattern --generate 2 WxH` (Debian's sgt-puzzles), the first of each size.
const char* const kSgtCodes[] = {
    "5x5:1/1.1/4/3/3/2/1/3/3/4",
    "10x10:1.1.2/1.1/5/3.2/8/2.1/4.3/1.5/2.5/3/8/5.1/3.1/1.1.1/5/2.3/1.5/1.4/1.3/1.3",
    "15x15:3.3.5/1.1.1.1.3/1.2.1/2.3/2.4/3.1.1/1.10/1.3/3.2/1/5.4/7.6/9.1.1/2.6.1.1/2.3.3.2/2.2.5/"
    "1.3.5/4.8/1.5/2.1.5/1.1.4/4.2.3/7.3/1.2.3.3/2.1.1.1.1/2.1.1.2/3.1.2/1.1.5/1.2.1/2.3",
    "20x20:2.1.3.1.3/2.5.3/7.2/3.3.2/1.1.2.6.2/1.2.8.3/7.3/1.3.5.4/1.3.1.2/1.3.1.2/4.2/6.1.1.1.1/"
    "6.2.1/8.1.1.2/12.3/3.8/5/1.3.2/11.3/5.4.2.1/5.3.1.3/4.3.2/4.5.2/3.5.2/5.4.2/6.4.1/4.8.2/"
    "2.1.9.3/6.2.3/3.2.7/6.3.1/4.4/4.5/1.4.1.5/4.1.2.2/3/1.2/2.3.2/11/12.1",
    "30x30:4.2.7.5/4.4.3.4.4/4.3.4.4.5/4.9.2.3.1/2.1.8.3.4.2/3.3.7.9/3.1.1.1.2.3.1/8.1.1/8.1.1.1.1/"
    "1.3.3.1.3/4.2.8.3/3.4.7.3/4.13/3.4.2.4/2.1.4.4.1.2/3.6.4.1.2/1.1.5.7.2/4.6.3.6/2.1.5.1.1.8/"
    "2.1.9.3.6/1.1.5.7/4.3.11/3.3.1.3.2/9.2.2/2.1.1.2/3.3.2/1.3.2/1.3.3.2.1/2.3.6.1.2/3.8.7/"
    "4.5.1.4.3/9.1.3.2/9.2.2.1/4.2.1.3.1.1/1.6.2.1/2.1.9.3/2.3.7.1.4/3.3.4.1.4.1/5.1.1.1.4/"
    "5.1.2.2.3/3.3.3.2/3.3.9.1/4.12.2/7.11.2/3.3.7.2.5/3.1.1.1.7.5/1.3.1.8/2.3.1.1/3.5.1.1/5.4.3.2/"
    "4.5.10/1.3.8.8/2.13.4/1.1.3.1.1.1.2.3/6.8.1/7.5.1/6.1.1.6.1/3.1.1.3.1.3.2.1/2.3.7.1.2/"
    "3.4.7.1.3",
    "25x15:1.3/3.6/4.8/2.5.1/1.1/1/3.1.1.1/2.2.1/3.2.1/4/3.2/4.5/5.5/11/10.1/4.1.1.3/1.1.1.1.4/4.6/"
    "1.4.6/3.5.2/1.5.1/7/1.5/3.1.3/3.3.3/1.1.5.1.1/4.3.6.1/3.3.9.1/2.1.7.4/1.4.3/2.1.7/1.2.3.2/"
    "8.6.2.2/3.1.4.6/3.4.5/3.4.7/3.1.2.7/3.5.4/1.10/2.3.5.4",
    "8x12:2.4/8/8/3.2/1.2/3/5.2/5.3/3/3/3/2/3.2/3/4/3/4.1/3.2/5.2/5",
};

// Reads a code, which solves it, and turns the picture back into clues to compare. A failed ASSERT
// leaves only this helper, so the callers' loops go on to their next code.
void ExpectSolvesToItsClues(const std::string& code) {
    const PuzzleCode::Puzzle p = PuzzleCode::Read(code);
    ASSERT_TRUE(p.ok()) << code << ": " << PuzzleCode::Describe(p.problem) << " " << p.detail;
    // The picture found has exactly the clues the code gives, so it is the generator's grid:
    // the desktop game only prints puzzles with one solution.
    EXPECT_EQ(PuzzleCode::FormatClues(solver::CluesOf(p.width, p.height, p.result)), code);
    EXPECT_EQ(p.code, code);
    // Unlike a generated puzzle, whose name is its code, one given by clues gets a separate name
    // starting with C.
    EXPECT_EQ(p.name.substr(0, 1), "C");
    // Looking for up to two solutions is enough to tell one from several.
    EXPECT_EQ(solver::CountSolutions(solver::CluesOf(p.width, p.height, p.result), 2).count, 1)
        << code;
    // The same clues always get the same name; other clues another.
    EXPECT_EQ(PuzzleCode::Read(" " + code + " ").name, p.name);
}

TEST(PuzzleCodeTest, TheDesktopGamesCodesSolveToTheirPictures) {
    for (const char* code : kSgtCodes) ExpectSolvesToItsClues(code);
}

TEST(PuzzleCodeTest, CodesMadeNowByTheDesktopGameSolveToTheirPictures) {
#ifdef __EMSCRIPTEN__
    // GTEST_SKIP returns from the test, so nothing below it runs in this build.
    GTEST_SKIP() << "WebAssembly under Node starts no second process";
#endif
    const char* program = "/usr/games/sgt-pattern";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "sgt-puzzles is not installed";
    int read = 0;
    for (const char* size : {"5x5", "7x11", "10x10", "15x15", "20x15", "25x25", "30x30", "40x40"}) {
        const std::string command = std::string(program) + " --generate 3 " + size + " 2>/dev/null";
        // With pclose as the deleter the pipe is closed on every way out of the scope, a failed
        // ASSERT included. unique_ptr does not call its deleter on a null pointer, so a failed
        // popen is left to the ASSERT that follows.
        std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(out);
        // fgets would cut a longer code in two. The largest board here, 40 x 40, has 80 clues of
        // at most 20 runs, under 40 characters each, so about 3200 characters with the slashes.
        std::array<char, 8192> line{};
        while (std::fgets(line.data(), static_cast<int>(line.size()), out.get())) {
            std::string code(line.data());
            while (!code.empty() && (code.back() == '\n' || code.back() == '\r')) code.pop_back();
            if (code.empty()) continue;
            ExpectSolvesToItsClues(code);
            ++read;
        }
    }
    // Eight sizes with three codes each. Without this count a program that printed nothing would
    // pass.
    EXPECT_EQ(read, 24);
}

TEST(PuzzleCodeTest, CluesWithNoneOrSeveralSolutionsOrBadFormAreRefused) {
    struct Case {
        const char* code;
        Problem problem;
    };
    // Clues come columns first, then rows: 2x2:2/0/0/2 asks for a full column 0 and an empty row
    // 0, which clash in the top left cell although both sums are 2. 51x1:1 has one clue where 52
    // are needed, yet the answer is TooLarge, so the size is judged before the clues are counted.
    const Case cases[] = {
        // Two diagonals fit: several solutions.
        {"2x2:1/1/1/1", Problem::ManySolutions},
        // Columns fill four cells, rows none.
        {"2x2:2/2/0/0", Problem::NoSolution},
        // A run longer than its line.
        {"2x2:3/0/1/1", Problem::NoSolution},
        // Equal sums, yet no picture: a full first column under an empty first row.
        {"2x2:2/0/0/2", Problem::NoSolution},
        {"3x3:0/0/0/0/0/1", Problem::NoSolution},
        // One picture each (a zero beside a run says nothing).
        {"2x2:2/0/1/1.0", Problem::None},
        {"3x3:1.1/1/1.1/1.1/1/1.1", Problem::None},
        {"51x1:1", Problem::TooLarge},
        {"2x2:1/1/1", Problem::Malformed},
        {"2x2:1/1/1/1/1", Problem::Malformed},
        {"2x2:1/a/1/1", Problem::Malformed},
        {"2x2:1..1/1/1/1", Problem::Malformed},
        {"hello", Problem::Malformed},
        {"2x2-1/1/1/1", Problem::Malformed},
    };
    for (const Case& c : cases) EXPECT_EQ(PuzzleCode::Read(c.code).problem, c.problem) << c.code;
    // An empty line may also be written as nothing between the slashes.
    EXPECT_EQ(PuzzleCode::Read("2x2:1//1/0").code, "2x2:1/0/1/0");
    EXPECT_EQ(PuzzleCode::Read(std::string(PuzzleCode::MAX_CODE_LENGTH + 1, '1')).problem,
              Problem::Malformed);
}

TEST(PuzzleCodeTest, NonFilesReadWithTheirTitleAndFaultsNameTheLine) {
    // Mixes line endings, has blank lines between sections and carries catalogue and goal lines,
    // none of which may disturb the reading. Commas part the runs and line ends part the clues,
    // where the slash codes use dots and slashes.
    const std::string fish =
        "catalogue \"test\"\r\n"
        "title \"Fish\"\n"
        "width 5\n"
        "height 5\n"
        "\n"
        "rows\n"
        "2\n1,3\n5\n1,3\n2\n"
        "\n"
        "columns\n"
        "3\n1\n5\n5\n3\n"
        "goal 0011010111111111011100110\n";
    std::string title;
    const solver::Clues clues = PuzzleCode::ParseNon(fish, &title);
    EXPECT_EQ(title, "Fish");
    EXPECT_EQ(clues.width, 5);
    EXPECT_EQ(clues.rows, (std::vector<std::vector<int>>{{2}, {1, 3}, {5}, {1, 3}, {2}}));
    EXPECT_EQ(clues.cols, (std::vector<std::vector<int>>{{3}, {1}, {5}, {5}, {3}}));
    // FromClues is handed the clues, not the text, so the picture has to come from solving them;
    // the goal line holds the same one.
    const PuzzleCode::Puzzle p = PuzzleCode::FromClues(clues);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.result, "0011010111111111011100110");

    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad bad[] = {
        {"width 2\nheight 1\nrows\n1\ncolumns\n1\n", "expected 2 columns, found 1"},
        {"rows\n1\n", "line 1: width and height come before the clues"},
        {"width 2\nheight x\n", "line 2: height must be a whole number"},
        {"width 99\n", "line 1: width must be a whole number from 1 to 50"},
        {"width 1\nheight 1\nrows\n1;1\n", "line 4: a clue is whole numbers"},
        {"width 1\nheight 1\nrows\n1\n2\n", "line 5: a clue line outside"},
        {"title \"x\"\n", "width and height are missing"},
    };
    for (const Bad& b : bad) {
        try {
            PuzzleCode::ParseNon(b.text);
            // Reached only when ParseNon returned, which is the failure here; an exception of
            // another type is not caught and GoogleTest reports it.
            ADD_FAILURE() << "read: " << b.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
