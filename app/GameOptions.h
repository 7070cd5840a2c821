// The game's own command-line options, added to the engine's launch options.
#pragma once

#include <string>
#include <vector>

#include "engine/host/LaunchOptions.h"

namespace app {

struct GameOptions {
    bool debugConsole = false;  // --debug-console: build the on-screen debug console at start
    std::string level;          // --level NAME: open the play screen on this puzzle
};

// The options' parser entries; each writes into `into`, which must outlive the parse.
std::vector<engine::ExtraOption> GameOptionList(GameOptions& into);

}  // namespace app
