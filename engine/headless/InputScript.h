// Input scripts: one command a line ("tap 270 480", "wait 10", "dump-ui ui.json"), '#' comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptOp { Wait, Down, Move, Up, Tap, Drag, Key, Screenshot, DumpUi, Quit, ExitNow };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                        // 1-based line in the script, for messages
    float x = 0, y = 0, x2 = 0, y2 = 0;  // window pixels from the top-left corner
    long long count = 0;                 // frames of wait, steps of drag, exit-now's exit code
    std::string text;                    // key name or output file
};

struct InputScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line 3: ..." when the script is bad; commands are then empty
    bool ok() const { return error.empty(); }
};

// Parses a whole script. Commands:
//   wait N | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 STEPS | key NAME |
//   screenshot FILE | dump-ui FILE | quit | exit-now [CODE]
// Key names are SDL key names in any case ("Escape", "return", "A"), kept as SDL spells
// them. File names run to the end of the line. A UTF-8 byte-order mark at the start is skipped.
InputScript ParseInputScript(std::string_view text);

// Reads and parses a file; a file that cannot be read (missing, a folder) is an error too.
InputScript LoadInputScript(const std::string& path);

// Checks that every coordinate lies inside a window of this size; returns "line N: ..." or "".
std::string CheckScriptInWindow(const InputScript& script, int width, int height);

}  // namespace engine
