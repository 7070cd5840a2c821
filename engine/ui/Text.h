// An interface text: UTF-8 string, size, colour, nine-way alignment, rich text, wrapping.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Wrap: lines break at the rect's width. Overflow: lines end only at '\n'.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines below the rect are not drawn. Overflow: they are drawn outside it.
enum class VerticalWrapMode { Truncate, Overflow };

// Measures laid-out text for preferred sizes; the backend that draws text provides it.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Size in pixels of `runs` at `pixelSize`, wrapped at `wrapWidth` pixels (<= 0: no wrap).
    virtual Vector2 Measure(const std::vector<TextRun>& runs, const Font& font, int pixelSize,
                            float wrapWidth, float lineSpacing) = 0;
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // Size in canvas units (pixels = fontSize × the canvas scale).
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    const Font& font() const { return font_; }
    void SetFont(Font font);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    // The text split into styled runs with this text's colour and style as the base.
    std::vector<TextRun> Runs() const;

    // Size the text wants in canvas units, from the measurer the backend installed; without
    // one, a rough estimate (0.6 em per character, one line per '\n').
    float preferredWidth() const;
    float preferredHeight() const;

    static void SetMeasurer(ITextMeasurer* measurer);
    static ITextMeasurer* measurer();

private:
    Vector2 Preferred(float wrapWidthUnits) const;

    std::string text_;
    int fontSize_ = 14;
    Font font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
};

}  // namespace engine
