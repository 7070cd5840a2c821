// Theme type names.
#include "selection/ThemeType.h"

// Converts theme types to upper-case names and back; matching is exact, so "light" gives nullopt,
// and "UNKNOWN" does not convert back.
std::string_view ThemeTypeName(ThemeType type) {
    switch (type) {
        case ThemeType::LIGHT:
            return "LIGHT";
        case ThemeType::DARK:
            return "DARK";
    }
    return "UNKNOWN";
}

std::optional<ThemeType> ThemeTypeFromName(std::string_view name) {
    if (name == "LIGHT") return ThemeType::LIGHT;
    if (name == "DARK") return ThemeType::DARK;
    return std::nullopt;
}
