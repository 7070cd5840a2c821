// Builds the catalogue's property lists with libplist and merges titles into language files.
#include "tools/gridmark-levels/lib/LevelsBuilder.h"

#include <set>

#include "engine/plist/Plist.h"

namespace gridmark::levels {
namespace {

using engine::plist::Value;

// Turns parsed packs into the complete text of the files of a build, without touching the disk.
// BuildOutputs collects the pack index, one property list per puzzle and one file per language in
// a map from relative path to content. Puzzle files and language lines are tied together by the
// title key. The sources should have passed their checks first, since nothing is validated here.
constexpr std::string_view kSeparator = "___";

}  // namespace

std::string PackIndexPlist(const std::vector<PackSource>& packs) {
    Value list = Value::MakeArray();
    for (const auto& pack : packs) {
        Value levels = Value::MakeArray();
        for (const auto& p : pack.puzzles) levels.AsArray().push_back(Value::String(p.name));
        Value entry = Value::MakeDict();
        entry.Set("name", Value::String(pack.name));
        // Stored as the text "true" or "false", not as a plist boolean.
        entry.Set("isOpen", Value::String(pack.open ? "true" : "false"));
        entry.Set("levels", std::move(levels));
        list.AsArray().push_back(std::move(entry));
    }
    Value root = Value::MakeDict();
    root.Set("packs", std::move(list));
    return engine::plist::ToXml(root);
}

std::string PuzzlePlist(const PuzzleSource& puzzle) {
    Value rows = Value::MakeArray();
    for (const auto& row : puzzle.rows) {
        std::string bits;
        for (char c : row) bits += c == '#' ? '1' : '0';
        // A row is an array holding one string, so "#.#" becomes an array with the single entry
        // "101".
        rows.AsArray().push_back(Value::MakeArray({Value::String(bits)}));
    }
    Value root = Value::MakeDict();
    // This is the localization key, such as level_shapes_cross, and must match the key written to
    // the language files.
    root.Set("levelName", Value::String(puzzle.TitleKey()));
    root.Set("crossWidth", Value::Integer(puzzle.width));
    root.Set("crossHeight", Value::Integer(puzzle.height));
    root.Set("valueString", std::move(rows));
    return engine::plist::ToXml(root);
}

std::string UpdateLevelLines(std::string_view existing,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    std::map<std::string, std::string, std::less<>> text(entries.begin(), entries.end());
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < existing.size()) {
        const std::size_t end = existing.find('\n', pos);
        if (end == std::string_view::npos) {
            lines.push_back(existing.substr(pos));
            break;
        }
        lines.push_back(existing.substr(pos, end - pos));
        pos = end + 1;
    }
    // The first line decides the ending of the title lines written here. Other lines still carry
    // their own '\r' from the split, so they get just '\n' back.
    const bool crlf = !lines.empty() && lines.front().ends_with('\r');
    const std::string_view eol = crlf ? "\r\n" : "\n";

    std::string out;
    std::set<std::string, std::less<>> written;
    for (std::string_view line : lines) {
        const std::size_t sep = line.find(kSeparator);
        // A line without the separator has an empty key and is kept as it is, even when it starts
        // with "level_".
        const std::string_view key = sep == std::string_view::npos ? "" : line.substr(0, sep);
        if (!key.starts_with("level_")) {
            out.append(line);
            out += '\n';
            continue;
        }
        auto it = text.find(key);
        // Drops titles of puzzles that are gone and second lines for the same key.
        if (it == text.end() || written.count(key)) continue;
        written.insert(it->first);
        out += it->first;
        out += kSeparator;
        out += it->second;
        out += eol;
    }
    // Titles that had no line yet follow in the order of the entries. If a key occurs twice there,
    // the first text wins, as it does in the map above.
    for (const auto& [key, value] : entries) {
        if (written.count(key)) continue;
        written.insert(key);
        out += key;
        out += kSeparator;
        out += value;
        out += eol;
    }
    return out;
}

std::string LanguagePath(const TitleLanguage& language) {
    return std::string(kLanguageFolder) + "/" + std::string(language.name) + ".txt";
}

std::map<std::string, std::string> BuildOutputs(
    const std::vector<PackSource>& packs,
    const std::map<std::string, std::string>& currentLanguageFiles) {
    std::map<std::string, std::string> files;
    files[std::string(kPackIndexPath)] = PackIndexPlist(packs);
    for (const auto& pack : packs)
        for (const auto& p : pack.puzzles)
            files[std::string(kPuzzleFolder) + "/" + p.name + ".plist"] = PuzzlePlist(p);
    for (const auto& language : kTitleLanguages) {
        std::vector<std::pair<std::string, std::string>> titles;
        for (const auto& pack : packs)
            for (const auto& p : pack.puzzles) titles.emplace_back(p.TitleKey(), p.Title(language.code));
        const std::string path = LanguagePath(language);
        const auto it = currentLanguageFiles.find(path);
        // A language without a current file starts from empty text and still gets an entry, so
        // every build yields all six language files.
        files[path] =
            UpdateLevelLines(it == currentLanguageFiles.end() ? "" : it->second, titles);
    }
    return files;
}

}  // namespace gridmark::levels
