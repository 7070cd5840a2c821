// The level screen's way to the play screen: every switch goes through here, so that the one
// call that changes scenes is in one place.
#pragma once

#include <string_view>

namespace SelectionScenes {

// Asks for the scene `name` in place of the current ones.
void LoadScene(std::string_view name);

}  // namespace SelectionScenes
