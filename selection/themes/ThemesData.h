// The theme list of the game, read from assets/config/themes.json with a preview made for each.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "selection/themes/ThemeInfo.h"
#include "selection/themes/ThemePreview.h"

class ThemesData {
public:
    static constexpr std::string_view FILE_NAME = "themes.json";

    // The themes in menu order, each with its palette and its preview drawn from it.
    std::vector<ThemeInfo> _themes;

    const std::vector<ThemeInfo>& Themes() const { return _themes; }

    // Reads the list from JSON text; null with `error` naming the file and the field when it
    // does not fit (also for an empty list or a repeated name).
    static std::unique_ptr<ThemesData> FromJson(std::string_view text, std::string_view fileName,
                                                std::string* error);
    static std::unique_ptr<ThemesData> LoadFile(const std::filesystem::path& path,
                                                std::string* error);
    // config/themes.json of the content folder.
    static std::filesystem::path DefaultPath();
    // The light and dark themes the game ships (LIGHT_PALETTE and DARK_PALETTE), for when the
    // file cannot be read.
    static std::unique_ptr<ThemesData> BuiltIn();
    // The file's list, or the built-in one with the reason on the log.
    static std::unique_ptr<ThemesData> LoadOrBuiltIn(const std::filesystem::path& path);

    // "#RRGGBB" or "#RRGGBBAA"; false when `text` is neither.
    static bool ParseColor(std::string_view text, engine::Color& out);
};
