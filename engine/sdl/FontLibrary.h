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

    // The regular face was found; a missing bold or oblique face is made from it by SDL2_ttf.
    bool ok() const { return !faces_[0].empty(); }
    const std::filesystem::path& regularPath() const { return faces_[0]; }

    // The face at `pixelSize` (em size in pixels, 1..1024); null when the font cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold, bool italic = false);

private:
    std::filesystem::path faces_[4];  // regular, bold, oblique, bold oblique
    std::map<std::pair<int, int>, TTF_Font*> open_;
};

}  // namespace engine
