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

// Drives the analytics writer against a temporary folder and reads its output back as lines of
// text. The fixture owns both the folder and the clock: writers from Make() ask for the time
// through a callback, so a test moves time by changing a member. A second writer on the same
// folder plays the next run of the program. The in-memory variant needs neither folder nor clock
// and is tested without the fixture.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = gmtest::MakeTempFolder("analytics"); }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(gmtest::ReadText(dir / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    engine::JsonLinesAnalytics Make() {
        // The callback reads the fixture's clock at the moment it is called, so changing now also
        // affects a writer that already exists.
        return engine::JsonLinesAnalytics(dir, [this] { return now; });
    }
    fs::path dir;
    engine::UtcTimePoint now{std::chrono::milliseconds(1'798'021'287'123)};
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineWithParametersInOrder) {
    auto analytics = Make();
    analytics.LogEvent("change_filter_size", {{"filter", "SMALL"}});
    now += std::chrono::seconds(1);
    analytics.LogEvent("win_level");
    // The byte 0xff can't occur in valid UTF-8, so the last value is one that JSON can't hold as
    // it is.
    analytics.LogEvent("odd", {{"z", "1"}, {"a", "\"quoted\"\n"}, {"bad", "\xff"}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"event":"change_filter_size","params":{"filter":"SMALL"},"time":"2026-12-23T10:21:27.123Z"})");
    EXPECT_EQ(lines[1], R"({"event":"win_level","params":{},"time":"2026-12-23T10:21:28.123Z"})");
    // Plain json sorts its keys and would put "a" first whatever the file says; ordered_json keeps
    // the order of the text.
    auto odd = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_EQ(odd["params"].begin().key(), "z") << "the game's order is kept";
    EXPECT_EQ(odd["params"]["a"], "\"quoted\"\n");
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
    // Had the new event been joined to the cut one, there would be two lines and change_theme
    // would be unreadable.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0])["event"], "start_level");
    EXPECT_FALSE(json::accept(lines[1]));
    EXPECT_EQ(json::parse(lines[2])["params"]["theme"], "DARK");
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenReportsAndLosesOnlyThatEvent) {
    // The subfolder is never created, so the log file can't be opened.
    engine::JsonLinesAnalytics analytics(dir / "missing", [this] { return now; });
    gmtest::LogCatcher log;
    analytics.LogEvent("win_level");
    EXPECT_TRUE(log.Has("event \"win_level\" lost", engine::LogSeverity::Error));
}

TEST(AnalyticsMemoryTest, KeepsEventsAndWhetherTheyHadParameters) {
    engine::MemoryAnalytics analytics;
    analytics.LogEvent("start_level");
    analytics.LogEvent("change_joystick", {{"is_on", "True"}});
    // An empty list still counts as given parameters, unlike the call for start_level that passes
    // none.
    analytics.LogEvent("empty", {});
    ASSERT_EQ(analytics.events().size(), 3u);
    EXPECT_FALSE(analytics.events()[0].withParameters);
    EXPECT_EQ(analytics.events()[1].parameters, (engine::AnalyticsParameters{{"is_on", "True"}}));
    EXPECT_TRUE(analytics.events()[2].withParameters);
}

}  // namespace
