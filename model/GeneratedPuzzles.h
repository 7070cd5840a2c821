// Puzzles the player made with "New puzzle" or entered by code: kept in the catalogue's
// "generated" pack, newest first, the last MAX_KEPT of them. Which puzzles the pack holds, with
// their codes and pictures, lives in a file of its own ("Generated.json"); their marks are
// saved with every other puzzle's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/LevelInfo.h"
#include "model/PackInfo.h"
#include "model/solver/PuzzleCode.h"

class LevelsController;

namespace GeneratedPuzzles {

constexpr std::string_view PACK_NAME = "generated";
constexpr std::string_view FILENAME = "Generated.json";
// Title keys of a generated puzzle and of one entered by its clues.
constexpr std::string_view TITLE_KEY = "generated_title";
constexpr std::string_view CLUES_TITLE_KEY = "entered_title";
constexpr std::size_t MAX_KEPT = 50;

struct Entry {
    std::string name;
    std::string code;
    int width = 0;
    int height = 0;
    std::string result;
    bool operator==(const Entry&) const = default;
};

// The file's text, and its reading back; Parse throws on anything that is not such a list
// (every entry is checked: a name without path characters, sides 1..50, a picture of 0 and 1
// of the right length, at most MAX_KEPT entries).
std::string Serialize(const std::vector<Entry>& entries);
std::vector<Entry> Parse(std::string_view text);

// Adds the "generated" pack to the built-in packs before the catalogue loads, after the daily
// pack when there is one, holding the puzzles of the file in the data folder. A missing file
// gives an empty pack; a damaged one is renamed aside and reported as the statistics file is.
void AddPack(std::vector<std::unique_ptr<PackInfo>>& packs);

// Whether the file was read whole at start, so that saved marks of puzzles it does not list
// belong to puzzles that were dropped and can go.
bool ListIsAuthoritative();

// Puts the puzzle at the top of the catalogue's "generated" pack (moving it there when it is in
// the pack already), drops the oldest beyond MAX_KEPT, writes the list and then the save file.
// The dropped records stay alive for the run, so views that still point at them stay safe.
// Returns the puzzle's record; throws std::invalid_argument for a puzzle that is not ok().
LevelInfo& Add(LevelsController& catalogue, const PuzzleCode::Puzzle& puzzle);

// The code of a puzzle of the pack, to show and copy; nothing for any other puzzle.
std::optional<std::string> CodeOf(std::string_view levelName);

// Forgets what was read, so the next AddPack reads the file again.
void ResetForTests();

}  // namespace GeneratedPuzzles
