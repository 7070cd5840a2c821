// Tests of the logging facade: line formats, the engine mirror, the badges and the ideas.
#include "framework/debug/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/debug/DebugRightButton.h"
#include "tests/support/GameFixture.h"

using org::velmora::framework::debug::Log;
using LogType = Log::LogType;

namespace {

// One message as the engine passed it to its listeners, without the second string of the callback,
// which these tests do not check.
struct EngineEntry {
    std::string message;
    engine::LogSeverity severity;
};

// Records everything that reaches the engine log beside what Log stores, so that a test can
// compare the marked-up entry with its plain mirror.
class LogTest : public gmtest::GameFixture {
protected:
    LogTest() : GameFixture("log") {}
    void SetUp() override {
        GameFixture::SetUp();
        // The listener captures this and is registered under the same pointer, which TearDown
        // needs to remove it. Left in place, it would write into the vector of a destroyed
        // fixture.
        engine::Debug::OnLogMessage().Add(
            this, [this](const std::string& m, const std::string&, engine::LogSeverity s) {
                engine.push_back({m, s});
            });
    }
    void TearDown() override { engine::Debug::OnLogMessage().Remove(this); }
    // The name equals that of the engine namespace. engine::Debug still works inside the tests
    // because a name before :: is looked up among namespaces and types, not variables.
    std::vector<EngineEntry> engine;
};

TEST_F(LogTest, LineAndPlainFormOfEveryType) {
    struct Case {
        // One pointer type fits all five functions because they share a signature. IDEA takes no
        // title and has its own test.
        void (*log)(std::string_view, org::velmora::framework::debug::LogMessage);
        LogType type;
        const char* line;
        engine::LogSeverity severity;
    };
    // The lines are written out in full instead of being built with FormatLine, so a change of
    // colour, label or spacing shows up here. Note that NOT_IMPLEMENTED is labelled NO_IMP, and
    // that ERROR alone reaches the engine as an error.
    const Case cases[] = {
        {&Log::D, LogType::DEBUG, "<color=#ffffffff><b>[DEBUG]:</b> Grid.Bind row 3</color>",
         engine::LogSeverity::Message},
        {&Log::E, LogType::ERROR, "<color=#ff0000ff><b>[ERROR]:</b> Grid.Bind row 3</color>",
         engine::LogSeverity::Error},
        {&Log::S, LogType::SUCCESS, "<color=#00ff00ff><b>[SUCCESS]:</b> Grid.Bind row 3</color>",
         engine::LogSeverity::Message},
        {&Log::ENI, LogType::NOT_IMPLEMENTED,
         "<color=#ffff00ff><b>[NO_IMP]:</b> Grid.Bind row 3</color>", engine::LogSeverity::Message},
        {&Log::T, LogType::TEMP, "<color=#0000ffff><b>[TEMP]:</b> Grid.Bind row 3</color>",
         engine::LogSeverity::Message},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Log::Logs.clear();
        // Both records are emptied so that each case finds its own entry at index 0.
        engine.clear();
        c.log("Grid.Bind", "row 3");
        ASSERT_EQ(Log::Logs.size(), 1u);
        EXPECT_EQ(Log::Logs[0].Type, c.type);
        EXPECT_EQ(Log::Logs[0].Text, c.line);
        ASSERT_EQ(engine.size(), 1u);
        EXPECT_EQ(engine[0].message, "Grid.Bind: row 3");
        EXPECT_EQ(engine[0].severity, c.severity);
    }
}

TEST_F(LogTest, IdeaHasEmptyTitleAndTwoBlanks) {
    Log::IDEA("parallax");
    ASSERT_EQ(Log::Logs.size(), 1u);
    EXPECT_EQ(Log::Logs[0].Type, LogType::IDEA);
    // The blanks on both sides of the title remain when the title is empty, which gives two in a
    // row. The plain form keeps its colon for the same reason.
    EXPECT_EQ(Log::Logs[0].Text, "<color=#00ffffff><b>[IDEA]:</b>  parallax</color>");
    EXPECT_EQ(engine.at(0).message, ": parallax");
}

TEST_F(LogTest, UnknownTypeIsWhiteUnknown) {
    // The cast makes a value outside the named types. It gets a fallback label and colour, but the
    // number is stored unchanged.
    Log::LogText(static_cast<LogType>(9), "A", "b");
    EXPECT_EQ(Log::Logs.at(0).Text, "<color=#ffffffff><b>[UNKNOWN]:</b> A b</color>");
    EXPECT_EQ(static_cast<int>(Log::Logs.at(0).Type), 9);
}

TEST_F(LogTest, AbsentMessageIsEmptyText) {
    const char* none = nullptr;
    const int* noValue = nullptr;
    // Five ways to have no message: no argument, a null text pointer, nullptr, an empty optional
    // and a null pointer to a value. None may be dereferenced, and the separator after the title
    // stays, as in "A: ".
    Log::D("A");
    Log::E("A", none);
    Log::S("A", nullptr);
    Log::T("A", std::optional<int>());
    Log::ENI("A", noValue);
    ASSERT_EQ(Log::Logs.size(), 5u);
    EXPECT_EQ(Log::Logs[0].Text, "<color=#ffffffff><b>[DEBUG]:</b> A </color>");
    EXPECT_EQ(Log::Logs[1].Text, "<color=#ff0000ff><b>[ERROR]:</b> A </color>");
    for (const auto& e : engine) EXPECT_EQ(e.message, "A: ");
}

TEST_F(LogTest, ValuesTakeTheirTextForm) {
    const int five = 5;
    Log::D("n", 42);
    Log::D("b", true);
    Log::D("f", 0.5f);
    Log::D("s", std::string("text"));
    // A pointer is logged as the value it points to, not as an address.
    Log::D("p", &five);
    Log::IDEA(false);
    std::vector<std::string> plain;
    for (const auto& e : engine) plain.push_back(e.message);
    // Compared through the engine's plain form, which shows the text without markup. Booleans are
    // written with a capital letter.
    EXPECT_EQ(plain, (std::vector<std::string>{"n: 42", "b: True", "f: 0.5", "s: text", "p: 5",
                                               ": False"}));
}

TEST_F(LogTest, EntriesKeepCallOrderAndUtf8) {
    Log::D("1", "a");
    Log::E("2", "ё");
    Log::S("3", "c");
    ASSERT_EQ(Log::Logs.size(), 3u);
    EXPECT_EQ(Log::Logs[0].Type, LogType::DEBUG);
    // The letter takes two bytes in UTF-8 and must pass through whole.
    EXPECT_EQ(Log::Logs[1].Text, "<color=#ff0000ff><b>[ERROR]:</b> 2 ё</color>");
    EXPECT_EQ(Log::Logs[2].Type, LogType::SUCCESS);
}

TEST_F(LogTest, IdeasAreLoggedInOrder) {
    Log::Ideas();
    // The number is fixed here and in the tests that expect 19 entries after Init, so a new idea
    // means changing them together.
    ASSERT_EQ(Log::Logs.size(), 19u);
    for (const auto& entry : Log::Logs) EXPECT_EQ(entry.Type, LogType::IDEA);
    EXPECT_EQ(Log::Logs.front().Text, "<color=#00ffffff><b>[IDEA]:</b>  оценить игру</color>");
    EXPECT_EQ(Log::Logs[14].Text, "<color=#00ffffff><b>[IDEA]:</b>  badge индикатор</color>");
    EXPECT_EQ(Log::Logs.back().Text,
              "<color=#00ffffff><b>[IDEA]:</b>  преобразователи времени, дат и т.д. в "
              "строки</color>");
}

TEST_F(LogTest, WithoutConsoleInitStillRecordsAndHooksExceptions) {
    // With no console in the scene, Init still logs the ideas and starts listening for exceptions,
    // and leaves the two pointers null.
    Log::Init();
    EXPECT_EQ(Log::Logs.size(), 19u);
    EXPECT_EQ(Log::_debugScrollView, nullptr);
    EXPECT_EQ(Log::_debugRightButton, nullptr);
    // The exception's message takes the place of the title and its origin that of the message, as
    // the expected line shows.
    engine::Debug::LogException("bad cast", "Board.Update");
    ASSERT_EQ(Log::Logs.size(), 20u);
    EXPECT_EQ(Log::Logs.back().Text,
              "<color=#ff0000ff><b>[ERROR]:</b> bad cast Board.Update</color>");
    // Plain errors and warnings of the engine do not come back as entries.
    engine::Debug::LogError("engine error");
    // Log::E itself reports to the engine as an error, so if plain errors came back as entries,
    // one call would be recorded twice or more.
    engine::Debug::LogWarning("engine warning");
    EXPECT_EQ(Log::Logs.size(), 20u);
}

// A component whose frame throws, to let the engine catch and report it.
class Thrower : public engine::Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LogTest, EngineCaughtExceptionRaisesExceptionBadgeOnly) {
    using org::velmora::framework::test::DebugRightButton;
    engine::World world;
    world.scenes().AddToBuild("scenes/Main.scene", [](engine::Scene&) {});
    world.scenes().LoadScene("Main");
    // Applies the requested load by hand, so that the scene is in place before objects are created
    // in it.
    world.scenes().ApplySceneRequests();
    auto* button = engine::GameObject::Create("Right")->AddComponent<DebugRightButton>();
    world.Tick(1.0 / 60);
    Log::Init();
    // Init finds the button already in the scene by itself; nothing hands it over.
    ASSERT_EQ(Log::_debugRightButton, button);

    Log::E("Grid", "one");
    EXPECT_EQ(button->countLogErrors(), 1);
    EXPECT_EQ(button->countExceptionErrors(), 0);

    engine::GameObject::Create("Faulty")->AddComponent<Thrower>();
    // The tick must return normally, with the engine catching what Update throws and reporting it
    // as an exception.
    world.Tick(1.0 / 60);
    // The exception is stored with type ERROR, so the count staying at 1 shows that the two badges
    // are kept apart even though the entries look alike.
    EXPECT_EQ(button->countLogErrors(), 1);
    EXPECT_EQ(button->countExceptionErrors(), 1);
    EXPECT_EQ(Log::Logs.back().Type, LogType::ERROR);
    EXPECT_NE(Log::Logs.back().Text.find("boom"), std::string::npos);
    // The flag must not stay set once the exception has been recorded.
    EXPECT_FALSE(Log::_ignoreRightButton);
}

}  // namespace
