// The run-wide theme service: owns the theme list, remembers the chosen theme in the stored
// preferences and announces every change.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "selection/themes/ThemeInfo.h"

class ThemesController : public engine::Component {
public:
    static constexpr std::string_view CURRENT_THEME_KEY = "CurrentTheme";

    // Scene-set: every theme in menu order; must not be empty.
    std::vector<ThemeInfo> _themes;

    // Raised after the theme has changed and been stored.
    engine::Event<> OnChangeTheme;

    // The one live controller; null before the first is created and after it is destroyed.
    static ThemesController* Instance() { return _instance; }

    const std::vector<ThemeInfo>& Themes() const { return _themes; }
    // The theme in force; null only when the list is empty.
    const ThemeInfo* CurrentTheme() const { return _currentTheme; }

    // Makes `value` current, stores it and raises OnChangeTheme; null or a theme that is not in
    // the list (by record or by name) is refused.
    void SetCurrentTheme(const ThemeInfo* value);
    // The stored theme by exact name; the first theme when none is stored or none matches.
    void Load();
    // Stores the current theme's name.
    void Save();

    // The palette of the first theme of `type` in the live controller's list: the colours a
    // themed element takes under that type. The built-in palette of the type when there is no
    // controller or no such theme.
    static const ThemePalette& PaletteOf(ThemeType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const ThemeInfo* _currentTheme = nullptr;
    static inline ThemesController* _instance = nullptr;
};
