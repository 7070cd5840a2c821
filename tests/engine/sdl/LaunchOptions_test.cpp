/*
 * Feeds argument lists to the launch option parser and checks the parsed options or the error text
 * that comes back. The tests reach the parser through Parse; a result counts as good when ok()
 * holds, and otherwise its error text must name the offending option. The usage text is checked
 * separately, so an option added to the parser also needs an entry in that list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/LaunchOptions.h"

using namespace engine;

namespace {

// Taking a vector lets each test pass a braced list. The views point at string literals, which
// live for the whole program, so no result can outlast its text.
LaunchParse Parse(std::vector<std::string_view> args) {
    return ParseLaunchOptions(args);
}

TEST(LaunchOptionsTest, EveryOptionWithSeparateOrInlineValues) {
    auto r = Parse({"--data-dir", "/tmp/d", "--assets=/a", "--window", "720x1280", "--headless",
                    "--fixed-dt=0.02", "--frames", "30", "--script", "s.txt", "--screenshot",
                    "out.png", "--debug-console", "--level", "Cat"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.debugConsole);
    EXPECT_EQ(o.level, "Cat");
    EXPECT_FALSE(o.help);

    // An empty command line is valid. It leaves frames at 0, a value that "--frames 0" is refused
    // for below, so 0 can only mean that the option was not given.
    auto defaults = Parse({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.frames, 0);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
}

TEST(LaunchOptionsTest, BadInputNamesTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    // The number cases sit at the edges: "12abc" starts with a valid number, "nan" compares false
    // against every bound, and "0x100" is a width of zero rather than a hex number.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"level.plist"}, "unknown option 'level.plist'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames wants"},
        {{"--frames", "-3"}, "--frames wants"},
        {{"--frames", "12abc"}, "--frames wants"},
        {{"--fixed-dt", "0"}, "--fixed-dt wants"},
        {{"--fixed-dt", "nan"}, "--fixed-dt wants"},
        {{"--fixed-dt", "2"}, "--fixed-dt wants"},
        {{"--window", "720"}, "--window wants"},
        {{"--window", "0x100"}, "--window wants"},
        {{"--window", "100x99999"}, "--window wants"},
        {{"--window=x"}, "--window wants"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args.front();
        // Only a part of the message is matched, so the wording around it may change freely.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(LaunchOptionsTest, UsageListsEveryOption) {
    auto usage = LaunchUsage("gridmark");
    for (auto opt : {"--data-dir DIR", "--assets DIR", "--window WxH", "--headless", "--fixed-dt S",
                     "--frames N", "--script FILE", "--screenshot FILE", "--debug-console",
                     "--level NAME", "--help", "--version"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

}  // namespace
