// The guess layer as data: what the board is without its guesses, the step keeping makes, and
// the text form with its checks.
#include "model/GuessLayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GuessLayer, TheBoardWithoutItsGuessesAndTheStepThatKeepsThem) {
    GuessLayer layer;
    layer.Start(6);
    std::string board = "120000";
    // Cell 2 filled, then crossed: it keeps what it held first. Cell 0 cleared. Cell 5 filled
    // and cleared again: no guess left there.
    for (auto [k, to] : {std::pair{2, '1'}, {2, '2'}, {0, '0'}, {5, '1'}, {5, '0'}}) {
        layer.Note(k, board[static_cast<std::size_t>(k)]);
        board[static_cast<std::size_t>(k)] = to;
    }
    EXPECT_EQ(board, "022000");
    EXPECT_EQ(layer.Without(board), "120000");
    EXPECT_TRUE(layer.Guessed(2, board));
    EXPECT_FALSE(layer.Guessed(5, board));
    EXPECT_EQ(layer.Changes(board), (UndoStep{{0, '1', '0'}, {2, '0', '2'}}));
    std::string error;
    const auto decoded = GuessLayer::Decode(layer.Encode("p", board), 6, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->marks, "120000");
    EXPECT_EQ(decoded->guessed, "022000");
}

TEST(GuessLayer, TextsThatAreNotAGuessFileForThisBoardAreRefused) {
    const char* bad[] = {
        "", "[]", R"({"version":2,"name":"p","marks":"00","guessed":"00"})",
        R"({"version":1,"name":"p","marks":"00"})",
        R"({"version":1,"name":"p","marks":"000","guessed":"000"})",  // another size
        R"({"version":1,"name":"p","marks":"0x","guessed":"00"})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(GuessLayer::Decode(text, 2, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
