// The puzzle source format of assets-src/levels: one text file per pack, parsed and validated.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark::levels {

// One problem found in the sources; `line` is 1-based, 0 when it concerns the whole file.
struct SourceError {
    std::string file;
    int line = 0;
    std::string puzzle;  // empty when no puzzle is concerned
    std::string message;
    // "file:line: puzzle name: message", the parts that are known.
    std::string Format() const;
};

// A language puzzle titles are written in: the code that starts its title lines in the
// sources ("de Katze") and the language file of the game that receives them.
struct TitleLanguage {
    std::string_view code;
    std::string_view name;  // the game's language name, also the file's stem
};

// Every language the game ships; each puzzle needs a title in each.
inline constexpr std::array<TitleLanguage, 6> kTitleLanguages{{
    {"en", "English"},
    {"ru", "Russian"},
    {"de", "German"},
    {"fr", "French"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},  // Brazilian Portuguese
}};

struct PuzzleSource {
    std::string file;
    int line = 0;  // line of its "level" line
    std::string name;
    // Title by language code ("en", "ru", ...); every code of kTitleLanguages once parsed.
    std::map<std::string, std::string, std::less<>> titles;
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;  // '#' and '.'
    // The solution as the catalogue stores it: width * height characters "0"/"1", row-major.
    std::string Result() const;
    // The localization key of the title: "level_" + name.
    std::string TitleKey() const { return "level_" + name; }
    // The title in the language `code`, "" when the source has none.
    std::string Title(std::string_view code) const {
        const auto it = titles.find(code);
        return it == titles.end() ? std::string() : it->second;
    }
};

struct PackSource {
    std::string file;
    int line = 0;  // line of its "pack" line
    std::string name;
    bool open = false;
    std::vector<PuzzleSource> puzzles;
};

struct ParsedPack {
    PackSource pack;
    std::vector<SourceError> errors;  // empty when the file is well formed
};

// Longest pack or puzzle name; names become file names, so they are kept short.
constexpr std::size_t kMaxNameLength = 64;
// Largest source file read, and largest grid side (the solver's line limit).
constexpr std::size_t kMaxSourceBytes = 4u << 20;
constexpr int kMaxSide = 63;

// A pack or puzzle name: 1 to kMaxNameLength characters of [a-z0-9_].
bool IsValidName(std::string_view name);

// Parses one pack file's text; `file` is the path shown in messages (its file name must be
// NN_<pack>.txt). Reports every malformed line it meets rather than stopping at the first.
ParsedPack ParsePackSource(std::string_view file, std::string_view text);

}  // namespace gridmark::levels
