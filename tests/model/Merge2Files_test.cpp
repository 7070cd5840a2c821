// Line-by-line merge of two texts, whatever their line ends, written to the log.
#include "model/Merge2Files.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/debug/Log.h"

using org::velmora::framework::debug::Log;

namespace {

// Feeds pairs of texts to the static Merge, then runs the component in a World for one tick and
// looks for the merged text in Log::Logs. The second test clears the log before and after its run
// and turns the stderr echo back on at its end, as both are shared state.
TEST(Merge2Files, JoinsLinesWhateverTheLineEnds) {
    struct Case {
        std::string first;
        std::string second;
        std::string expected;
    };
    // The first text sets the number of lines, and a line end at its close starts one more, empty
    // line: "a\nb\nc\n" has four, so its result ends in two line ends.
    const std::vector<Case> cases = {
        {"a\nb\nc", "1\n2\n3", "MERGE\n\na1\nb2\nc3\n"},
        {"a\r\nb\r\nc", "1\r\n2\r\n3", "MERGE\n\na1\nb2\nc3\n"},
        {"a\rb\nc", "1\r\n2\r3", "MERGE\n\na1\nb2\nc3\n"},
        {"a\nb\nc\n", "1\n2\n3\n", "MERGE\n\na1\nb2\nc3\n\n"},
        {"a\nb\nc", "1", "MERGE\n\na1\nb\nc\n"},  // missing lines of the second are empty
        {"a", "1\n2\n3", "MERGE\n\na1\n"},        // extra lines of the second are ignored
        {"", "", "MERGE\n\n\n"},
        {"a\n\nc", "1\n2\n3", "MERGE\n\na1\n2\nc3\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Merge2Files::Merge(c.first, c.second), c.expected) << c.first;
}

TEST(Merge2Files, WritesTheMergeToTheLogWhenItStarts) {
    engine::Debug::SetEchoToStderr(false);
    Log::Reset();
    Log::Logs.clear();
    {
        engine::World world;
        world.scenes().AddToBuild("scenes/MainMenu.scene", [](engine::Scene&) {});
        world.scenes().LoadScene("MainMenu");
        world.scenes().ApplySceneRequests();
        {
            // The batch spans the creation and both field writes, so the component has its texts
            // before Tick runs.
            engine::World::Batch batch;
            auto* merge = engine::GameObject::Create("Merge")->AddComponent<Merge2Files>();
            merge->_file1 = "a\nb";
            merge->_file2 = "1\n2";
        }
        world.Tick(1.0 / 60);
    }
    // Stops the test on a wrong count, since the next lines index Logs[0].
    ASSERT_EQ(Log::Logs.size(), 1u);
    EXPECT_EQ(Log::Logs[0].Type, Log::LogType::ERROR);
    EXPECT_NE(Log::Logs[0].Text.find("MERGE\n\na1\nb2\n"), std::string::npos) << Log::Logs[0].Text;
    Log::Logs.clear();
    engine::Debug::SetEchoToStderr(true);
}

}  // namespace
