// Decimal number reading and writing: from_chars' strictness, shortest round-trip text.
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Numbers, ParseRealAcceptsOnlyAWholePlainDecimal) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},   {"-2", true, -2},       {".25", true, 0.25},  {"3e2", true, 300},
        {"0", true, 0},       {"+1", false, 0},       {" 1", false, 0},     {"1 ", false, 0},
        {"0x10", false, 0},   {"1e400", false, 0},    {"", false, 0},       {"abc", false, 0},
        {"1.5.2", false, 0},  {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a parser that wrote to its output before failing would be caught
        // in the else branch.
        double v = -99;
        EXPECT_EQ(engine::ParseReal(c.text, v), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else EXPECT_EQ(v, -99) << c.text << " must leave the output alone";
    }
    float f = 0;
    // The range check has to follow the target type: 1e39 fits a double, but a float ends near
    // 3.4e38.
    EXPECT_FALSE(engine::ParseReal("1e39", f)) << "finite as a double, too large for a float";
    EXPECT_TRUE(engine::ParseReal("0.2", f));
    EXPECT_FLOAT_EQ(f, 0.2f);
}

TEST(Numbers, FormatRealWritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(engine::FormatReal(0.1), "0.1");
    EXPECT_EQ(engine::FormatReal(2.5), "2.5");
    // The shorter form wins: "100" beats "1e+02", while 1e20 written out would take 21 digits
    // against the 5 characters of "1e+20".
    EXPECT_EQ(engine::FormatReal(100), "100");
    EXPECT_EQ(engine::FormatReal(1e20), "1e+20");
    const double third = 1.0 / 3.0;
    double back = 0;
    ASSERT_TRUE(engine::ParseReal(engine::FormatReal(third), back));
    // Compared exactly, not nearly: 1/3 has no finite decimal form, so only enough digits bring
    // back the same double.
    EXPECT_EQ(back, third);
}

}  // namespace
