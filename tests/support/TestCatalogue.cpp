// Test puzzles made into the catalogue's own records, and read back from the save file.
#include "tests/support/TestCatalogue.h"

#include <utility>

#include "model/LevelsController.h"
#include "model/ServiceSaveData.h"

namespace gmtest {

// Turns short puzzle descriptions into a pack of level records, and finds a puzzle's marks by
// reading and decoding the save file afresh. The second therefore shows what was really written,
// not what the game holds in memory.
std::unique_ptr<PackInfo> MakeTestPack(std::string name, const std::vector<TestPuzzle>& puzzles) {
    auto pack = std::make_unique<PackInfo>();
    pack->name = std::move(name);
    pack->isOpen = true;
    for (const TestPuzzle& puzzle : puzzles) {
        LevelInfo level;
        level.name = puzzle.name;
        level.title = "level_" + puzzle.name;
        level.isOpen = puzzle.isOpen;
        level.w = puzzle.w;
        level.h = puzzle.h;
        level.result = puzzle.result;
        // The default takes its length from the result, not from w and h: "1001" gives "0000".
        level.progress =
            puzzle.progress.empty() ? std::string(puzzle.result.size(), '0') : puzzle.progress;
        // One closed puzzle closes the pack for good; an empty list leaves it open.
        pack->isOpen = pack->isOpen && puzzle.isOpen;
        pack->AddLevel(std::move(level));
    }
    return pack;
}

std::string SavedProgress(std::string_view name) {
    const auto bytes = ServiceSaveData::ReadFile(std::string(LevelsController::FILENAME));
    if (!bytes) return "no file";
    const auto packs = ServiceSaveData::DecodePacks(*bytes);
    if (!packs) return "undecodable";
    // The first puzzle of that name wins, in pack order.
    for (const PackSavedData& pack : *packs)
        for (const LevelSavedData& level : pack.levels)
            if (level.name == name) return level.progress;
    return "not saved";
}

}  // namespace gmtest
