// Size class filter of the level grid; member names double as stored and sent text.
#pragma once

#include <cstdint>
#include <string_view>

enum class CrossSize : std::int32_t { ALL = 0, SMALL = 1, MEDIUM = 2, BIG = 3 };

// Member name of value ("ALL", "SMALL", "MEDIUM", "BIG"); "ALL" for a value outside the enum.
constexpr std::string_view ToString(CrossSize value) {
    switch (value) {
        case CrossSize::ALL:
            return "ALL";
        case CrossSize::SMALL:
            return "SMALL";
        case CrossSize::MEDIUM:
            return "MEDIUM";
        case CrossSize::BIG:
            return "BIG";
    }
    return "ALL";
}

// Exact, case-sensitive member name to value; false and out untouched for any other text.
constexpr bool TryParse(std::string_view text, CrossSize& out) {
    for (CrossSize v : {CrossSize::ALL, CrossSize::SMALL, CrossSize::MEDIUM, CrossSize::BIG}) {
        if (ToString(v) == text) {
            out = v;
            return true;
        }
    }
    return false;
}
