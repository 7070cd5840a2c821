// Recolours an image or a text (or both) with one colour per theme type, following every theme
// change from the moment it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "selection/themes/ThemePalette.h"

namespace engine {
class GameObject;
}

class ThemesController;

class ThemeElementView : public engine::Component {
public:
    // Scene-set: this element's colour under a light and under a dark theme.
    engine::Color _lightThemeColor = engine::Color::White();
    engine::Color _darkThemeColor = engine::Color::Black();

    // Applies the current theme's colour; nothing without a controller or a current theme.
    void OnChangeTheme();
    // Colours the element's image, when it has one.
    void SetImageColor(engine::Color color);
    // Colours the element's text, when it has one.
    void SetTextColor(engine::Color color);

    // Adds a view to `object` that takes the palette colour `colour` of each theme type
    // (ThemesController::PaletteOf) and gives the element the current theme's colour at once
    // (the light one before there is a theme).
    static ThemeElementView* AddTo(engine::GameObject& object, engine::Color ThemePalette::*colour);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ThemesController* _subscribed = nullptr;
};
