// The interface font (DejaVu Sans from the system) opened through SDL2_ttf at each pixel size.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class FontLibrary {
public:
    // Finds the regular and bold faces; call after TTF_Init. Check ok() before drawing text.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Where DejaVuSans.ttf is looked for: $GRIDMARK_FONT_DIR, then the Debian font folders.
    static std::filesystem::path FindFontFile(const std::string& fileName);

    // Both faces were found (a missing bold face falls back to the regular one, emboldened).
    bool ok() const { return !regular_.empty(); }
    const std::filesystem::path& regularPath() const { return regular_; }

    // The face at `pixelSize` (em size in pixels, 1..1024); null when the font cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);

private:
    std::filesystem::path regular_;
    std::filesystem::path bold_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace engine
