// A desktop dialog for a failure that ends the game before or instead of its window: a game
// started from a desktop's menu has no terminal to read stderr in.
#pragma once

#include <string>

namespace engine {

// Shows `text` in a modal error dialog titled `title` and returns when the player closes it.
// Works before SDL is initialised; false (and nothing shown) when there is no display.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
