// The haptic effects the game asks for, by the names stored and logged.
#pragma once

#include <string>

namespace org::velmora::framework::services {

enum class VibrationType : int {
    WARNING = 0,
    FAILURE = 1,
    SUCCESS = 2,
    LIGHT = 3,
    MEDIUM = 4,
    HEAVY = 5,
    DEFAULT = 6,
    VIBRATE = 7,
    SELECTION = 8,
};

// The member's name ("LIGHT"); a value outside the enumeration is written as its number.
std::string VibrationTypeName(VibrationType type);

}  // namespace org::velmora::framework::services
