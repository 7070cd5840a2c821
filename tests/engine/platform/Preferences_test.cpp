// Preferences: the JSON file store across restarts, damaged files, failed writes, and the facade.
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "engine/core/Utf8.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonPreferences.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using engine::JsonPreferences;
using engine::LogSeverity;
using engine::Platform;
using engine::Preferences;

namespace {

// The tests store values through the static facade, replace the store behind it as a restart
// would, and then compare the values read back with the bytes on disk. The fixture fixes the wall
// clock, so the names of set-aside files are known beforehand. Damaged files, files that cannot be
// opened and failed writes each have their own outcome: moved aside, left alone, or kept in memory
// for a later write. The last tests go without the folder: they check the JSON reader, the facade
// over a memory store, and the UTF-8 check.
class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = gmtest::MakeTempFolder("prefs"); }
    // The write fault is process-wide and must not reach the next test. The folder is removed last
    // because a store writes what it still holds when it is destroyed.
    void TearDown() override {
        engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
        Platform::ResetForTests();
        fs::remove_all(dir);
    }
    // A store on `dir` as a fresh run of the game would make it; every change written at once.
    void Restart() {
        // This must come before the new store is built: otherwise the old one would still be
        // alive, and could write its changes after the new one had been made.
        Platform::SetPreferences(nullptr);  // the old store writes what it holds
        engine::JsonPreferencesOptions options;
        options.minWriteInterval = std::chrono::milliseconds(0);
        // 1,700,000,000 seconds after the epoch is 2023-11-14 22:13:20 UTC, which gives the suffix
        // "20231114T221320Z" that the tests expect.
        options.utcClock = [] { return engine::UtcTimePoint(std::chrono::seconds(1'700'000'000)); };
        Platform::SetPreferences(std::make_unique<JsonPreferences>(dir, options));
    }
    fs::path File() const { return dir / "preferences.json"; }
    // Directory order is unspecified, so callers take an element by index only after checking that
    // there is exactly one.
    std::vector<fs::path> Damaged() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("preferences.json.damaged-"))
                out.push_back(e.path());
        return out;
    }
    fs::path dir;
};

