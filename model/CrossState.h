// Solving state filter of the level grid; member names double as stored and sent text.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

enum class CrossState : std::int32_t { ALL = 0, DONE = 1, NOT_DONE = 2, BEGIN = 3 };

inline constexpr auto kCrossStateNames = engine::MakeEnumNames<CrossState>({
    {CrossState::ALL, "ALL"},
    {CrossState::DONE, "DONE"},
    {CrossState::NOT_DONE, "NOT_DONE"},
    {CrossState::BEGIN, "BEGIN"},
});

// Member name of value ("ALL", "DONE", "NOT_DONE", "BEGIN"); "ALL" for a value outside the enum.
constexpr std::string_view ToString(CrossState value) {
    return kCrossStateNames.Name(value, "ALL");
}

// Exact, case-sensitive member name to value; false and out untouched for any other text.
constexpr bool TryParse(std::string_view text, CrossState& out) {
    const auto value = kCrossStateNames.Parse(text);
    if (value) out = *value;
    return value.has_value();
}
