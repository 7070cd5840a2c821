// Checking text for well-formed UTF-8, the form every text of the game's files must have.
#pragma once

#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
