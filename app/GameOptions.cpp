// Game options: what they mean and how they read their values.
#include "app/GameOptions.h"

namespace app {

std::vector<engine::ExtraOption> GameOptionList(GameOptions& into) {
    return {
        {"--debug-console", "", "show the on-screen debug console",
         [&into](std::string_view) {
             into.debugConsole = true;
             return std::string();
         }},
        {"--level", "NAME", "open the play screen on the puzzle NAME",
         [&into](std::string_view v) {
             into.level = std::string(v);
             return std::string();
         }},
    };
}

}  // namespace app
