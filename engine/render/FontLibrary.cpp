// Font lookup and the cache of opened faces.
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Debug.h"

namespace engine {

// Finds the font files once, in the constructor, and opens them lazily: Get turns size and style
// into a key, opens the face on first use and hands out the same handle afterwards. The handles
// stay owned by the cache until the destructor closes them, so callers must not close them and the
// library has to go before TTF_Quit. Only the regular proportional face is required; the other
// seven fall back towards it.
std::filesystem::path FontLibrary::FindFontFile(const std::string& fileName) {
    std::vector<std::filesystem::path> dirs;
    // An empty variable counts as unset; an empty directory would make the lookup relative to the
    // working directory.
    if (const char* env = std::getenv("GRIDMARK_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        auto p = d / fileName;
        // With the error_code overload a missing or unreadable folder gives false instead of
        // throwing, and the search moves on.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

FontLibrary::FontLibrary() {
    const char* files[8] = {"DejaVuSans.ttf",
                            "DejaVuSans-Bold.ttf",
                            "DejaVuSans-Oblique.ttf",
                            "DejaVuSans-BoldOblique.ttf",
                            "DejaVuSansMono.ttf",
                            "DejaVuSansMono-Bold.ttf",
                            "DejaVuSansMono-Oblique.ttf",
                            "DejaVuSansMono-BoldOblique.ttf"};
    // A file that is not found leaves an empty path, which Get reads as "no such face".
    for (int i = 0; i < 8; ++i) faces_[i] = FindFontFile(files[i]);
    if (!ok())
        Debug::LogError(
            "FontLibrary: DejaVuSans.ttf not found (install fonts-dejavu-core); texts are not "
            "drawn");
}

FontLibrary::~FontLibrary() {
    // Failed opens are cached as null, hence the check.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

bool FontLibrary::IsMonospace(const std::string& family) {
    return family.find("Mono") != std::string::npos;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, bool italic, bool mono) {
    if (!ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    int style = (bold ? 1 : 0) | (italic ? 2 : 0);
    // Without the monospaced files the proportional family stands in.
    const int family = mono && !faces_[4].empty() ? 4 : 0;
    // Bold italic monospace is 4 + 3 = 7, the last entry of faces_. The key is built after
    // clamping and the family fallback, so requests that end up the same share one handle.
    auto key = std::make_pair(pixelSize, family + style);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    bool own = !faces_[family + style].empty();
    const auto& path = own ? faces_[family + style] : faces_[family];
    // At 72 dots per inch a point is a pixel, so the size is the em size in pixels.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Debug::LogError(std::string("FontLibrary: cannot open ") + path.string() + ": " +
                        TTF_GetError());
    } else if (!own) {
        TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    // A null is stored too, so a face that cannot be opened is tried and logged once per key, not
    // on every text drawn.
    open_[key] = font;
    return font;
}

}  // namespace engine
