// What `gridmark-levels build` writes: the property lists and the puzzle title lines.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/gridmark-levels/lib/LevelSource.h"

namespace gridmark::levels {

// Largest language file the builder reads back before rewriting it.
constexpr std::size_t kMaxLanguageFileBytes = 8u << 20;

// The pack index: dict "packs" = array of {name, isOpen ("true"/"false"), levels}.
std::string PackIndexPlist(const std::vector<PackSource>& packs);

// One puzzle file: dict {levelName, crossWidth, crossHeight, valueString (one row per array)}.
std::string PuzzlePlist(const PuzzleSource& puzzle);

// Rewrites the "level_" lines of a "key___text" language file: each key of `entries` (in
// order) replaces its line in place, lines of other level_ keys and repeated level_ keys are
// dropped, every other line stays as it is, and keys not yet present are appended.
std::string UpdateLevelLines(std::string_view existing,
                             const std::vector<std::pair<std::string, std::string>>& entries);

// Every file of a build, by path relative to the output folder, with its whole content.
// `currentLanguageFiles` holds the current text of the language files (by LanguagePath; a
// missing one counts as empty) so their other lines survive.
std::map<std::string, std::string> BuildOutputs(
    const std::vector<PackSource>& packs,
    const std::map<std::string, std::string>& currentLanguageFiles);

// "languages/<Name>.txt": where the titles of `language` go.
std::string LanguagePath(const TitleLanguage& language);

// Relative paths of the outputs, shared by the tool and its tests.
inline constexpr std::string_view kPackIndexPath = "Levels/PacksLevels.plist";
inline constexpr std::string_view kPuzzleFolder = "Levels/levels";
inline constexpr std::string_view kLanguageFolder = "languages";

}  // namespace gridmark::levels