TEST_F(PreferencesFileTest, ValuesSurviveARestartWithTheirKinds) {
    Restart();
    Preferences::SetInt("CountLamps", 7);
    Preferences::SetFloat("SCROLL_CELLS_Y", 2.0f);  // a whole float must stay a float
    Preferences::SetFloat("Tiny", 0.1f);
    Preferences::SetString("CurrentTheme", "DARK");
    Preferences::SetString("Unicode", "Русский \"quoted\" \\ \n");
    // The lowest int has no positive counterpart in range, so a reader that parsed the digits
    // first and negated afterwards would overflow.
    Preferences::SetInt("Min", std::numeric_limits<int>::min());
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");

    Restart();
    EXPECT_EQ(Preferences::GetInt("CountLamps"), 7);
    EXPECT_EQ(Preferences::GetFloat("SCROLL_CELLS_Y"), 2.0f);
    EXPECT_EQ(Preferences::GetFloat("Tiny"), 0.1f);
    EXPECT_EQ(Preferences::GetString("CurrentTheme"), "DARK");
    EXPECT_EQ(Preferences::GetString("Unicode"), "Русский \"quoted\" \\ \n");
    EXPECT_EQ(Preferences::GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // Each key keeps its kind: asking for another kind gives the default, as a phone engine does.
    EXPECT_EQ(Preferences::GetInt("SCROLL_CELLS_Y", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("CountLamps", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("CountLamps", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("Absent", 1), 1);
    // Storing another kind under a key replaces the value and its kind.
    Preferences::SetString("CountLamps", "many");
    // Another restart, so the new kind is read from the file and not from memory.
    Restart();
    EXPECT_EQ(Preferences::GetInt("CountLamps", -1), -1);
    EXPECT_EQ(Preferences::GetString("CountLamps"), "many");

    // After deleting everything the file must still read as valid: the restart finds no keys and
    // sets nothing aside.
    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("CurrentTheme"));
    EXPECT_TRUE(Damaged().empty());
}

TEST_F(PreferencesFileTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text must be refused as a whole, even where part of it is readable. 4294967296 is 2^32,
    // past the int limit of 2147483647, and 1e300 is far past the largest float, about 3.4e38. The
    // last text adds nine characters of JSON around a string that already has the maximum length,
    // so it is over the limit by nine.
    const std::vector<Case> cases = {
        {"cut short", "{\"CountLamps\": 3, \"Curr"},
        {"empty", ""},
        {"not JSON", "\x89PNG\r\n"},
        {"top level array", "[1, 2]"},
        {"top level number", "3"},
        {"nested object", "{\"a\": {\"b\": 1}}"},
        {"array value", "{\"a\": [1]}"},
        {"null value", "{\"a\": null}"},
        {"bool value", "{\"a\": true}"},
        {"integer too big", "{\"a\": 4294967296}"},
        {"float too big", "{\"a\": 1e300}"},
        {"repeated key", "{\"a\": 1, \"a\": 2}"},
        {"trailing garbage", "{\"a\": 1} x"},
        {"invalid UTF-8", "{\"a\": \"\xff\"}"},
        {"too big", "{\"a\": \"" + std::string(engine::kMaxPreferencesFileBytes, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock stands still, so a copy left from the previous case would take the expected
        // name and the new one would get a suffix.
        for (const auto& d : Damaged()) fs::remove(d);
        // The store from the previous case is still alive here, but it has no unwritten change, so
        // the restart does not replace this text when it drops that store.
        gmtest::WriteText(File(), c.text);
        gmtest::LogCatcher log;
        Restart();
        // The read makes sure the store has looked at its file before the folder is checked; the
        // default 5 shows that nothing was taken from the text.
        EXPECT_EQ(Preferences::GetInt("CountLamps", 5), 5);
        ASSERT_EQ(Damaged().size(), 1u);
        EXPECT_EQ(Damaged()[0].filename(), "preferences.json.damaged-20231114T221320Z");
        EXPECT_EQ(gmtest::ReadText(Damaged()[0]), c.text)
            << "the damaged bytes are kept as they were";
        EXPECT_TRUE(log.Has("is damaged", LogSeverity::Error));
        // The damaged file was moved, not copied, which leaves its name free for a fresh file.
        EXPECT_FALSE(fs::exists(File()));

        // The game goes on with a fresh file.
        Preferences::SetInt("CountLamps", 1);
        Restart();
        EXPECT_EQ(Preferences::GetInt("CountLamps"), 1);
        fs::remove(File());
    }
}

// The player hears of a damaged file that was set aside (the lamps kept there read 0 from then
// on), once, with the name it was kept under.
TEST_F(PreferencesFileTest, ASetAsideFileIsReportedWithTheNameItIsKeptUnder) {
    std::vector<engine::PreferencesProblem> problems;
    // The listener fills a local vector, so it must be removed before the test ends.
    JsonPreferences::OnProblem().Add(
        this, [&](const engine::PreferencesProblem& p) { problems.push_back(p); });
    // The first pair is complete, but the file is cut after it; the 40 is not rescued, and the
    // count reads as the default.
    gmtest::WriteText(File(), "{\"CountLamps\": 40, \"Curr");
    Restart();
    EXPECT_EQ(Preferences::GetInt("CountLamps", 0), 0);
    // A second read must not raise the problem again.
    EXPECT_EQ(Preferences::GetInt("CountLamps", 0), 0);
    JsonPreferences::OnProblem().Remove(this);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, engine::PreferencesProblem::Kind::SetAside);
    EXPECT_EQ(problems[0].keptAs, "preferences.json.damaged-20231114T221320Z");
}

// A file that is there but cannot be opened is not known to be damaged: it is left as it is,
// the player hears why, and nothing of this run is written over it.
TEST_F(PreferencesFileTest, AFileThatCannotBeOpenedIsLeftAsItIsAndReported) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system for WebAssembly makes no named pipes";
#endif
    std::vector<engine::PreferencesProblem> problems;
    JsonPreferences::OnProblem().Add(
        this, [&](const engine::PreferencesProblem& p) { problems.push_back(p); });
    struct Case {
        gmtest::Thing thing;
        const char* reason;
    };
    const Case cases[] = {
        {gmtest::Thing::Folder, "it is a folder, which is not a regular file"},
        {gmtest::Thing::Pipe, "it is a named pipe, which is not a regular file"},
        {gmtest::Thing::SymlinkToFile, "it is a symlink, which is not a regular file"},
    };
    const fs::path outside = dir / "outside.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(gmtest::ThingName(c.thing));
        problems.clear();
        // The link's target holds valid preferences, so a store that followed the link would read
        // 40 instead of the default 5.
        gmtest::WriteText(outside, "{\"CountLamps\": 40}");
        ASSERT_TRUE(gmtest::MakeThing(c.thing, File(), outside));
        Restart();
        EXPECT_EQ(Preferences::GetInt("CountLamps", 5), 5);
        Preferences::SetInt("CountLamps", 6);
        EXPECT_EQ(Preferences::GetInt("CountLamps", 5), 6) << "this run keeps its changes";
        // Destroying the store is its last chance to write. The change to 6 is still unsaved, so
        // the checks below prove that it is dropped rather than written over the thing in the
        // file's place.
        Platform::SetPreferences(nullptr);
        // One report for the whole run, although there were two reads, a change and a quit.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, engine::PreferencesProblem::Kind::CannotOpen);
        EXPECT_EQ(problems[0].reason, c.reason);
        EXPECT_TRUE(gmtest::HoldsThing(c.thing, File(), outside));
        EXPECT_EQ(gmtest::ReadText(outside), "{\"CountLamps\": 40}");
        EXPECT_TRUE(Damaged().empty());
        // The thing may be a folder, hence remove_all; for a symlink it removes the link and not
        // the target.
        fs::remove_all(File());
    }
    if (::geteuid() != 0) {  // root reads a file without permission
        problems.clear();
        gmtest::WriteText(File(), "{\"CountLamps\": 40}");
        fs::permissions(File(), fs::perms::none);
        Restart();
        EXPECT_EQ(Preferences::GetInt("CountLamps", 5), 5);
        Platform::SetPreferences(nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].reason, "Permission denied");
        // The right to read must come back before the test itself can compare the contents.
        fs::permissions(File(), fs::perms::owner_all);
        EXPECT_EQ(gmtest::ReadText(File()), "{\"CountLamps\": 40}");
    }
    JsonPreferences::OnProblem().Remove(this);
}

TEST_F(PreferencesFileTest, SecondDamageOnTheSameSecondDoesNotReplaceTheFirstCopy) {
    gmtest::WriteText(File(), "first");
    gmtest::LogCatcher log;
    Restart();
    // The key does not matter: the call only makes the store look at its file, so the damaged text
    // is set aside before the next one is written.
    Preferences::HasKey("x");
    gmtest::WriteText(File(), "second");
    Restart();
    Preferences::HasKey("x");
    // Both copies get the same time stamp from the fixed clock, so the second takes "-2" instead
    // of replacing the first.
    ASSERT_EQ(Damaged().size(), 2u);
    EXPECT_EQ(gmtest::ReadText(dir / "preferences.json.damaged-20231114T221320Z"), "first");
    EXPECT_EQ(gmtest::ReadText(dir / "preferences.json.damaged-20231114T221320Z-2"), "second");
}

TEST_F(PreferencesFileTest, FailedWriteKeepsTheOldFileAndTheNextChangeWritesAgain) {
    Restart();
    Preferences::SetInt("CountLamps", 3);
    const auto before = gmtest::ReadText(File());
    gmtest::LogCatcher log;
    // The faults cover writing, flushing and renaming. Whichever step fails, the file under the
    // real name must keep its old bytes, with CountLamps still 3.
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Fsync,
                       engine::AtomicWriteFault::Rename}) {
        engine::SetAtomicWriteFaultForTests(fault);
        Preferences::SetInt("CountLamps", 4);
        Preferences::SetString("Other", "x");
        EXPECT_EQ(gmtest::ReadText(File()), before);
        EXPECT_EQ(Preferences::GetInt("CountLamps"), 4) << "memory keeps the change";
        // Removing the key makes setting it in the next round a real change again, so every fault
        // meets an attempt to store something new.
        Preferences::DeleteKey("Other");
    }
    EXPECT_TRUE(log.Has("cannot save", LogSeverity::Error));
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    Preferences::GetInt("CountLamps");  // a read does not hammer a failing disk
    EXPECT_EQ(gmtest::ReadText(File()), before);
    Preferences::Save();  // going to the background: what failed before is written now
    EXPECT_NE(gmtest::ReadText(File()), before);
    // An ordinary change after the recovery must be stored too, beside the value that failed
    // earlier.
    Preferences::SetInt("Later", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("CountLamps"), 4);
    EXPECT_EQ(Preferences::GetInt("Later"), 1);
}

