// Input scripts: every command, bad lines with their numbers and real limits, files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/headless/InputScript.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

// The commands are checked by position. The script's 15 lines give 13 commands, because the
// comment line and the blank line add none but still count as lines. It also mixes in a CRLF
// ending, trailing comments and a last line without a newline, and all of these must parse.
TEST(InputScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
    auto s = ParseInputScript(
        "# warm up\n"
        "wait 3\r\n"
        "\n"
        "down 10 20   # press\n"
        "move 10.5 21\n"
        "up 11 22\n"
        "tap 270 480\n"
        "drag 1 2 3 4 5\n"
        "key Escape\n"
        "key left shift\n"
        "screenshot out/first shot.png\n"
        "dump-ui ui.json\n"
        "quit\n"
        "exit-now\n"
        "exit-now 3");
    ASSERT_TRUE(s.ok()) << s.error;
    // Stops the test on a wrong count, since the checks below index up to c[12] and would read
    // past the end of a shorter list.
    ASSERT_EQ(s.commands.size(), 13u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].count, 3);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].op, ScriptOp::Down);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_FLOAT_EQ(c[2].x, 10.5f);
    EXPECT_EQ(c[3].op, ScriptOp::Up);
    EXPECT_EQ(c[4].op, ScriptOp::Tap);
    EXPECT_FLOAT_EQ(c[4].y, 480);
    EXPECT_EQ(c[5].op, ScriptOp::Drag);
    EXPECT_FLOAT_EQ(c[5].x2, 3);
    EXPECT_FLOAT_EQ(c[5].y2, 4);
    EXPECT_EQ(c[5].count, 5);
    EXPECT_EQ(c[6].text, "Escape");
    // The script wrote "left shift"; the parser stores the key's own spelling, not the script's.
    EXPECT_EQ(c[7].text, "Left Shift");
    EXPECT_EQ(c[8].op, ScriptOp::Screenshot);
    // The space belongs to the file name, so the argument is not split into words as the numbers
    // are.
    EXPECT_EQ(c[8].text, "out/first shot.png");
    EXPECT_EQ(c[9].op, ScriptOp::DumpUi);
    EXPECT_EQ(c[10].op, ScriptOp::Quit);
    EXPECT_EQ(c[10].line, 13);
    EXPECT_EQ(c[11].op, ScriptOp::ExitNow);
    // A bare exit-now means code 0; the next command gives 3 explicitly.
    EXPECT_EQ(c[11].count, 0);
    EXPECT_EQ(c[12].count, 3);

    // A byte-order mark before the first command is not part of it.
    auto bom = ParseInputScript("\xEF\xBB\xBFwait 2\ntap 1 2\n");
    ASSERT_TRUE(bom.ok()) << bom.error;
    EXPECT_EQ(bom.commands.at(0).op, ScriptOp::Wait);
    EXPECT_EQ(bom.commands.at(0).count, 2);
    // Only at the start of the file.
    EXPECT_FALSE(ParseInputScript("wait 2\n\xEF\xBB\xBFtap 1 2\n").ok());
}

TEST(InputScriptTest, ABadLineNamesItsNumberAndLeavesNoCommands) {
    struct Case {
        const char* text;
        // Only the start of the expected message, so an entry may stop before the end of a long
        // one.
        const char* error;
    };
    // The numeric entries sit just past the limits: 100000001 is one over the largest count.
    // 99999999999999999999 does not even fit in 64 bits and must give the same range message
    // instead of wrapping round to a valid count. In the screenshot entry the comment is cut off
    // first, which leaves no file name.
    const Case cases[] = {
        {"wait 1\njump 3 4", "line 2: unknown command 'jump'"},
        {"tap 10", "line 1: 'tap' wants X Y"},
        {"tap 10 20 30", "line 1: 'tap' wants X Y"},
        {"\n\ntap ten 20", "line 3: 'tap' wants numbers"},
        {"move 1 inf", "line 1: 'move' wants numbers"},
        {"wait -1", "line 1: 'wait' wants a whole number of frames from 0 to 100000000, not '-1'"},
        {"wait 100000001", "line 1: 'wait' wants a whole number of frames from 0 to 100000000"},
        {"wait 99999999999999999999", "line 1: 'wait' wants a whole number of frames from 0 to"},
        {"wait 1.5", "line 1: 'wait' wants a whole number"},
        {"wait", "line 1: 'wait' wants a number of frames"},
        {"drag 1 2 3 4 0", "line 1: 'drag' wants a whole number of steps from 1 to 100000000"},
        {"drag 1 2 3 4 100000001", "line 1: 'drag' wants a whole number of steps from 1 to"},
        {"exit-now 256", "line 1: 'exit-now' wants an exit code from 0 to 255, not '256'"},
        {"exit-now -1", "line 1: 'exit-now' wants an exit code from 0 to 255"},
        {"exit-now 1 2", "line 1: 'exit-now' wants at most an exit code"},
        {"drag 1 2 3 4", "line 1: 'drag' wants X1 Y1 X2 Y2 STEPS"},
        {"key Flibble", "line 1: unknown key name 'Flibble'"},
        {"key", "line 1: 'key' wants a key name"},
        {"screenshot  # no file", "line 1: 'screenshot' wants a file name"},
        {"quit now", "line 1: 'quit' wants nothing after it"},
        {"TAP 1 2", "line 1: unknown command 'TAP'"},
    };
    for (const auto& c : cases) {
        auto s = ParseInputScript(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_TRUE(s.commands.empty());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << s.error;
    }
}

TEST(InputScriptTest, PointsOutsideTheWindowAndMissingFilesAreErrors) {
    auto s = ParseInputScript("tap 10 10\ndrag 0 0 539 960 4\n");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(CheckScriptInWindow(s, 540, 961), "");
    EXPECT_EQ(CheckScriptInWindow(s, 540, 960).rfind("line 2:", 0), 0u);
    EXPECT_EQ(CheckScriptInWindow(ParseInputScript("down -1 5"), 540, 960).rfind("line 1:", 0), 0u);

    auto missing = LoadInputScript("/nonexistent/script.txt");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("/nonexistent/script.txt"), std::string::npos);

    const gmtest::TempFolder temp("script-folder");
    const auto& folder = temp.path();
    auto inFolder = LoadInputScript(folder.string());
    EXPECT_EQ(inFolder.error, "the script '" + folder.string() + "' is a folder, not a file");
    const auto bomFile = folder / "bom.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. Binary mode keeps the bytes exactly as written.
    std::ofstream(bomFile, std::ios::binary) << "\xEF\xBB\xBFkey Escape\n";
    auto withBom = LoadInputScript(bomFile.string());
    ASSERT_TRUE(withBom.ok()) << withBom.error;
    EXPECT_EQ(withBom.commands.at(0).text, "Escape");
}

}  // namespace

