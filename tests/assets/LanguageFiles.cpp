// Strict reading of language files: the game's own reader forgives what a shipped file must not
// hold, so the checks read them again and name every fault with its line.
#include "tests/assets/LanguageFiles.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace gmtest {

// Lists the languages named in the localization config, splits each one's file into key and text
// at the separator, and gathers faults as messages in the result, so one bad line does not stop
// the reading. Paths start from GRIDMARK_SOURCE_DIR. A config that is missing or not valid JSON
// gives an empty list, so callers must check for that themselves.
std::filesystem::path SourceAssets() {
    return std::filesystem::path(GRIDMARK_SOURCE_DIR) / "assets";
}

LanguageFile ReadLanguageFile(const std::string& language, const std::filesystem::path& path) {
    LanguageFile f;
    f.language = language;
    f.path = path;
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        f.problems.push_back(name + ": cannot be read");
        return f;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    // The mark is reported but not stripped, so it stays in front of the first key and a lookup of
    // that key misses.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        f.problems.push_back(name + ": starts with a byte-order mark");
    if (!bytes.empty() && bytes.back() != '\n')
        f.problems.push_back(name + ": last line has no line end");

    std::size_t start = 0;
    int lineNo = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        // Steps past the line end: "a___b\n" has 6 bytes, the end is found at 5, start becomes 6
        // and the loop stops without counting an empty last line.
        start = end + 1;
        ++lineNo;
        const std::string at = name + ":" + std::to_string(lineNo) + ": ";
        if (line.find('\0') != std::string::npos) f.problems.push_back(at + "holds a NUL byte");
        if (line.find('\r') != std::string::npos)
            f.problems.push_back(at + "holds a carriage return (the game reads it as a line end)");
        if (!engine::IsValidUtf8(line)) f.problems.push_back(at + "is not valid UTF-8");
        const std::size_t sep = line.find("___");
        if (sep == std::string::npos) {
            f.problems.push_back(at + "has no \"___\" separator");
            continue;
        }
        const std::string key = line.substr(0, sep);
        // The split is at the first separator, so "a___b___c" gives key "a" and text "b___c".
        const std::string text = line.substr(sep + 3);
        if (key.empty() || text.empty()) {
            f.problems.push_back(at + "has an empty key or text");
            continue;
        }
        if (f.texts.count(key)) {
            f.problems.push_back(at + "repeats the key " + key);
            continue;
        }
        f.keys.push_back(key);
        f.texts.emplace(key, text);
    }
    return f;
}

std::vector<LanguageFile> ShippedLanguageFiles() {
    std::ifstream in(SourceAssets() / "config" / "localizations.json");
    // With exceptions off, bad input yields a discarded value, which fails the is_object test
    // below.
    const auto config = nlohmann::json::parse(in, nullptr, false);
    std::vector<LanguageFile> files;
    if (!config.is_object() || !config.contains("Languages")) return files;
    for (const auto& language : config["Languages"])
        files.push_back(ReadLanguageFile(language.value("Id", ""),
                                         SourceAssets() / language.value("File", "")));
    return files;
}

}  // namespace gmtest
