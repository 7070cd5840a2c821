// Engine command line: every option, its errors, options a game adds, the help text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/LaunchOptions.h"

using namespace engine;

namespace {

// Parses with the engine's options alone. Taking a vector lets the tests pass a plain braced list,
// including an empty one.
LaunchParse Parse(std::vector<std::string_view> args) {
    return ParseLaunchOptions(args);
}

TEST(LaunchOptionsTest, EveryOptionWithSeparateOrInlineValues) {
    // Mixes the two ways to give a value, as the next argument or after an equals sign, so that
    // one form is seen to leave the arguments after it in place.
    auto r = Parse({"--data-dir", "/tmp/d", "--assets=/a", "--window", "720x1280", "--headless",
                    "--fixed-dt=0.02", "--frames", "30", "--script", "s.txt", "--screenshot",
                    "out.png"});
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
    EXPECT_FALSE(o.help);

    auto defaults = Parse({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_FALSE(defaults.options.headless);
    // Zero means that no frame count was given. It cannot be confused with a request, because
    // "--frames 0" is refused.
    EXPECT_EQ(defaults.options.frames, 0);
    // The insets are optional, so leaving the option out differs from giving four zeros.
    EXPECT_FALSE(defaults.options.safeAreaInsets);
    auto notch = Parse({"--safe-area", "10,80,20,30"});
    ASSERT_TRUE(notch.ok()) << notch.error;
    // The order is left, top, right, bottom; four different numbers would expose a swap.
    EXPECT_EQ(notch.options.safeAreaInsets, (std::array<int, 4>{10, 80, 20, 30}));
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
}

TEST(LaunchOptionsTest, BadInputNamesTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        // A part of the message that must appear somewhere in it; the rest of the wording is free.
        std::string_view mentions;
    };
    // Numbers must be whole arguments within range: "12abc" fails for its tail, "nan" is not
    // accepted as a time step, and "0x100" is a width of 0 by a height of 100. An empty value
    // after the equals sign counts as missing, and an empty field between commas is an error too.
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
        {{"--safe-area", "0,80,0"}, "--safe-area wants LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,80,0,0,0"}, "--safe-area wants"},
        {{"--safe-area", "0,-80,0,0"}, "--safe-area wants"},
        {{"--safe-area", "0,80,,0"}, "--safe-area wants"},
        {{"--safe-area", "0,80,0,99999"}, "--safe-area wants"},
    };
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args.front();
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// A game's own options: a flag and one with a value, checked by the game's own rule.
struct GameOptionsFixture {
    // The handlers in the list below capture this, so they write to the fixture they were made in.
    // A copied fixture would carry handlers that still point at the original, so the tests use
    // each one in place.
    bool console = false;
    std::string level;
    // An entry holds the option's name, the name of its value, its help text and a handler. An
    // empty value name makes it a flag, and a handler returns an empty string for success or the
    // error text.
    std::vector<ExtraOption> list{
        {"--console", "", "show the console",
         [this](std::string_view) {
             console = true;
             return std::string();
         }},
        {"--level", "NAME", "open a puzzle",
         [this](std::string_view v) {
             if (v.find('/') != std::string_view::npos) return std::string("--level: no paths");
             level = std::string(v);
             return std::string();
         }},
    };
};

TEST(LaunchOptionsTest, GameOptionsParseBesideTheEngines) {
    GameOptionsFixture g;
    // Game and engine options are interleaved, to show that neither kind has to come first.
    std::vector<std::string_view> args{"--headless", "--level=Cat", "--console", "--frames", "3"};
    auto r = ParseLaunchOptions(args, g.list);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 3);
    EXPECT_TRUE(g.console);
    EXPECT_EQ(g.level, "Cat");

    // The parser itself refuses the first two, from whether the entry names a value; the third
    // reaches the game's handler, which rejects the slash.
    const std::pair<std::vector<std::string_view>, std::string_view> bad[] = {
        {{"--console=1"}, "--console takes no value"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "a/b"}, "--level: no paths"},
    };
    for (const auto& [a, mentions] : bad) {
        // A new fixture for each case, so nothing set by one reaches the next.
        GameOptionsFixture f;
        auto e = ParseLaunchOptions(a, f.list);
        // Compares the whole message: the handler's text comes back unchanged, with nothing added
        // round it.
        EXPECT_EQ(e.error, mentions);
    }
    // Without the game's list its options are unknown to the engine.
    EXPECT_NE(Parse({"--level", "Cat"}).error.find("unknown option '--level'"), std::string::npos);
}

TEST(LaunchOptionsTest, UsageListsEveryOption) {
    GameOptionsFixture g;
    auto usage = LaunchUsage("game", "A game.", g.list);
    EXPECT_TRUE(usage.starts_with("Usage: game [OPTIONS]\nA game.\n")) << usage;
    // The value names belong to the search text, so an option listed without its DIR, N or NAME
    // would fail.
    for (auto opt : {"--data-dir DIR", "--assets DIR", "--window WxH", "--headless", "--fixed-dt S",
                     "--frames N", "--script FILE", "--screenshot FILE", "--console",
                     "--level NAME", "--help", "--version"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
    // The game's options are listed after the engine's.
    EXPECT_LT(usage.find("--screenshot FILE"), usage.find("--level NAME"));
}

}  // namespace
