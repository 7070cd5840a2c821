// Theme type names.
#include "selection/themes/ThemeType.h"

#include "engine/core/EnumNames.h"

namespace {

// One table serves both directions, so printing and parsing agree; a new type needs its entry here
// to have a name.
constexpr auto kNames = engine::MakeEnumNames<ThemeType>({
    {ThemeType::LIGHT, "LIGHT"},
    {ThemeType::DARK, "DARK"},
});

}  // namespace

std::string_view ThemeTypeName(ThemeType type) {
    return kNames.Name(type, "UNKNOWN");
}

std::optional<ThemeType> ThemeTypeFromName(std::string_view name) {
    return kNames.Parse(name);
}
