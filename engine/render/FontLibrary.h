// The interface fonts (DejaVu Sans and DejaVu Sans Mono from the system) opened through SDL2_ttf
// at each pixel size.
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

    // The regular face was found; a missing bold or oblique face is made from it by SDL2_ttf.
    bool ok() const { return !faces_[0].empty(); }
    const std::filesystem::path& regularPath() const { return faces_[0]; }

    // The face at `pixelSize` (em size in pixels, 1..1024); null when the font cannot be opened.
    // `mono` asks for the monospaced family; without its files the proportional one serves.
    TTF_Font* Get(int pixelSize, bool bold, bool italic = false, bool mono = false);

    // Whether a font family name asks for the monospaced face ("DejaVu Sans Mono").
    static bool IsMonospace(const std::string& family);

private:
    // Regular, bold, oblique, bold oblique; then the same four of the monospaced family.
    std::filesystem::path faces_[8];
    std::map<std::pair<int, int>, TTF_Font*> open_;
};

}  // namespace engine
