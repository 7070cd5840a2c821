// Saved state of one pack: its name, whether it is open, and its puzzles in order.
#pragma once

#include <string>
#include <vector>

#include "model/LevelSavedData.h"

struct PackSavedData {
    std::string name;
    bool isOpen = false;
    std::vector<LevelSavedData> levels;

    bool operator==(const PackSavedData&) const = default;
};
