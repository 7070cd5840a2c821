// Input scripts: one command a line ("tap 270 480", "wait 10", "dump-ui ui.json"), '#' comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptOp {
    Wait,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Key,
    Wheel,
    Pinch,
    Screenshot,
    DumpUi,
    Quit,
    ExitNow
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                        // 1-based line in the script, for messages
    float x = 0, y = 0, x2 = 0, y2 = 0;  // window pixels from the top-left corner
    long long count = 0;                 // frames of wait, steps of drag, exit-now's exit code
    std::string text;                    // key name or output file
    int button = 0;                      // down/up/tap/drag: 0 left, 1 right, 2 middle
    bool mouse = false;                  // a button was named: a mouse's, not a finger
    bool ctrl = false, shift = false;    // key and wheel modifiers
    float dx = 0, dy = 0;                // pinch: how far the fingers' centre moves
    // Both fingers of a pinch at step `k` of `count` (the first at the left).
    void PinchFingers(long long k, float& ax, float& ay, float& bx, float& by) const;
};

struct InputScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line 3: ..." when the script is bad; commands are then empty
    bool ok() const { return error.empty(); }
};

// Parses a whole script. Commands:
//   wait N | down X Y [BUTTON] | move X Y [BUTTON] | up X Y [BUTTON] | tap X Y [BUTTON] |
//   drag X1 Y1 X2 Y2 STEPS [BUTTON] | key [Ctrl+][Shift+]NAME | wheel X Y NOTCHES [ctrl] |
//   pinch X Y FROM TO STEPS [DX DY] | screenshot FILE | dump-ui FILE | quit | exit-now [CODE]
// Without BUTTON a pointer command touches with a finger; BUTTON (left, right or middle) presses
// that button of a mouse instead. A pinch puts
// two fingers FROM pixels apart level with (X, Y), moves them in STEPS frames until they are TO
// apart and their centre has moved by (DX, DY), then lifts both. Key names are SDL key names
// in any case ("Escape", "return", "A"), kept as SDL spells them. File names run to the end of the line. A UTF-8 byte-order mark at the start is skipped.
InputScript ParseInputScript(std::string_view text);

// Reads and parses a file; a file that cannot be read (missing, a folder) is an error too.
InputScript LoadInputScript(const std::string& path);

// Checks that every coordinate lies inside a window of this size; returns "line N: ..." or "".
std::string CheckScriptInWindow(const InputScript& script, int width, int height);

}  // namespace engine