TEST(InputScriptTest, MouseButtonsModifiersWheelAndPinch) {
    auto s = ParseInputScript(
        "tap 1 2 right\ndrag 1 2 3 4 5 middle\nkey ctrl+shift+z\nkey Ctrl+Y\nwheel 5 6 -2 ctrl\n"
        "pinch 100 200 40 120 10\npinch 100 200 80 80 4 -20 30\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 7u);
    // The button words become numbers: right is 1 and middle is 2.
    EXPECT_EQ(s.commands[0].button, 1);
    EXPECT_TRUE(s.commands[0].mouse);
    EXPECT_EQ(s.commands[1].button, 2);
    EXPECT_EQ(s.commands[1].count, 5);
    // The modifiers leave the key name and become flags, so "ctrl+shift+z" is stored as "Z" with
    // ctrl and shift set.
    EXPECT_EQ(s.commands[2].text, "Z");
    EXPECT_TRUE(s.commands[2].ctrl && s.commands[2].shift);
    EXPECT_TRUE(s.commands[3].ctrl && !s.commands[3].shift);
    EXPECT_EQ(s.commands[4].op, ScriptOp::Wheel);
    EXPECT_TRUE(s.commands[4].ctrl);
    // The wheel amount travels in y2, while the first two numbers are the point.
    EXPECT_EQ(s.commands[4].y2, -2);
    float ax, ay, bx, by;
    // The fingers lie level, half the gap to each side of the centre. At step 0 the gap is 40, so
    // x is 100 - 20 = 80 and 100 + 20 = 120; at step 10 it is 120, giving 40 and 160.
    s.commands[5].PinchFingers(0, ax, ay, bx, by);
    EXPECT_EQ(ax, 80);
    EXPECT_EQ(bx, 120);
    EXPECT_EQ(ay, 200);
    s.commands[5].PinchFingers(10, ax, ay, bx, by);
    EXPECT_EQ(ax, 40);
    EXPECT_EQ(bx, 160);
    // The two optional numbers move the centre by the last step: (100 - 20, 200 + 30) is (80,
    // 230), and half of the gap of 80 puts the first finger at x = 40.
    s.commands[6].PinchFingers(4, ax, ay, bx, by);
    EXPECT_EQ(ax, 40);
    EXPECT_EQ(by, 230);
    // A pinch whose fingers would leave the window is refused like any point outside it.
    EXPECT_EQ(CheckScriptInWindow(ParseInputScript("pinch 10 10 40 40 2"), 540, 960)
                  .rfind("line 1:", 0),
              0u);

    // The optional words and numbers have rules too: one button at most, a wheel amount within
    // range, no negative gap, both parts of a pinch's movement or neither, and a known key after
    // the modifiers.
    for (const char* bad : {"tap 1 2 left right", "tap 1 2 up", "wheel 1 2", "wheel 1 2 500",
                            "pinch 1 2 3 4", "pinch 1 2 -3 4 5", "pinch 1 2 3 4 5 6",
                            "key ctrl+", "key Ctrl+Flibble"})
        EXPECT_FALSE(ParseInputScript(bad).ok()) << bad;
}
