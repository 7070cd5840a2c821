// Analytics: one JSON line per event, appended; a cut last line never harms the others.
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "tests/support/LogCatcher.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every test works in a folder of its own and on a clock it sets by hand, so the expected
// timestamps are exact and nothing has to wait.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = gmtest::MakeTempFolder("analytics"); }
    void TearDown() override { fs::remove_all(dir); }
    // The last piece counts as a line even without a newline at its end, while a final newline
    // adds no empty element, so the size of the result tells how many events or fragments the file
    // holds.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(gmtest::ReadText(dir / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Each call gives a new object on the same folder, which is how a test plays a second run of
    // the program. The clock lambda holds this, so the object must not outlive the fixture.
    engine::JsonLinesAnalytics Make() {
        return engine::JsonLinesAnalytics(dir, [this] { return now; });
    }
    fs::path dir;
    // The last three digits, 123, are the milliseconds that appear as .123Z in the expected lines.
    engine::UtcTimePoint now{std::chrono::milliseconds(1'798'021'287'123)};
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineWithParametersInOrder) {
    auto analytics = Make();
    analytics.LogEvent("change_filter_size", {{"filter", "SMALL"}});
    // The clock is read again for each event: this second turns 10:21:27.123 into 10:21:28.123 on
    // the next line.
    now += std::chrono::seconds(1);
    analytics.LogEvent("win_level");
    // "z" comes before "a" to expose any sorting, the raw newline would split the event over two
    // lines if it were not escaped, and the byte 0xff can never occur in valid UTF-8.
    analytics.LogEvent("odd", {{"z", "1"}, {"a", "\"quoted\"\n"}, {"bad", "\xff"}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"event":"change_filter_size","params":{"filter":"SMALL"},"time":"2026-12-23T10:21:27.123Z"})");
    EXPECT_EQ(lines[1], R"({"event":"win_level","params":{},"time":"2026-12-23T10:21:28.123Z"})");
    // The plain json type sorts its keys and would put "a" first whatever the file says;
    // ordered_json keeps the order of the text.
    auto odd = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_EQ(odd["params"].begin().key(), "z") << "the game's order is kept";
    EXPECT_EQ(odd["params"]["a"], "\"quoted\"\n");
    // The three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
    EXPECT_EQ(odd["params"]["bad"], "\xef\xbf\xbd") << "bad text is replaced, the event kept";
}

TEST_F(AnalyticsFileTest, ACutLastLineFromACrashStaysOnItsOwnLine) {
    {
        auto analytics = Make();
        analytics.LogEvent("start_level");
    }
    // A crash in the middle of an append left half a line.
    { std::ofstream(dir / "analytics.jsonl", std::ios::app) << R"({"event":"win_le)"; }
    auto analytics = Make();  // the next run
    analytics.LogEvent("change_theme", {{"theme", "DARK"}});

    auto lines = Lines();
    // One whole event, the fragment, and the new event. Had the new event been joined to the
    // fragment there would be two lines, and the second would not parse.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0])["event"], "start_level");
    EXPECT_FALSE(json::accept(lines[1]));
    EXPECT_EQ(json::parse(lines[2])["params"]["theme"], "DARK");
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenReportsAndLosesOnlyThatEvent) {
    // The subfolder is never created, so the file cannot be opened. LogEvent must report this in
    // the log and return normally, since an exception here would fail the test.
    engine::JsonLinesAnalytics analytics(dir / "missing", [this] { return now; });
    gmtest::LogCatcher log;
    analytics.LogEvent("win_level");
    EXPECT_TRUE(log.Has("event \"win_level\" lost", engine::LogSeverity::Error));
}

// The file is bounded as the log is: a start adds a few hundred bytes, and years of starts must
// not fill the disk.
TEST_F(AnalyticsFileTest, TheFileMovesAsideAtItsSizeWithThreeOldFilesKept) {
    engine::JsonLinesAnalytics analytics(dir, [this] { return now; }, {1000, 3});
    // A line is about 78 bytes, so 200 events make over 15,000 bytes, far more than four files of
    // 1000 hold. The oldest events have to be dropped.
    for (int i = 0; i < 200; ++i) analytics.LogEvent("start_level", {{"n", std::to_string(i)}});
    std::size_t events = 0;
    for (const char* name :
         {"analytics.jsonl", "analytics.jsonl.1", "analytics.jsonl.2", "analytics.jsonl.3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(dir / name));
        // The slack of 100 bytes is more than one line, so a file may pass its limit by the event
        // that fills it.
        EXPECT_LE(fs::file_size(dir / name), 1000u + 100u);
        std::istringstream in(gmtest::ReadText(dir / name));
        for (std::string line; std::getline(in, line); ++events) ASSERT_TRUE(json::accept(line));
    }
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.4"));
    EXPECT_EQ(json::parse(Lines().back())["params"]["n"], "199") << "the newest is kept";
    // At under 100 bytes a line, three full old files hold at least 30 events, so this fails if
    // files are moved aside long before they are full.
    EXPECT_GE(events, 3u * 1000 / 100);
    EXPECT_EQ(engine::JsonLinesAnalytics::kMaxBytes, 1u << 20);
}

TEST_F(AnalyticsFileTest, APipeOrASymlinkInTheFilesPlaceLosesTheEventAndStaysAsItIs) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    // Opening a pipe that has no reader can block the caller, and writing through a dangling
    // symlink would create its target, "elsewhere". Both must be refused before either happens.
    for (auto thing : {gmtest::Thing::Pipe, gmtest::Thing::DanglingSymlink}) {
        SCOPED_TRACE(gmtest::ThingName(thing));
        ASSERT_TRUE(gmtest::MakeThing(thing, dir / "analytics.jsonl", dir / "elsewhere"));
        gmtest::LogCatcher log;
        Make().LogEvent("win_level");
        EXPECT_TRUE(log.Has("which is not a regular file; event \"win_level\" lost",
                            engine::LogSeverity::Error));
        EXPECT_TRUE(gmtest::HoldsThing(thing, dir / "analytics.jsonl", dir / "elsewhere"));
        EXPECT_FALSE(fs::exists(dir / "elsewhere"));
        fs::remove(dir / "analytics.jsonl");
    }
}

TEST(AnalyticsMemoryTest, KeepsEventsAndWhetherTheyHadParameters) {
    engine::MemoryAnalytics analytics;
    analytics.LogEvent("start_level");
    analytics.LogEvent("change_joystick", {{"is_on", "True"}});
    // An empty parameter list still counts as having parameters, unlike the first call, which
    // passes none.
    analytics.LogEvent("empty", {});
    ASSERT_EQ(analytics.events().size(), 3u);
    EXPECT_FALSE(analytics.events()[0].withParameters);
    EXPECT_EQ(analytics.events()[1].parameters, (engine::AnalyticsParameters{{"is_on", "True"}}));
    EXPECT_TRUE(analytics.events()[2].withParameters);
}

}  // namespace
