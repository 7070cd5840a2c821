// Satisfied-clue colouring: the worked cases of the clue panels and lines past 20 numbers.
#include "play/clues/ClueColors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr engine::Color DONE{0, 1, 0, 1};
constexpr engine::Color NOT_DONE{1, 0, 0, 1};

// "d" for a done number, "-" for one not done, one character per clue number.
std::string Flags(const std::vector<int>& clue, const std::string& row) {
    ClueLines states = RowStateLines(row, static_cast<int>(row.size()), 1, true);
    std::vector<engine::Color> colours;
    ColorClueLine(clue, states[0], colours, DONE, NOT_DONE);
    std::string out;
    for (std::size_t t = 0; t < clue.size(); ++t) out += colours[t] == DONE ? 'd' : '-';
    return out;
}

struct Case {
    const char* what;
    std::vector<int> clue;
    std::string row;  // progress codes: 0 undecided, 1 filled, 2 cross
    std::string expected;
};

TEST(ClueColors, WorkedLines) {
    const std::vector<Case> cases = {
        {"run closed from the start", {3, 1}, "111200", "d-"},
        {"pinned from the end by the backward pass", {3, 1}, "011121", "dd"},
        {"one run cannot satisfy two numbers", {2, 2}, "11222", "d-"},
        {"a lone 0 is done from the start", {0}, "00000", "d"},
        {"a lone 0 stays done with crosses", {0}, "22222", "d"},
        {"a run not yet closed by a cross already counts", {3}, "1110", "d"},
        {"nothing filled yet", {2, 1}, "00000", "--"},
        {"a run too long stops the forward pass, the end still matches", {2, 1}, "111201", "-d"},
        {"complete line", {1, 1, 1}, "12121", "ddd"},
        {"undecided gap in the middle", {1, 1, 1}, "12012021", "d-d"},
    };
    for (const auto& c : cases) EXPECT_EQ(Flags(c.clue, c.row), c.expected) << c.what;
}

TEST(ClueColors, StateLineAsInTheExamples) {
    // The state lines the colouring reads: crosses only end runs, undecided cells leave zeros.
    EXPECT_EQ(RowStateLines("111200", 6, 1, true)[0], (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(RowStateLines("011121", 6, 1, true)[0], (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(RowStateLines("11222", 5, 1, true)[0], (std::vector<int>{2}));
}

TEST(ClueColors, LinesLongerThanTwentyNumbersGrowTheBuffer) {
    // 25 single cells separated by crosses: 25 clue numbers, all settled.
    std::string row;
    std::vector<int> clue;
    for (int k = 0; k < 25; ++k) {
        row += k ? "21" : "1";
        clue.push_back(1);
    }
    EXPECT_EQ(Flags(clue, row), std::string(25, 'd'));
    // Short lines still get the usual buffer of 20.
    ClueLines states = RowStateLines("1", 1, 1, true);
    std::vector<engine::Color> colours;
    ColorClueLine({1}, states[0], colours, DONE, NOT_DONE);
    EXPECT_EQ(colours.size(), 20u);
}

TEST(ClueColors, NoSourceMeansNoTheme) {
    SetClueColorSource(nullptr);
    engine::Color done, notDone;
    EXPECT_FALSE(CurrentClueColors(done, notDone));
    SetClueColorSource([](engine::Color& d, engine::Color& n) {
        d = DONE;
        n = NOT_DONE;
        return true;
    });
    ASSERT_TRUE(CurrentClueColors(done, notDone));
    EXPECT_EQ(done, DONE);
    EXPECT_EQ(notDone, NOT_DONE);
    SetClueColorSource(nullptr);
}

}  // namespace
