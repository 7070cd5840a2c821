// One pack of puzzles, in display order; it owns its puzzles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/LevelInfo.h"

class PackInfo {
public:
    std::string name;
    bool isOpen = false;
    // Each puzzle lives on the heap so views and the catalogue can keep plain pointers to it
    // while the pack grows.
    std::vector<std::unique_ptr<LevelInfo>> levels;

    // Appends level at the end of the pack and returns the stored record.
    LevelInfo& AddLevel(LevelInfo level);
    // Number of puzzles of the pack that are solved.
    int CountDoneLevels() const;
};
