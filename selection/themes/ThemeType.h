// Whether a theme is light or dark; every themed element has one colour for each.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class ThemeType : std::int32_t { LIGHT = 0, DARK = 1 };

// "LIGHT" or "DARK"; a value outside the enumeration is "UNKNOWN".
std::string_view ThemeTypeName(ThemeType type);
// The type of a name written as ThemeTypeName writes it; nullopt otherwise.
std::optional<ThemeType> ThemeTypeFromName(std::string_view name);
