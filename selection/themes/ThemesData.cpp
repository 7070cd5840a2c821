// Theme list reading: names, types, clue colours and preview looks, with the previews drawn.
#include "selection/themes/ThemesData.h"

#include <algorithm>

#include "engine/platform/Storage.h"
#include "framework/bootstrap/ConfigJson.h"
#include "framework/debug/Log.h"

using org::velmora::framework::ConfigError;
using org::velmora::framework::ConfigObject;
using org::velmora::framework::debug::Log;

namespace {

// Turns theme JSON into a list of themes that already carry their pictures. LoadOrBuiltIn tries
// LoadFile, which passes the file's text to FromJson, and takes BuiltIn when the result is null.
// Both sources send each completed theme through AddTheme, so the preview is drawn from its final
// palette and clue colours. Colours pass through ReadColor to ParseColor, and a missing or
// malformed one is reported under its own key.
void ReadColor(ConfigObject& o, std::string_view name, engine::Color& out, bool required) {
    const nlohmann::json* v = o.Raw(name);
    if (!v) {
        if (required) o.Fail(name, "missing colour");
        return;
    }
    if (!v->is_string() || !ThemesData::ParseColor(v->get_ref<const std::string&>(), out))
        o.Fail(name, "expected a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// Needs the palette and both clue colours filled in beforehand, as the picture is painted from
// them here and is not redrawn when they change later.
void AddTheme(ThemesData& data, ThemeInfo info) {
    info.Preview = ThemePreview::Make(info.Palette, info.ColorTextDone, info.ColorTextNotDone);
    data._themes.push_back(std::move(info));
}

}  // namespace

bool ThemesData::ParseColor(std::string_view text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Eight hex digits fill exactly 32 bits, so the length check above also keeps this from
    // overflowing.
    unsigned value = 0;
    for (char c : text.substr(1)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Six digits carry no alpha, so an opaque FF is appended: "#1E2127" becomes 0x1E2127FF.
    if (text.size() == 7) value = value * 256 + 255;
    // Written only on success; a rejected text leaves the caller's colour as it was.
    out = engine::Color::FromRgba(value);
    return true;
}

std::unique_ptr<ThemesData> ThemesData::FromJson(std::string_view text, std::string_view fileName,
                                                 std::string* error) {
    return org::velmora::framework::BuildConfigRecord(text, fileName, error, [](ConfigObject& top) {
        auto data = std::make_unique<ThemesData>();
        top.ObjectArray("_themes", [&](ConfigObject& item, std::size_t) {
            ThemeInfo info;
            item.String("Name", info.Name);
            if (info.Name.empty()) item.Fail("Name", "a theme needs a name");
            bool repeated = std::any_of(data->_themes.begin(), data->_themes.end(),
                                        [&](const ThemeInfo& t) { return t.Name == info.Name; });
            // ThemesController stores and restores the choice by name and stops at the first
            // match, so a second theme of the same name could not be restored.
            if (repeated) item.Fail("Name", "name \"" + info.Name + "\" used twice");
            std::string type;
            item.String("Type", type);
            auto parsed = ThemeTypeFromName(type);
            if (!parsed) item.Fail("Type", "expected \"LIGHT\" or \"DARK\"");
            // Relies on Fail not returning for an unknown type, since parsed would hold no value
            // here.
            info.Type = *parsed;
            ReadColor(item, "ColorTextDone", info.ColorTextDone, true);
            ReadColor(item, "ColorTextNotDone", info.ColorTextNotDone, true);
            item.Object("Palette", [&](ConfigObject& p) {
                // A colour added to ThemePalette must also be added to THEME_PALETTE_KEYS;
                // otherwise it is not read and keeps its LIGHT_PALETTE value, even in a dark
                // theme.
                for (const auto& [key, colour] : THEME_PALETTE_KEYS)
                    ReadColor(p, key, info.Palette.*colour, true);
            });
            if (!item.Raw("Palette")) item.Fail("Palette", "missing palette");
            AddTheme(*data, std::move(info));
        });
        if (data->_themes.empty()) top.Fail("_themes", "the list needs at least one theme");
        return data;
    });
}

std::unique_ptr<ThemesData> ThemesData::LoadFile(const std::filesystem::path& path,
                                                 std::string* error) {
    auto text = org::velmora::framework::ReadConfigFile(path, error);
    if (!text) return nullptr;
    // Only the last part of the path is passed on as the name for error messages, without its
    // folders.
    return FromJson(*text, path.filename().string(), error);
}

std::filesystem::path ThemesData::DefaultPath() {
    return engine::Storage::ContentFolder() / "config" / FILE_NAME;
}

std::unique_ptr<ThemesData> ThemesData::BuiltIn() {
    using engine::Color;
    auto data = std::make_unique<ThemesData>();
    // The order matters: a controller given this list falls back on the first entry when no stored
    // name matches.
    AddTheme(*data, {.Name = "Light",
                     .Type = ThemeType::LIGHT,
                     .Preview = nullptr,
                     .ColorTextDone = Color::FromRgba(0x9A9A9AFF),
                     .ColorTextNotDone = Color::FromRgba(0x1F1F1FFF),
                     .Palette = LIGHT_PALETTE});
    AddTheme(*data, {.Name = "Dark",
                     .Type = ThemeType::DARK,
                     .Preview = nullptr,
                     .ColorTextDone = Color::FromRgba(0x6B7280FF),
                     .ColorTextNotDone = Color::FromRgba(0xF2F2F2FF),
                     .Palette = DARK_PALETTE});
    return data;
}

std::unique_ptr<ThemesData> ThemesData::LoadOrBuiltIn(const std::filesystem::path& path) {
    std::string error;
    if (auto data = LoadFile(path, &error)) return data;
    Log::E("ThemesData.Load", error + "; using the built-in themes");
    return BuiltIn();
}
