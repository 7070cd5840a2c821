// All pack sources together: reading them, the catalogue-wide rules and each puzzle's verdict.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/gridmark-levels/lib/LevelSource.h"
#include "model/solver/Solver.h"

namespace gridmark::levels {

struct JudgedPuzzle {
    const PuzzleSource* puzzle = nullptr;  // points into SourceCatalogue::packs
    solver::Verdict verdict;
};

struct SourceCatalogue {
    std::vector<PackSource> packs;     // in file-name order
    std::vector<SourceError> errors;   // format, naming and fairness problems, in file order
    std::vector<JudgedPuzzle> judged;  // every well-formed puzzle, in catalogue order
    bool ok() const { return errors.empty(); }
};

// The pack files of a source folder: every *.txt, sorted by file name. Throws
// std::filesystem::filesystem_error when the folder cannot be listed.
std::vector<std::filesystem::path> ListSourceFiles(const std::filesystem::path& folder);

// Reads, parses and judges the given files as one catalogue: unique pack names, unique puzzle
// names across all packs, every puzzle fair. Unreadable files become errors too.
SourceCatalogue LoadSourceCatalogue(const std::vector<std::filesystem::path>& files);

// Size classes of the level grid's filter that the puzzle passes: "SMALL", "MEDIUM", "BIG".
// A wide, low puzzle passes two; a tall, narrow one none.
std::vector<std::string> SizeClasses(int width, int height);

// The size classes joined by '+', or "none".
std::string SizeClassLabel(int width, int height);

// Renders a clue list as "3 | 1 1 | 0".
std::string FormatClues(const std::vector<std::vector<int>>& lines);

}  // namespace gridmark::levels
