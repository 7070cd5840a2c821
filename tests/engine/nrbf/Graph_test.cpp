// The object graph's value types: decimal text round trips and bounds, and UTF-8 checking.
#include "engine/nrbf/Graph.h"

#include <gtest/gtest.h>

namespace engine::nrbf {
namespace {

TEST(NrbfDecimal, TextRoundTripsAndBoundsAreKept) {
    // The scale is part of the value, so "-12.50" keeps its last zero. The long entries are the
    // bounds: 28 decimal places, and 2^96 - 1 as the largest number.
    for (const char* text : {"0", "-12.50", "0.05", "0.0000000000000000000000000001",
                             "79228162514264337593543950335", "-7922816251426433759354395033.5"}) {
        Decimal d;
        ASSERT_TRUE(ParseDecimal(text, d)) << text;
        EXPECT_EQ(DecimalToString(d), text);
    }
    Decimal d;
    EXPECT_TRUE(ParseDecimal("+3", d));
    EXPECT_EQ(DecimalToString(d), "3");
    // The last two are one past those bounds, and must fail instead of being rounded.
    for (const char* bad : {"", "-", ".", "1e5", "1.2.3", " 1", "79228162514264337593543950336",
                            "0.00000000000000000000000000001"})
        EXPECT_FALSE(ParseDecimal(bad, d)) << bad;
}

TEST(NrbfUtf8, AcceptsWellFormedTextOnly) {
    for (const char* good : {"", "plain ascii longer than eight bytes", "żółw", "猫", "🐢"})
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    // Stray, cut off, overlong, surrogate, above U+10FFFF and five-byte forms. The cut-off one
    // follows eight plain bytes.
    for (const char* bad : {"\x80", "abcdefgh\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace engine::nrbf
