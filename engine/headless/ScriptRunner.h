// Plays an input script against a running game, one step before each frame.
#pragma once

#include <cstddef>

#include "engine/headless/InputScript.h"
#include "engine/host/GameHost.h"

namespace engine {

// Pointer and key commands take frames so their effect shows before the next command:
//   down, move, up     the event, then one frame;
//   tap X Y            down, one frame, up, one frame;
//   drag ... STEPS     down, one frame, STEPS moves each followed by a frame, up, one frame;
//   key NAME           key down, one frame, key up, one frame;
//   wait N             N frames;
//   screenshot, dump-ui write the current state at once; quit ends the run at once;
//   exit-now CODE      ends the process on the spot with CODE, saving nothing, as a crash or
//                      a killed phone app would.
// When the last command has run the game quits with exit code 0.
class ScriptRunner {
public:
    explicit ScriptRunner(InputScript script) : script_(std::move(script)) {}

    // Runs commands until one needs a frame (then returns) or the script ends (then quits).
    void BeforeFrame(GameHost& host);
    bool finished() const { return index_ >= script_.commands.size(); }

private:
    InputScript script_;
    std::size_t index_ = 0;
    long long phase_ = 0;  // progress inside the current command
};

}  // namespace engine
