// Size class filter of the level grid; member names double as stored and sent text.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

enum class CrossSize : std::int32_t { ALL = 0, SMALL = 1, MEDIUM = 2, BIG = 3 };

inline constexpr auto kCrossSizeNames = engine::MakeEnumNames<CrossSize>({
    {CrossSize::ALL, "ALL"},
    {CrossSize::SMALL, "SMALL"},
    {CrossSize::MEDIUM, "MEDIUM"},
    {CrossSize::BIG, "BIG"},
});

// Member name of value ("ALL", "SMALL", "MEDIUM", "BIG"); "ALL" for a value outside the enum.
constexpr std::string_view ToString(CrossSize value) {
    return kCrossSizeNames.Name(value, "ALL");
}

// Exact, case-sensitive member name to value; false and out untouched for any other text.
constexpr bool TryParse(std::string_view text, CrossSize& out) {
    const auto value = kCrossSizeNames.Parse(text);
    if (value) out = *value;
    return value.has_value();
}
