// The web page's view of the game and its hands on it: what the browser's Back would close, the
// language and the theme the page's own screens follow, and (exported to the page) Back itself,
// the page's safe-area insets and a save of everything before another tab takes over.
#pragma once

#include <string>

namespace app::page {

// What the page mirrors, as one JSON object: {"back": N, "language": "en", "dark": false,
// "background": "#F4F1EA", "solved": false}. `back` counts the steps Back takes before it leaves
// the game: one for each sheet or dialog over the screen, one more on the play screen; `solved`
// says that the puzzle on screen has just been solved.
std::string StateJson();

#ifdef __EMSCRIPTEN__
// Once per frame: tells the page (Module.gridmarkState) when StateJson() changed.
void BeforeFrame();
#endif

}  // namespace app::page
