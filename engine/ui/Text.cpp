// Text settings, rich-text runs and preferred sizes.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Holds a text's settings, turns them into styled runs and works out its preferred size. Setters
// report a visual change only when the value differs, so repeated assignments cost no redraw
// request. Preferred sizes pass through Runs to this measurer, shared by all texts, or to an
// estimate when it is null. The pointer is not owned: a measurer must stay alive until it is
// replaced.
ITextMeasurer* g_measurer = nullptr;

// Number of code points, so that Cyrillic counts one per letter.
int CodePoints(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    World::MarkVisualChange();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so a negative size on a text already at 0 changes nothing.
    size = std::max(0, size);
    if (fontSize_ == size) return;
    fontSize_ = size;
    World::MarkVisualChange();
}

void Text::SetFont(Font font) {
    if (font_ == font) return;
    font_ = std::move(font);
    World::MarkVisualChange();
}

void Text::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) return;
    fontStyle_ = style;
    World::MarkVisualChange();
}

void Text::SetAlignment(TextAnchor a) {
    if (alignment_ == a) return;
    alignment_ = a;
    World::MarkVisualChange();
}

void Text::SetSupportRichText(bool on) {
    if (richText_ == on) return;
    richText_ = on;
    World::MarkVisualChange();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (hOverflow_ == m) return;
    hOverflow_ = m;
    World::MarkVisualChange();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (vOverflow_ == m) return;
    vOverflow_ = m;
    World::MarkVisualChange();
}

void Text::SetLineSpacing(float s) {
    if (lineSpacing_ == s) return;
    lineSpacing_ = s;
    World::MarkVisualChange();
}

std::vector<TextRun> Text::Runs() const {
    const bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    const bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    if (richText_) return ParseRichText(text_, color(), bold, italic);
    // Matches the rich path, which also yields no runs for an empty text.
    if (text_.empty()) return {};
    return {TextRun{text_, color(), bold, italic}};
}

Vector2 Text::Preferred(float wrapWidthUnits) const {
    const auto runs = Runs();
    if (g_measurer) {
        // Measured at canvas-unit size: one unit per pixel.
        return g_measurer->Measure(runs, font_, std::max(1, fontSize_), wrapWidthUnits,
                                   lineSpacing_);
    }
    std::string plain;
    for (auto& r : runs) plain += r.text;
    int lines = 1;
    int longest = 0;
    size_t start = 0;
    while (true) {
        // A trailing '\n' opens one more, empty line: "a\n" counts as two.
        const size_t nl = plain.find('\n', start);
        const std::string_view line = std::string_view(plain).substr(
            start, nl == std::string::npos ? std::string::npos : nl - start);
        longest = std::max(longest, CodePoints(line));
        if (nl == std::string::npos) break;
        ++lines;
        start = nl + 1;
    }
    float width = longest * fontSize_ * 0.6f;
    if (wrapWidthUnits > 0 && width > wrapWidthUnits) {
        // Only the longest line is assumed to wrap. Twenty characters at size 14 are 168 wide; at
        // a wrap width of 100 they need two lines, giving a width of 100 and a height of 2 * 14 *
        // 1.15 = 32.2 at line spacing 1.
        lines += static_cast<int>(std::ceil(width / wrapWidthUnits)) - 1;
        width = wrapWidthUnits;
    }
    return {width, lines * fontSize_ * 1.15f * lineSpacing_};
}

float Text::preferredWidth() const {
    return Preferred(0).x;
}

float Text::preferredHeight() const {
    // Wrapped height depends on the rect's current width, so the width must be settled before this
    // is read.
    const float wrap = hOverflow_ == HorizontalWrapMode::Wrap ? rectTransform().rect().width : 0;
    return Preferred(wrap).y;
}

void Text::SetMeasurer(ITextMeasurer* measurer) {
    g_measurer = measurer;
}
ITextMeasurer* Text::measurer() {
    return g_measurer;
}

}  // namespace engine
