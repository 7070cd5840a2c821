// Themed element: subscribe at start, recolour on every change, unsubscribe when destroyed.
#include "selection/themes/ThemeElementView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "selection/themes/ThemesController.h"

void ThemeElementView::Start() {
    if (auto* controller = ThemesController::Instance()) {
        _subscribed = controller;
        controller->OnChangeTheme.Add(this, [this] { OnChangeTheme(); });
    }
    OnChangeTheme();
}

void ThemeElementView::OnEnable() {
    // A scene wakes its components after building them, so the colours are set by now: the
    // first frame, drawn before anything starts, is already in the current theme.
    OnChangeTheme();
}

void ThemeElementView::OnDestroy() {
    // A controller destroyed first took its subscribers with it.
    if (_subscribed && _subscribed == ThemesController::Instance())
        _subscribed->OnChangeTheme.Remove(this);
    _subscribed = nullptr;
}

void ThemeElementView::OnChangeTheme() {
    auto* controller = ThemesController::Instance();
    if (!controller || !controller->CurrentTheme()) return;
    engine::Color color =
        controller->CurrentTheme()->Type == ThemeType::DARK ? _darkThemeColor : _lightThemeColor;
    SetImageColor(color);
    SetTextColor(color);
}

void ThemeElementView::SetImageColor(engine::Color color) {
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(color);
}

void ThemeElementView::SetTextColor(engine::Color color) {
    if (auto* text = GetComponent<engine::Text>()) text->SetColor(color);
}

ThemeElementView* ThemeElementView::AddTo(engine::GameObject& object,
                                          engine::Color ThemePalette::*colour) {
    auto* view = object.AddComponent<ThemeElementView>();
    view->_lightThemeColor = ThemesController::PaletteOf(ThemeType::LIGHT).*colour;
    view->_darkThemeColor = ThemesController::PaletteOf(ThemeType::DARK).*colour;
    auto* controller = ThemesController::Instance();
    if (controller && controller->CurrentTheme()) {
        view->OnChangeTheme();
    } else {
        view->SetImageColor(view->_lightThemeColor);
        view->SetTextColor(view->_lightThemeColor);
    }
    return view;
}
