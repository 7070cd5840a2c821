// Rich-text tag parsing into styled runs.
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Splits marked-up text into styled runs in one left-to-right scan. ParseRichText copies bytes
// into a pending buffer and hands each '<' to ReadTag, which names the tag and resolves its colour
// through NamedColor or ParseHtmlColor. An applied tag first flushes the buffer under the old
// style, then changes the colour stack or a bold or italic counter. A tag that cannot be applied
// leaves its '<' as ordinary text. Colour parsing reads hex digits here, where -1 marks a
// character that is not one.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Matching is exact, so "Red" is not found, and `out` is written only on a hit. Values are packed
// with red in the top byte and alpha in the lowest.
bool NamedColor(std::string_view name, Color& out) {
    static const std::array<std::pair<std::string_view, unsigned>, 13> kNames{{
        {"red", 0xff0000ff},
        {"green", 0x008000ff},
        {"blue", 0x0000ffff},
        {"white", 0xffffffff},
        {"black", 0x000000ff},
        {"yellow", 0xffff00ff},
        {"cyan", 0x00ffffff},
        {"magenta", 0xff00ffff},
        {"grey", 0x808080ff},
        {"gray", 0x808080ff},
        {"orange", 0xffa500ff},
        {"clear", 0x00000000},
        {"lime", 0x00ff00ff},
    }};
    for (auto& [n, rgba] : kNames)
        if (n == name) {
            out = Color::FromRgba(rgba);
            return true;
        }
    return false;
}

struct Style {
    Color color;
    bool bold;
    bool italic;
};

enum class Tag { None, ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose };

// Recognises the tag that starts at text[0] == '<'; sets its length and colour.
Tag ReadTag(std::string_view text, size_t& length, Color& color) {
    // The body runs to the first '>', even across another '<'. For "<<b>" the body is "<b", which
    // matches nothing, so the caller keeps one '<' as text and finds the real "<b>" on the next
    // step.
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return Tag::None;
    const std::string_view body = text.substr(1, close - 1);
    length = close + 1;
    if (body == "b") return Tag::BoldOpen;
    if (body == "/b") return Tag::BoldClose;
    if (body == "i") return Tag::ItalicOpen;
    if (body == "/i") return Tag::ItalicClose;
    if (body == "/color") return Tag::ColorClose;
    if (body.substr(0, 6) == "color=") {
        std::string_view value = body.substr(6);
        // Quotes are stripped only as a pair; the size check keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // A value starting with '#' must parse as hex; it is not tried as a name afterwards.
        if (!value.empty() && value.front() == '#') {
            if (ParseHtmlColor(value, color)) return Tag::ColorOpen;
        } else if (NamedColor(value, color)) {
            return Tag::ColorOpen;
        }
    }
    return Tag::None;
}

}  // namespace

bool ParseHtmlColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex.front() != '#') return false;
    hex.remove_prefix(1);
    // Checking the length first keeps the value within 32 bits, since eight hex digits fill them
    // exactly.
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    for (char c : hex) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        value = value * 16 + static_cast<unsigned>(d);
    }
    // Six digits carry no alpha, so an opaque one is appended: #ff8000 becomes 0xff8000ff.
    if (hex.size() == 6) value = (value << 8) | 0xffu;
    out = Color::FromRgba(value);
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold,
                                   bool baseItalic) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    // Counters suffice because bold and italic are on or off, while colours need a stack to
    // restore the outer one. Being separate, the three also accept overlapping tags such as
    // <b><i></b></i>.
    int bold = 0;
    int italic = 0;
    std::string pending;
    auto current = [&] {
        return Style{colors.empty() ? baseColor : colors.back(), baseBold || bold > 0,
                     baseItalic || italic > 0};
    };
    Style pendingStyle = current();
    auto flush = [&] {
        if (pending.empty()) return;
        // Merging undoes splits that changed nothing: "a<b></b>b" flushes "a" and later "b" in the
        // same style, giving one run "ab".
        if (!runs.empty() && runs.back().color == pendingStyle.color &&
            runs.back().bold == pendingStyle.bold && runs.back().italic == pendingStyle.italic) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, pendingStyle.color, pendingStyle.bold, pendingStyle.italic});
        }
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t length = 0;
            Color color;
            const Tag tag = ReadTag(text.substr(i), length, color);
            bool applied = true;
            switch (tag) {
                case Tag::ColorOpen:
                    flush();
                    colors.push_back(color);
                    break;
                case Tag::ColorClose:
                    if (colors.empty())
                        applied = false;
                    else {
                        flush();
                        colors.pop_back();
                    }
                    break;
                case Tag::BoldOpen:
                    flush();
                    ++bold;
                    break;
                case Tag::BoldClose:
                    if (bold == 0)
                        applied = false;
                    else {
                        flush();
                        --bold;
                    }
                    break;
                case Tag::ItalicOpen:
                    flush();
                    ++italic;
                    break;
                case Tag::ItalicClose:
                    if (italic == 0)
                        applied = false;
                    else {
                        flush();
                        --italic;
                    }
                    break;
                case Tag::None:
                    applied = false;
                    break;
            }
            if (applied) {
                // The style is refreshed after the flush above, so text before the tag keeps the
                // style it was collected under.
                pendingStyle = current();
                i += length;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

}  // namespace engine
