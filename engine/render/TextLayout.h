// Places styled text runs in a box: word wrap, line breaks, horizontal and vertical alignment.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/RichText.h"

namespace engine {

class FontLibrary;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextBlock {
    std::vector<TextRun> runs;
    int pixelSize = 14;
    float boxWidth = 0;
    float boxHeight = 0;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = true;       // false: lines end only at '\n' and may overflow the box
    bool truncate = false;  // true: lines that do not fit in the box height are left out
    float lineSpacing = 1;
    bool mono = false;  // the monospaced family
};

// One piece of a line in a single style, placed from the box's top-left corner (y down).
struct PlacedText {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float x = 0, y = 0, width = 0, height = 0;
    int run = 0;  // the index of the run it comes from
};

struct TextLayoutResult {
    std::vector<PlacedText> pieces;
    int lines = 0;
    // Size of the text as laid out: widest line and the height of all lines.
    float width = 0;
    float height = 0;
};

// Lays out a block with the fonts of `fonts`; an empty result when the font is missing.
TextLayoutResult LayoutText(const TextBlock& block, FontLibrary& fonts);

}  // namespace engine
