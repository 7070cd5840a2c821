// Difficulty grades: harder drawings never grade easier, and the scale spans one to five.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/solver/Solver.h"

namespace {

using namespace gridmark::solver;

struct Drawn {
    const char* name;
    int w, h;
    std::vector<std::string> rows;
};

int GradeOf(const Drawn& d) {
    std::string picture;
    for (const auto& r : d.rows) picture += r;
    const Verdict v = Judge(d.w, d.h, picture);
    EXPECT_TRUE(v.fair) << d.name;
    return v.grade;
}

// Easiest first, as a person solving them would rank them: one pass, two passes, then shapes
// whose lines must be visited again and again.
const std::vector<Drawn> kRanked = {
    {"solid block", 4, 4, {"1111", "1111", "1111", "1111"}},
    {"fish", 5, 5, {"00110", "10111", "11111", "10111", "00110"}},
    {"house", 5, 5, {"00100", "01110", "11111", "01011", "01011"}},
    {"question mark", 6, 9,
     {"011110", "110011", "000011", "000110", "001100", "001100", "000000", "001100", "001100"}},
    {"leaf", 6, 6, {"000111", "001111", "011111", "011110", "010100", "100000"}},
    {"bicycle", 11, 7,
     {"00000000110", "00110000100", "00011111100", "01101010110", "10011101001", "10011111001",
      "01100000110"}},
};

TEST(DifficultyGradeTest, NeverFallsAlongHandRankedPuzzlesAndSpansTheScale) {
    int previous = 0;
    for (const Drawn& d : kRanked) {
        const int grade = GradeOf(d);
        EXPECT_GE(grade, previous) << d.name;
        EXPECT_GE(grade, 1) << d.name;
        EXPECT_LE(grade, 5) << d.name;
        previous = grade;
    }
    EXPECT_EQ(GradeOf(kRanked.front()), 1);
    EXPECT_EQ(GradeOf(kRanked.back()), 5);
}

TEST(DifficultyGradeTest, CountsTheLinesVisitedAgain) {
    // A solid block: every line is settled by its own clue in the first sweep.
    const auto block = SolveByLines(CluesOf(4, 4, std::string(16, '1')));
    EXPECT_EQ(block.sweeps, 1);
    EXPECT_EQ(block.lineSolves, 8);
    EXPECT_EQ(DifficultyGrade(block, CluesOf(4, 4, std::string(16, '1'))), 1);
}

TEST(DifficultyGradeTest, APuzzleLineLogicCannotFinishHasNoGrade) {
    // Two diagonals of a 2 x 2: two solutions, nothing deducible.
    const Verdict v = Judge(2, 2, "1001");
    EXPECT_FALSE(v.fair);
    EXPECT_EQ(v.grade, 0);
    EXPECT_EQ(DifficultyGrade(v.lines, v.clues), 0);
}

}  // namespace
