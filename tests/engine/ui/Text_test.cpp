// Text runs, preferred sizes from the backend's measurer, and the content size fitter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Ten pixels per byte, 20 per line, wrapping by whole widths.
class FakeMeasurer : public ITextMeasurer {
public:
    Vector2 Measure(const std::vector<TextRun>& runs, const Font&, int pixelSize, float wrapWidth,
                    float) override {
        // The returned size does not depend on the font size, so it is recorded for the test to
        // check separately.
        lastPixelSize = pixelSize;
        float width = 0;
        for (auto& r : runs) width += 10.0f * static_cast<float>(r.text.size());
        float lines = 1;
        // A wrap width of zero or less means no wrapping. Text that fits exactly stays on one
        // line; 110 px in a width of 50 gives ceil(2.2) = 3 lines, so 50 × 60.
        if (wrapWidth > 0 && width > wrapWidth) {
            lines = std::ceil(width / wrapWidth);
            width = wrapWidth;
        }
        return {width, 20 * lines};
    }
    int lastPixelSize = 0;
};

class TextTest : public engine::testing::UiFixture {
protected:
    // The measurer is set on the class, not on one text, and points into this fixture. Clearing it
    // keeps later tests from calling a destroyed object.
    void TearDown() override { Text::SetMeasurer(nullptr); }
    FakeMeasurer measurer;
};

TEST_F(TextTest, FitterSizesTheRectFromTheMeasurer) {
    Text::SetMeasurer(&measurer);
    GameObject* o = GameObject::Create("Label", canvasObject);
    auto* text = o->AddComponent<Text>();
    text->SetText("<b>hello</b> world");  // tags are not measured
    text->SetFontSize(30);
    auto* fitter = o->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    // The fitter does its work during the frame; the later phases call Fit directly instead.
    // "hello world" is 11 bytes, hence 110 × 20.
    Step();
    EXPECT_EQ(measurer.lastPixelSize, 30);
    EXPECT_NEAR(o->rectTransform().rect().width, 110, 1e-4f);
    EXPECT_NEAR(o->rectTransform().rect().height, 20, 1e-4f);

    // A fixed width with wrapping: only the height follows.
    fitter->horizontalFit = FitMode::Unconstrained;
    // The height of 0 is a placeholder that Fit replaces with three lines, 60.
    o->rectTransform().SetSizeDelta({50, 0});
    fitter->Fit();
    EXPECT_NEAR(o->rectTransform().rect().height, 60, 1e-4f);
    // With overflow the width of 50 no longer wraps the text, so it is back to one line.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    fitter->Fit();
    EXPECT_NEAR(o->rectTransform().rect().height, 20, 1e-4f);
}

TEST_F(TextTest, RunsFollowStyleAndRichTextSwitch) {
    auto* text = GameObject::Create("Label", canvasObject)->AddComponent<Text>();
    text->SetText("a<b>b</b>");
    text->SetColor({1, 0, 0, 1});
    EXPECT_EQ(text->Runs().size(), 2u);
    // With the switch off, the tags are ordinary characters and the whole string becomes one run.
    text->SetSupportRichText(false);
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].text, "a<b>b</b>");
    // Bold now comes from the text's own style, as no tag is parsed any more.
    text->SetFontStyle(FontStyle::Bold);
    EXPECT_TRUE(text->Runs()[0].bold);
    EXPECT_EQ(text->Runs()[0].color, (Color{1, 0, 0, 1}));
    // Without a measurer the estimate still grows with the text.
    const float shortWidth = text->preferredWidth();
    text->SetText("a much longer line");
    EXPECT_GT(text->preferredWidth(), shortWidth);
}

}  // namespace
