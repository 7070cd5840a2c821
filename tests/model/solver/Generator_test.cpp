// Generated puzzles: the quality rules on hand-drawn cases, and a sweep of sizes and grades whose
// every puzzle is unique (by search, not only by the line logic that accepted it), passes the
// rules and comes out the same for the same code.
#include "model/solver/Generator.h"

#include <gtest/gtest.h>

#include <string>

namespace gridmark::solver {
namespace {

std::string Rows(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) s += r;
    return s;
}

TEST(QualityOf, FillFullLinesAndSmoothness) {
    struct Case {
        const char* name;
        int w, h;
        std::string picture;
        int fill, full, smooth;
        bool passes;
    };
    const Case cases[] = {
        // A solid block: all full lines, every cell agrees with its neighbours.
        {"block", 4, 4, std::string(16, '1'), 1000, 8, 1000, false},
        // A checkerboard: half filled, nothing full, no two neighbours alike.
        {"checkerboard", 4, 4, Rows({"1010", "0101", "1010", "0101"}), 500, 0, 0, false},
        // A fat plus: 20 of 36 filled, its two middle rows and columns full; 16 of its 60
        // neighbour pairs differ.
        {"plus", 6, 6, Rows({"001100", "001100", "111111", "111111", "001100", "001100"}), 555, 4,
         733, false},
        // A blob in a corner: 13 of 25 filled, 10 of 40 pairs differ. A picture.
        {"blob", 5, 5, Rows({"11100", "11110", "11110", "01100", "00000"}), 520, 0, 750, true},
        // Too sparse: a single blob of four cells.
        {"sparse", 5, 5, Rows({"11000", "11000", "00000", "00000", "00000"}), 160, 0, 900, false},
    };
    for (const Case& c : cases) {
        const Quality q = QualityOf(c.w, c.h, c.picture);
        EXPECT_EQ(q.fillPerMille, c.fill) << c.name;
        EXPECT_EQ(q.fullLines, c.full) << c.name;
        EXPECT_EQ(q.smoothPerMille, c.smooth) << c.name;
        EXPECT_EQ(PassesQuality(q), c.passes) << c.name;
    }
}

TEST(GeneratePuzzle, TwoHundredAcrossSizesAndGradesAreUniqueAndPassTheRules) {
    const int sides[] = {5, 7, 10, 12, 15, 20, 25, 30, 40, 50};
    int made = 0;
    for (int k = 0; k < 200; ++k) {
        // Non-square as well as square boards.
        const int w = sides[k % 10];
        const int h = sides[(k / 10 + k) % 10];
        const int grade = 1 + k % 5;
        const auto seed = static_cast<std::uint64_t>(k) * 7919 + 11;
        const GeneratedPuzzle p = GeneratePuzzle(w, h, grade, seed);
        ASSERT_EQ(p.width, w);
        ASSERT_EQ(p.height, h);
        ASSERT_EQ(p.result.size(), static_cast<std::size_t>(w * h));
        const Quality q = QualityOf(w, h, p.result);
        EXPECT_TRUE(PassesQuality(q))
            << w << "x" << h << " grade " << grade << ": fill " << q.fillPerMille << " full "
            << q.fullLines << " smooth " << q.smoothPerMille;
        const Clues clues = CluesOf(w, h, p.result);
        const LineSolveOutcome lines = SolveByLines(clues);
        EXPECT_TRUE(lines.complete) << w << "x" << h;
        EXPECT_EQ(lines.grid, GridOf(w, h, p.result));
        EXPECT_EQ(DifficultyGrade(lines, clues), p.grade);
        // The search counts solutions by itself, with no trust in the line logic's verdict.
        if (w * h <= 400) {
            EXPECT_EQ(CountSolutions(clues, 2).count, 1) << w << "x" << h;
        }
        ++made;
    }
    EXPECT_EQ(made, 200);
}

TEST(GeneratePuzzle, TheSameCodeGivesTheSameGridAndGradesAreMetWhereTheBoardAllowsThem) {
    for (int grade = 1; grade <= 5; ++grade) {
        const auto a = GeneratePuzzle(12, 12, grade, 424242);
        const auto b = GeneratePuzzle(12, 12, grade, 424242);
        EXPECT_EQ(a.result, b.result);
        // 10 x 10 to 15 x 15 boards reach every grade.
        EXPECT_EQ(a.grade, grade);
        EXPECT_NE(GeneratePuzzle(12, 12, grade, 424243).result, a.result);
    }
    // Sizes are clamped to the supported range.
    EXPECT_EQ(GeneratePuzzle(2, 80, 3, 1).width, kMinSide);
    EXPECT_EQ(GeneratePuzzle(2, 80, 3, 1).height, kMaxSide);
}

TEST(GeneratePuzzle, ACodeKeepsItsPictureAcrossBuilds) {
    // Pinned once: a change here means codes players have shared give other puzzles.
    EXPECT_EQ(GeneratePuzzle(8, 6, 3, 1234567).result,
              Rows({"01101111", "00101111", "00111100", "00011110", "00010000", "00000000"}));
}

}  // namespace
}  // namespace gridmark::solver
