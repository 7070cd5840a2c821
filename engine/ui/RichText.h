// Rich-text markup of interface texts: <color=#rrggbb[aa]> and <b> split a text into styled runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// A piece of text in one style.
struct TextRun {
    std::string text;  // UTF-8
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs. Understood tags: <color=#rrggbbaa>, <color=#rrggbb>, <color=name>
// (red, green, blue, white, black, yellow, cyan, magenta, grey, gray, orange, clear),
// </color>, <b>, </b>, <i>, </i>. Tags nest; an unknown or malformed tag, and a closing tag
// with nothing open, stay as literal text; tags left open run to the end. Adjacent pieces of
// the same style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold = false,
                                   bool baseItalic = false);

// Parses "#rgb"-style hex colours "#rrggbb" and "#rrggbbaa"; false when malformed.
bool ParseHtmlColor(std::string_view hex, Color& out);

}  // namespace engine
