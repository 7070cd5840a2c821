// The font library: the monospaced family is opened when asked for, and faces are cached.
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// SDL_ttf has to be running for as long as any face is open. The library is a local of the test
// body, so it is destroyed before TearDown shuts SDL_ttf down.
class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(FontLibraryTest, MonospacedFamilyIsOpenedWhenAskedFor) {
    EXPECT_TRUE(engine::FontLibrary::IsMonospace("DejaVu Sans Mono"));
    EXPECT_FALSE(engine::FontLibrary::IsMonospace("DejaVu Sans"));

    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.ok());
    TTF_Font* sans = fonts.Get(20, false);
    TTF_Font* mono = fonts.Get(20, false, false, true);
    TTF_Font* monoBold = fonts.Get(20, true, false, true);
    ASSERT_NE(sans, nullptr);
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(monoBold, nullptr);
    EXPECT_EQ(std::string(TTF_FontFaceFamilyName(sans)), "DejaVu Sans");
    EXPECT_EQ(std::string(TTF_FontFaceFamilyName(mono)), "DejaVu Sans Mono");
    // The style name comes from the font face itself, so a regular face with emboldening applied
    // would not pass.
    EXPECT_EQ(std::string(TTF_FontFaceStyleName(monoBold)), "Bold");
    EXPECT_TRUE(TTF_FontFaceIsFixedWidth(mono));
    // Asking again with the same four arguments must return the same pointer, not merely an equal
    // font.
    EXPECT_EQ(fonts.Get(20, false, false, true), mono) << "faces are cached";
}

}  // namespace
