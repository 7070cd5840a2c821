// Line solver: worked cases and agreement with brute-force enumeration of placements.
#include "model/solver/LineSolver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gridmark::solver {
namespace {

// "#" known filled, "." known empty, "?" unknown.
LineState Parse(const std::string& s) {
    LineState st;
    for (std::size_t c = 0; c < s.size(); ++c) {
        if (s[c] == '#') st.filled |= std::uint64_t{1} << c;
        if (s[c] == '.') st.empty |= std::uint64_t{1} << c;
    }
    return st;
}

std::string Show(const LineState& st, int n) {
    std::string s;
    for (int c = 0; c < n; ++c) s += (st.filled >> c) & 1u ? '#' : (st.empty >> c) & 1u ? '.' : '?';
    return s;
}

// The loop goes one step past the last cell so that a run touching the end is closed too: cells 0,
// 1 and 3 of n = 4 give {2, 1}. A blank line gives an empty list, not {0}.
std::vector<int> RunsOfMask(std::uint64_t bits, int n) {
    std::vector<int> runs;
    int run = 0;
    for (int c = 0; c <= n; ++c) {
        if (c < n && ((bits >> c) & 1u)) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Tries all 2^n pictures of the line and keeps those that respect the known cells and have the
// clue's runs; a cell is decided when the survivors agree on it. The work doubles with each cell,
// so n has to stay small: 12 cells are 4096 pictures.
std::optional<LineState> BruteForce(const std::vector<int>& clue, int n, LineState known) {
    std::vector<int> want;
    // Zeros are dropped because RunsOfMask reports none; the clue {0} then matches the blank line.
    for (int r : clue)
        if (r > 0) want.push_back(r);
    std::uint64_t mayFill = 0, mayEmpty = 0;
    bool any = false;
    const std::uint64_t all = (std::uint64_t{1} << n) - 1;
    for (std::uint64_t bits = 0; bits <= all; ++bits) {
        if ((bits & known.empty) || (~bits & known.filled & all)) continue;
        if (RunsOfMask(bits, n) != want) continue;
        any = true;
        mayFill |= bits;
        mayEmpty |= ~bits & all;
    }
    if (!any) return std::nullopt;
    // A cell that no survivor leaves empty is filled, and one that no survivor fills is empty. For
    // {3} on five undecided cells the survivors start at 0, 1 and 2, and only cell 2 is in all
    // three.
    return LineState{all & ~mayEmpty, all & ~mayFill};
}

struct Case {
    std::vector<int> clue;
    std::string known;
    std::string expected;  // empty string: no placement fits
};

TEST(SolveLine, WorkedCases) {
    const std::vector<Case> cases = {
        {{3}, "?????", "??#??"},
        {{0}, "????", "...."},
        {{1, 1}, "???", "#.#"},
        {{5}, "?????", "#####"},
        {{2}, ".???.", ".?#?."},  // beyond the overlap rule: the
                                  // known ends shift the run
        {{2}, "?.???", "..?#?"},
        {{1}, "???#?", "...#."},
        {{1, 2}, "#????", "#.?#?"},
        {{3}, "??.??", ""},            // no gap is long enough
        {{1, 1}, "###??", ""},         // a run longer than any clue
        {{2, 2}, "????", ""},          // clue longer than the line
        {{1, 3}, "??#???", "#.###."},  // the 3 must cover cell 2 {{2, 1}, "?#???#", "?#?..#"},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.known.size());
        auto got = SolveLine(c.clue, n, Parse(c.known));
        if (c.expected.empty()) {
            EXPECT_FALSE(got.has_value()) << c.known;
        } else {
            // Has to be an ASSERT: reading *got without a value is undefined.
            ASSERT_TRUE(got.has_value()) << c.known;
            EXPECT_EQ(Show(*got, n), c.expected) << c.known;
        }
    }
}

TEST(SolveLine, AgreesWithBruteForceOnRandomLines) {
    // The raw output of mt19937 is fixed by the C++ standard, unlike that of the library
    // distributions, so rng() % k gives the same trials on every platform.
    std::mt19937 rng(20261223);
    for (int trial = 0; trial < 4000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 12);
        // Clue from a random line, so about half the cases are satisfiable.
        const std::uint64_t picture = rng() & ((std::uint64_t{1} << n) - 1);
        std::vector<int> clue = RunsOfMask(picture, n);
        // A blank picture has no runs, and its clue is written {0}; the next line can turn that
        // into {1}.
        if (clue.empty()) clue.push_back(0);
        if (trial % 3 == 0 && !clue.empty()) clue.back() += 1;  // often unsatisfiable
        LineState known;
        for (int c = 0; c < n; ++c) {
            // Marks are drawn without regard to the picture, so they may rule it out. No cell is
            // marked both ways, since r is either 0 or 1.
            const unsigned r = rng() % 6;
            if (r == 0) known.filled |= std::uint64_t{1} << c;
            if (r == 1) known.empty |= std::uint64_t{1} << c;
        }
        const auto expected = BruteForce(clue, n, known);
        const auto got = SolveLine(clue, n, known);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "trial " << trial;
        if (got) {
            ASSERT_EQ(*got, *expected) << "trial " << trial << " " << Show(known, n);
        }
    }
}

// Every run's earliest and latest first cell over the placements that fit, by enumeration.
TEST(SolveLine, RunRangesAgreeWithBruteForce) {
    std::mt19937 rng(20270104);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 12);
        const std::uint64_t picture = rng() & ((std::uint64_t{1} << n) - 1);
        const std::vector<int> clue = RunsOfMask(picture, n);
        LineState known;
        for (int c = 0; c < n; ++c) {
            const unsigned r = rng() % 5;
            // Here marks only ever agree with the picture, so at least one placement fits and
            // SolveLine has to return a value.
            if (r == 0 && ((picture >> c) & 1u)) known.filled |= std::uint64_t{1} << c;
            if (r == 1 && !((picture >> c) & 1u)) known.empty |= std::uint64_t{1} << c;
        }
        // An impossible range, first = n and last = -1, which the first real start replaces at
        // both ends.
        std::vector<RunRange> expected(clue.size(), RunRange{n, -1});
        const std::uint64_t all = (std::uint64_t{1} << n) - 1;
        for (std::uint64_t bits = 0; bits <= all; ++bits) {
            if ((bits & known.empty) || (~bits & known.filled & all)) continue;
            if (RunsOfMask(bits, n) != clue) continue;
            std::size_t run = 0;
            for (int c = 0; c < n; ++c) {
                // A run starts at a filled cell that is cell 0 or has an unfilled cell on its
                // left; c == 0 is tested first because shifting by -1 is undefined. The index run
                // stays inside expected because this picture has exactly the clue's runs.
                if (((bits >> c) & 1u) && (c == 0 || !((bits >> (c - 1)) & 1u))) {
                    expected[run].first = std::min(expected[run].first, c);
                    expected[run].last = std::max(expected[run].last, c);
                    ++run;
                }
            }
        }
        std::vector<RunRange> got(clue.size());
        ASSERT_TRUE(SolveLine(clue, n, known, got).has_value()) << "trial " << trial;
        ASSERT_EQ(got, expected) << "trial " << trial << " " << Show(known, n);
    }
}

TEST(SolveLine, HandlesTheLongestLine) {
    const int n = kMaxLineLength;
    auto got = SolveLine(std::vector<int>{n}, n, LineState{});
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->filled, (std::uint64_t{1} << n) - 1);
    // Refused for its length alone: a single run of 1 would fit anywhere on the line.
    EXPECT_FALSE(SolveLine(std::vector<int>{1}, n + 1, LineState{}).has_value());
}

}  // namespace
}  // namespace gridmark::solver
