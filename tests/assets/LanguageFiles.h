// The shipped language files read strictly, line by line, for the content and fit checks.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gmtest {

struct LanguageFile {
    std::string language;  // the LanguageId member name, "German"
    std::filesystem::path path;
    // Keys in file order with their texts; a repeated key keeps its first text.
    std::vector<std::string> keys;
    std::map<std::string, std::string, std::less<>> texts;
    // "German.txt:12: ..." for every byte-order mark, NUL, CR, line without the separator,
    // empty key or text, repeated key and invalid UTF-8.
    std::vector<std::string> problems;
};

// Reads `path` as the file of `language`; a file that cannot be read is one problem.
LanguageFile ReadLanguageFile(const std::string& language, const std::filesystem::path& path);

// Every language of assets/config/localizations.json, in its order, read from its file.
std::vector<LanguageFile> ShippedLanguageFiles();

// The source tree's content folder.
std::filesystem::path SourceAssets();

}  // namespace gmtest
