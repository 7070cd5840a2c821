// The bounded JSON reader: what fits is read as the full parser reads it; depth, size, values,
// string length and the tree's memory are each refused at their limit with a clear reason.
#include "engine/platform/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BoundedJsonTest, ReadsWhatFitsAsTheParserDoes) {
    const std::string text =
        R"({"version": 1, "name": "fish", "steps": [[1, 2], [3]], "x": null, "f": 1.5, "b": true})";
    std::string error;
    const auto read = engine::ParseBoundedJson(text, {}, error);
    ASSERT_TRUE(read) << error;
    // The unbounded parser is the reference, so the limits must not alter any value of a text that
    // stays within them, whatever its type.
    EXPECT_EQ(*read, nlohmann::json::parse(text));
}

TEST(BoundedJsonTest, EachLimitRefusesWithItsReason) {
    struct Case {
        const char* what;
        std::string text;
        engine::JsonLimits limits;
        const char* says;
    };
    // Each of these changes one limit and leaves the rest at their defaults, so the reason given
    // must come from that limit.
    engine::JsonLimits shallow, few, shortStrings, small, smallTree;
    shallow.maxDepth = 2;
    few.maxValues = 5;
    shortStrings.maxStringBytes = 3;
    small.maxBytes = 10;
    smallTree.maxTreeBytes = 1000;
    // Each text passes its limit clearly: three levels against 2, six numbers against 5, four
    // letters against 3, 18 characters against 10. The million open brackets must be refused at
    // the ninth level, since a parser that recursed through them all could exhaust the stack.
    const Case cases[] = {
        {"deep", std::string(1 << 20, '['), {}, "deeper than 8 levels"},
        {"deeper than asked", "[[[1]]]", shallow, "deeper than 2 levels"},
        {"many values", "[1, 2, 3, 4, 5, 6]", few, "more than 5 values"},
        {"long string", R"(["abcd"])", shortStrings, "a string is longer than the limit"},
        {"long key", R"({"abcd": 1})", shortStrings, "a key is longer than the limit"},
        {"large text", "[1, 2, 3, 4, 5, 6]", small, "larger than 10 bytes"},
        {"large tree", "[\"" + std::string(2000, 'x') + "\"]", smallTree,
         "larger in memory than 1000 bytes"},
        {"cut short", "{\"a\": [1, 2", {}, "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A refusal is an empty result with the reason in `error`, not an exception, and this
        // holds for malformed text as well as for a passed limit.
        EXPECT_FALSE(engine::ParseBoundedJson(c.text, c.limits, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
