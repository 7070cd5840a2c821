// Test puzzles made into the catalogue's own records.
#include "tests/support/TestCatalogue.h"

#include <utility>

namespace gmtest {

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
        level.progress =
            puzzle.progress.empty() ? std::string(puzzle.result.size(), '0') : puzzle.progress;
        pack->isOpen = pack->isOpen && puzzle.isOpen;
        pack->AddLevel(std::move(level));
    }
    return pack;
}

}  // namespace gmtest