TEST_F(PreferencesFileTest, ChangesInQuickSuccessionAreWrittenTogether) {
    auto now = std::chrono::steady_clock::time_point{};
    engine::JsonPreferencesOptions options;
    options.minWriteInterval = std::chrono::milliseconds(250);
    // The store reads this local variable through a reference, so it has to be destroyed before
    // the test returns; dropping it at the end does that.
    options.steadyClock = [&] { return now; };
    auto store = std::make_unique<JsonPreferences>(dir, options);
    // The platform takes ownership, and this pointer stays valid only until the store is replaced.
    auto* prefs = store.get();
    Platform::SetPreferences(std::move(store));

    Preferences::SetFloat("SCROLL_CELLS_Y", 1.0f);  // first change: written at once
    EXPECT_NE(gmtest::ReadText(File()).find("1.0"), std::string::npos);
    // Nine frames of 16 ms make 144 ms, less than the 250 ms interval, so the values from 2 to 10
    // wait in memory and only 1.0 is on disk.
    for (int frame = 2; frame <= 10; ++frame) {  // a scroll, one value per 16 ms frame
        now += std::chrono::milliseconds(16);
        Preferences::SetFloat("SCROLL_CELLS_Y", static_cast<float>(frame));
    }
    EXPECT_EQ(gmtest::ReadText(File()).find("10.0"), std::string::npos) << "not yet written";
    // The next frame after the interval writes it, even when nothing changed any more.
    now += std::chrono::milliseconds(250);
    // The value is the same as before, yet the call must still write what is pending: 394 ms have
    // passed since the first write.
    Preferences::SetFloat("SCROLL_CELLS_Y", 10.0f);
    EXPECT_NE(gmtest::ReadText(File()).find("10.0"), std::string::npos);

    now += std::chrono::milliseconds(1);
    // Only 1 ms after the last write, so this change waits until Save forces it out.
    Preferences::SetInt("CountLamps", 2);
    EXPECT_EQ(gmtest::ReadText(File()).find("CountLamps"), std::string::npos);
    Preferences::Save();  // before going to the background
    EXPECT_NE(gmtest::ReadText(File()).find("CountLamps"), std::string::npos);

    now += std::chrono::milliseconds(1);
    prefs->Set("Pending", 1);
    Platform::SetPreferences(nullptr);  // the store is destroyed on quit: it writes
    EXPECT_NE(gmtest::ReadText(File()).find("Pending"), std::string::npos);
}

