// Pack record operations.
#include "model/PackInfo.h"

#include <utility>

// Stores each added puzzle in its own heap record and counts solved ones by asking each record,
// skipping null entries.
LevelInfo& PackInfo::AddLevel(LevelInfo level) {
    levels.push_back(std::make_unique<LevelInfo>(std::move(level)));
    return *levels.back();
}

int PackInfo::CountDoneLevels() const {
    int count = 0;
    for (const auto& level : levels) {
        if (level && level->IsDone()) ++count;
    }
    return count;
}
