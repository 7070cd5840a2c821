// Solving state filter of the level grid; member names double as stored and sent text.
#pragma once

#include <cstdint>
#include <string_view>

enum class CrossState : std::int32_t { ALL = 0, DONE = 1, NOT_DONE = 2, BEGIN = 3 };

// Member name of value ("ALL", "DONE", "NOT_DONE", "BEGIN"); "ALL" for a value outside the enum.
constexpr std::string_view ToString(CrossState value) {
    switch (value) {
        case CrossState::ALL:
            return "ALL";
        case CrossState::DONE:
            return "DONE";
        case CrossState::NOT_DONE:
            return "NOT_DONE";
        case CrossState::BEGIN:
            return "BEGIN";
    }
    return "ALL";
}

// Exact, case-sensitive member name to value; false and out untouched for any other text.
constexpr bool TryParse(std::string_view text, CrossState& out) {
    for (CrossState v :
         {CrossState::ALL, CrossState::DONE, CrossState::NOT_DONE, CrossState::BEGIN}) {
        if (ToString(v) == text) {
            out = v;
            return true;
        }
    }
    return false;
}
