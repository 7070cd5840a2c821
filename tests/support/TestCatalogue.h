// Small catalogues for tests: puzzles written as one line each, made into a pack, and the marks
// the save file holds for one of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/PackInfo.h"

namespace gmtest {

// One puzzle of a test catalogue, titled "level_<name>". Without `progress` it starts unmarked.
struct TestPuzzle {
    std::string name;
    int w = 2;
    int h = 2;
    std::string result = "1001";
    std::string progress = {};
    bool isOpen = true;
};

// A pack of these puzzles in order; the pack is open when all of them are (an open pack opens
// every puzzle it holds).
std::unique_ptr<PackInfo> MakeTestPack(std::string name, const std::vector<TestPuzzle>& puzzles);

// The marks of puzzle `name` in the save file on disk (the data folder's LevelsData.gd): "no
// file", "undecodable" or "not saved" where they are not there.
std::string SavedProgress(std::string_view name);

}  // namespace gmtest
