// Saved state of one puzzle: its name, whether it is open, and the player's marks.
#pragma once

#include <string>

struct LevelSavedData {
    std::string name;
    bool isOpen = false;
    std::string progress;  // one of "0", "1", "2" per cell, row-major

    bool operator==(const LevelSavedData&) const = default;
};
