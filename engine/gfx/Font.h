// Which face a text uses; the backend opens the actual font files.
#pragma once

#include <string>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// A font reference: family name (the backend maps it to a file) and its default size.
struct Font {
    std::string family = "DejaVu Sans";
    int size = 14;
    bool operator==(const Font&) const = default;
};

}  // namespace engine
