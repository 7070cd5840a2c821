// Greedy word wrap over styled runs, measured with SDL2_ttf.
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/FontLibrary.h"

namespace engine {

namespace {

// Text goes through three steps: runs are cut into these pieces, pieces fill lines until the box
// width is reached, and each line's pieces are merged again by run and given positions relative to
// the box. `run` is an index into the block's runs, so a piece finds its font and colour there
// instead of carrying them.
struct Piece {
    int run;
    std::string text;
    bool space;
    bool newline;
};

// A missing font or a failed measurement counts as zero width, so layout goes on with that text
// taking no room.
float Measure(TTF_Font* font, const std::string& s) {
    if (s.empty() || !font) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// A piece never spans two runs, so a word styled in two parts gives two pieces, and a line may
// break between them.
std::vector<Piece> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Piece> out;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string& t = runs[r].text;
        std::size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                out.push_back({r, "", false, true});
                ++i;
            } else if (c == ' ' || c == '\t') {
                std::size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                // Each tab becomes a single space: a tab between two spaces gives three spaces.
                out.push_back({r, std::string(j - i, ' '), true, false});
                i = j;
            } else if (c == '\r') {
                ++i;
            } else {
                // A word ends at a blank or just after a hyphen inside it ("Chauve-|souris"),
                // where a line may break as well.
                std::size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' &&
                       t[j] != '\r') {
                    ++j;
                    // A hyphen that starts the piece does not end it: "-5" stays whole, while
                    // "a-b" gives "a-" and "b".
                    if (t[j - 1] == '-' && j - 1 > i && j < t.size() && t[j] != ' ' &&
                        t[j] != '\t' && t[j] != '\n' && t[j] != '\r')
                        break;
                }
                out.push_back({r, t.substr(i, j - i), false, false});
                i = j;
            }
        }
    }
    return out;
}

}  // namespace

TextLayoutResult LayoutText(const TextBlock& block, FontLibrary& fonts) {
    TextLayoutResult result;
    TTF_Font* regular = fonts.Get(block.pixelSize, false, false, block.mono);
    if (!regular) return result;
    auto fontOf = [&](int run) {
        const auto& r = block.runs[run];
        return r.bold || r.italic ? fonts.Get(block.pixelSize, r.bold, r.italic, block.mono)
                                  : regular;
    };

    // Break into lines of pieces.
    std::vector<std::vector<Piece>> lines(1);
    float x = 0;
    bool wrapped = false;  // spaces at the start of a wrapped line are dropped
    for (auto& p : Tokenize(block.runs)) {
        if (p.newline) {
            lines.emplace_back();
            x = 0;
            wrapped = false;
            continue;
        }
        // Blanks at the start of the text or after an explicit newline are kept, as indentation.
        if (p.space && wrapped && lines.back().empty()) continue;
        float w = Measure(fontOf(p.run), p.text);
        // With a box 100 wide and x at 60, a word of 45 reaches 105, past 100.5, and moves down.
        // The x > 0 test keeps a word wider than the box from leaving an empty line before it.
        if (block.wrap && !p.space && x > 0 && x + w > block.boxWidth + 0.5f) {
            // Trailing spaces of the broken line do not count.
            while (!lines.back().empty() && lines.back().back().space) lines.back().pop_back();
            lines.emplace_back();
            x = 0;
            wrapped = true;
        }
        lines.back().push_back(std::move(p));
        x += w;
    }

    const float lineHeight =
        static_cast<float>(TTF_FontLineSkip(regular)) * std::max(block.lineSpacing, 0.0f);
    const float fontHeight = static_cast<float>(TTF_FontHeight(regular));
    result.lines = static_cast<int>(lines.size());
    // The last line adds only the font's height: three lines with a line height of 20 and a font
    // height of 18 give 58. Lines that truncation drops below still count here, and so in the
    // vertical alignment.
    result.height = lineHeight * static_cast<float>(lines.size() - 1) + fontHeight;
    float top = 0;
    if (block.vAlign == TextVAlign::Middle) top = (block.boxHeight - result.height) / 2;
    if (block.vAlign == TextVAlign::Bottom) top = block.boxHeight - result.height;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        float y = top + lineHeight * static_cast<float>(li);
        // The first line is kept however small the box is.
        if (block.truncate && li > 0 && y + fontHeight > block.boxHeight + 0.5f) break;
        while (!line.empty() && line.back().space) line.pop_back();
        // Merge neighbours of one run so each piece is measured (and kerned) as a whole.
        std::vector<PlacedText> placed;
        // No run has index -1, so the first piece always opens a new entry and back() is never
        // called on an empty list.
        int lastRun = -1;
        for (auto& p : line) {
            if (p.run == lastRun) {
                placed.back().text += p.text;
            } else {
                const auto& run = block.runs[p.run];
                placed.push_back({p.text, run.color, run.bold, run.italic});
                placed.back().run = p.run;
                lastRun = p.run;
            }
        }
        float lineWidth = 0;
        for (auto& pt : placed) {
            // Widths are taken anew because a merged text can differ from the sum of its pieces,
            // which only served to choose the breaks.
            pt.width = Measure(fonts.Get(block.pixelSize, pt.bold, pt.italic, block.mono), pt.text);
            pt.height = fontHeight;
            lineWidth += pt.width;
        }
        result.width = std::max(result.width, lineWidth);
        float left = 0;
        // A line wider than the box gets a negative left and sticks out equally on both sides: 120
        // in 100 starts at -10.
        if (block.hAlign == TextHAlign::Center) left = (block.boxWidth - lineWidth) / 2;
        if (block.hAlign == TextHAlign::Right) left = block.boxWidth - lineWidth;
        for (auto& pt : placed) {
            pt.x = left;
            pt.y = y;
            left += pt.width;
            if (!pt.text.empty()) result.pieces.push_back(std::move(pt));
        }
    }
    return result;
}

}  // namespace engine