TEST(PreferencesReaderTest, RoundTripsEveryKindAndRefusesWhatDoesNotFit) {
    // The maps are compared with their kinds, so "whole" must come back as the float 3.0 and not
    // as the int 3.
    engine::PreferenceMap values{{"i", -5}, {"f", 1.5f}, {"whole", 3.0f}, {"s", "text"}, {"", ""}};
    auto parsed = engine::ParsePreferencesJson(engine::SerializePreferencesJson(values));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.values, values);
    EXPECT_TRUE(engine::ParsePreferencesJson("{}").ok());
    // 2147483647 is the largest int and must still fit; the spaces and the final newline are
    // allowed around the JSON.
    EXPECT_TRUE(engine::ParsePreferencesJson(" { \"a\" : 2147483647 } \n").ok());

    std::string many = "{";
    // The loop includes the limit itself, so it makes one key more than is allowed.
    for (std::size_t i = 0; i <= engine::kMaxPreferenceKeys; ++i)
        many += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    many += "}";
    auto tooMany = engine::ParsePreferencesJson(many);
    EXPECT_FALSE(tooMany.ok());
    EXPECT_NE(tooMany.error.find("more keys"), std::string::npos);
    // Deep nesting stops at the first level instead of building a tree.
    auto deep = engine::ParsePreferencesJson("{\"a\":" + std::string(100000, '[') + "}");
    EXPECT_FALSE(deep.ok());
}

class PreferencesFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPreferences>();
        // The platform owns the store; this pointer is for inspecting it and is valid until the
        // store is dropped in TearDown.
        memory = store.get();
        Platform::SetPreferences(std::move(store));
    }
    void TearDown() override { Platform::ResetForTests(); }
    engine::MemoryPreferences* memory = nullptr;
};

TEST_F(PreferencesFacadeTest, GoesThroughTheCurrentStoreAndRefusesUnstorableValues) {
    using Op = engine::MemoryPreferences::Op;
    gmtest::LogCatcher log;
    Preferences::SetInt("IsSound", 0);
    Preferences::SetFloat("Bad", std::nanf(""));
    Preferences::SetFloat("Bad", std::numeric_limits<float>::infinity());
    Preferences::SetString("Bad", "\xc3");
    Preferences::SetString("\xff", "x");
    Preferences::Save();
    // Of the six calls only the valid SetInt and the Save reach the store. NaN, infinity, the
    // malformed value and the malformed key are stopped before it, and each logs one error, which
    // makes the four counted below.
    ASSERT_EQ(memory->writes().size(), 2u);
    EXPECT_EQ(memory->writes()[0].op, Op::Set);
    EXPECT_EQ(memory->writes()[0].key, "IsSound");
    ASSERT_TRUE(memory->writes()[0].value.has_value());
    EXPECT_EQ(std::get<int>(*memory->writes()[0].value), 0);
    EXPECT_EQ(memory->writes()[1].op, Op::Save);
    EXPECT_EQ(log.Count(LogSeverity::Error), 4);
    EXPECT_EQ(Preferences::GetInt("IsSound", 1), 0);
    EXPECT_FALSE(Preferences::HasKey("Bad"));
}

TEST(Utf8Test, AcceptsWellFormedTextOnly) {
    for (const char* ok : {"", "abc", "Привет", "日本語", "\xf0\x9f\x98\x80"})
        EXPECT_TRUE(engine::IsValidUtf8(ok)) << ok;
    // Matching lead and continuation bytes is not enough: UTF-8 also bars overlong forms,
    // surrogates, values past U+10FFFF and sequences cut short at the end.
    for (const char* bad :
         {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xe2\x82"})
        EXPECT_FALSE(engine::IsValidUtf8(bad));
}

}  // namespace
