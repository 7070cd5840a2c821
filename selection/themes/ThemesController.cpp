// Theme service lifetime, stored choice and change announcement.
#include "selection/themes/ThemesController.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "framework/debug/Log.h"

using org::velmora::framework::debug::Log;

void ThemesController::Awake() {
    if (_instance && _instance != this) {
        // The first controller stays for the whole run.
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    Load();
}

void ThemesController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ThemesController::Load() {
    if (_themes.empty()) {
        Log::E("ThemesController.Load", "The theme list is empty");
        _currentTheme = nullptr;
        return;
    }
    std::string stored = engine::Preferences::GetString(CURRENT_THEME_KEY, "");
    _currentTheme = &_themes.front();
    if (stored.empty()) return;
    for (const ThemeInfo& theme : _themes) {
        if (theme.Name == stored) {
            _currentTheme = &theme;
            return;
        }
    }
}

void ThemesController::SetCurrentTheme(const ThemeInfo* value) {
    if (!value) {
        Log::E("ThemesController.SetCurrentTheme", "theme is null");
        return;
    }
    // Only records of the list are kept, so the current theme can never outlive its record.
    const ThemeInfo* own = nullptr;
    for (const ThemeInfo& theme : _themes)
        if (&theme == value) own = &theme;
    for (const ThemeInfo& theme : _themes)
        if (!own && theme.Name == value->Name) own = &theme;
    if (!own) {
        Log::E("ThemesController.SetCurrentTheme", "theme " + value->Name + " is not in the list");
        return;
    }
    _currentTheme = own;
    Save();
    OnChangeTheme.Invoke();
    // Every colour on screen follows the theme: comparing the frame item by item gains nothing.
    engine::World::MarkFullRedraw();
}

void ThemesController::Save() {
    if (_currentTheme) engine::Preferences::SetString(CURRENT_THEME_KEY, _currentTheme->Name);
}

const ThemePalette& ThemesController::PaletteOf(ThemeType type) {
    if (_instance)
        for (const ThemeInfo& theme : _instance->_themes)
            if (theme.Type == type) return theme.Palette;
    return type == ThemeType::DARK ? DARK_PALETTE : LIGHT_PALETTE;
}
