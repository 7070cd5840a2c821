// Small catalogues for tests: puzzles written as one line each, made into a pack.
#pragma once

#include <memory>
#include <string>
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

}  // namespace gmtest
