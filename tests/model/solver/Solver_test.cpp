// Grid solving: clues, sweeps to a fixed point, solution counting and the fairness verdict.
#include "model/solver/Solver.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace gridmark::solver {
namespace {

// A drawing with '#' filled and '.' empty, as a solution string of the game ('1' and '0').
std::string Drawn(std::string_view drawing) {
    std::string s(drawing);
    for (char& c : s) c = c == '#' ? '1' : '0';
    return s;
}

TEST(CluesOf, RowsAndColumnsWithEmptyLines) {
    // ##.
    // ...
    // #.#
    const Clues c = CluesOf(3, 3, "110000101");
    EXPECT_EQ(c.rows, (std::vector<std::vector<int>>{{2}, {0}, {1, 1}}));
    EXPECT_EQ(c.cols, (std::vector<std::vector<int>>{{1, 1}, {1}, {1}}));
    // Read as the game reads a solution: anything but '0' is filled, missing cells are empty.
    EXPECT_EQ(CluesOf(4, 1, "0#2").rows, (std::vector<std::vector<int>>{{2}}));
}

TEST(SolveByLines, SolvesAFairPuzzleAndCountsSweeps) {
    // A 5x5 cross needs only one sweep.
    const std::string cross = Drawn("..#....#..#####..#....#..");
    auto out = SolveByLines(CluesOf(5, 5, cross));
    EXPECT_TRUE(out.complete);
    EXPECT_FALSE(out.contradiction);
    EXPECT_EQ(out.sweeps, 1);
    EXPECT_EQ(out.grid, GridOf(5, 5, cross));

    // This one needs the columns' answers to finish the rows: more than one sweep.
    const std::string stairs = Drawn(
        "..#.#"
        "##.##"
        "##.#."
        ".#.##"
        "##.#.");
    auto stepped = SolveByLines(CluesOf(5, 5, stairs));
    ASSERT_TRUE(stepped.complete);
    EXPECT_EQ(stepped.sweeps, 3);
    EXPECT_EQ(stepped.grid, GridOf(5, 5, stairs));
}

TEST(SolveByLines, StopsWithUnknownCellsOnAmbiguousClues) {
    auto out = SolveByLines(CluesOf(2, 2, "1001"));
    EXPECT_FALSE(out.complete);
    EXPECT_FALSE(out.contradiction);
    EXPECT_EQ(Render(out.grid), "??\n??\n");
}

TEST(SolveByLines, ReportsContradiction) {
    Clues c;
    c.width = 2;
    c.height = 2;
    c.rows = {{2}, {2}};
    c.cols = {{1}, {0}};
    EXPECT_TRUE(SolveByLines(c).contradiction);
    EXPECT_EQ(CountSolutions(c).count, 0);
}

std::string Key(const Clues& c) {
    std::string k;
    for (const auto& line : c.rows) {
        for (int r : line) k += std::to_string(r) + ",";
        k += "|";
    }
    for (const auto& line : c.cols) {
        for (int r : line) k += std::to_string(r) + ",";
        k += "|";
    }
    return k;
}

std::string Picture(const Grid& g) {
    std::string s;
    for (Cell c : g.cells) s += c == Cell::Filled ? '1' : '0';
    return s;
}

// How many 4x4 pictures share each clue set, by enumerating all of them once.
std::map<std::string, int> CountAllClues(int w, int h) {
    std::map<std::string, int> counts;
    for (unsigned bits = 0; bits < (1u << (w * h)); ++bits) {
        std::string pic;
        for (int c = 0; c < w * h; ++c) pic += (bits >> c) & 1u ? '1' : '0';
        ++counts[Key(CluesOf(w, h, pic))];
    }
    return counts;
}

TEST(CountSolutions, AgreesWithBruteForceAndLineLogicIsSound) {
    std::mt19937 rng(7);
    const int w = 4, h = 4;
    const auto counts = CountAllClues(w, h);
    for (int trial = 0; trial < 300; ++trial) {
        std::string pic;
        for (int c = 0; c < w * h; ++c) pic += rng() % 2 ? '1' : '0';
        const Clues clues = CluesOf(w, h, pic);
        const int brute = counts.at(Key(clues));
        const auto search = CountSolutions(clues, 2);
        EXPECT_EQ(search.count, std::min(brute, 2)) << pic;
        EXPECT_FALSE(search.gaveUp);
        for (const Grid& g : search.solutions) EXPECT_EQ(CluesOf(w, h, Picture(g)), clues);
        // Every cell line logic settles agrees with the drawing, which is a solution.
        const auto lines = SolveByLines(clues);
        const Grid truth = GridOf(w, h, pic);
        for (std::size_t c = 0; c < truth.cells.size(); ++c)
            if (lines.grid.cells[c] != Cell::Unknown) {
                EXPECT_EQ(lines.grid.cells[c], truth.cells[c]);
            }
        if (lines.complete) {
            EXPECT_EQ(brute, 1) << pic;
        }
    }
}

TEST(Judge, FairUniqueButNotLineSolvableAndAmbiguous) {
    auto fair = Judge(5, 5, Drawn("..#....#..#####..#....#.."));
    EXPECT_TRUE(fair.fair);
    EXPECT_EQ(fair.grade, 1);

    auto twoWays = Judge(2, 2, "1001");
    EXPECT_FALSE(twoWays.fair);
    EXPECT_EQ(twoWays.search.count, 2);
    ASSERT_EQ(twoWays.search.solutions.size(), 2u);
    EXPECT_NE(twoWays.search.solutions[0], twoWays.search.solutions[1]);

    // A picture with one solution that line logic alone leaves unfinished is unfair too.
    std::mt19937 rng(11);
    bool found = false;
    for (int trial = 0; trial < 5000 && !found; ++trial) {
        std::string pic;
        for (int c = 0; c < 25; ++c) pic += rng() % 2 ? '1' : '0';
        auto v = Judge(5, 5, pic);
        if (!v.lines.complete && v.search.count == 1) {
            found = true;
            EXPECT_FALSE(v.fair);
            EXPECT_EQ(v.search.solutions[0], GridOf(5, 5, pic));
        }
    }
    EXPECT_TRUE(found);
}

TEST(CluesAreWellFormed, RejectsBadShapes) {
    Clues good = CluesOf(3, 2, "111000");
    EXPECT_TRUE(CluesAreWellFormed(good));
    Clues tooLong = good;
    tooLong.rows[0] = {2, 2};
    EXPECT_FALSE(CluesAreWellFormed(tooLong));
    Clues missing = good;
    missing.cols.pop_back();
    EXPECT_FALSE(CluesAreWellFormed(missing));
    Clues huge = CluesOf(64, 1, std::string(64, '1'));
    EXPECT_FALSE(CluesAreWellFormed(huge));
}

}  // namespace
}  // namespace gridmark::solver
