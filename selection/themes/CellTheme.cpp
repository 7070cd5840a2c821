// Theme tile: preview, selection mark by type, and the press that switches the theme.
#include "selection/themes/CellTheme.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundClick.h"
#include "framework/services/TrackersController.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemeInfo.h"
#include "selection/themes/ThemesController.h"

using org::velmora::framework::services::ServiceAudio;
using org::velmora::framework::services::VibrationType;

// Shows one theme as a pressable tile and marks it while its type is the current one. SetInfo
// stores the theme and refreshes preview and mark; a press hands the theme to ThemesController,
// whose OnChangeTheme event brings each subscribed tile back to refresh its mark. The tile keeps
// only a pointer to the ThemeInfo, which must therefore outlive it.
void CellTheme::SetInfo(const ThemeInfo* value) {
    _info = value;
    if (_previewImage) _previewImage->SetSprite(value ? value->Preview : nullptr);
    OnChangeTheme();
}

// Compares types rather than pointers, so two ThemeInfo objects of one type count as the same
// theme. With no controller, current theme or info the mark is hidden.
void CellTheme::OnChangeTheme() {
    if (!_selectedGO) return;
    auto* controller = ThemesController::Instance();
    const ThemeInfo* current = controller ? controller->CurrentTheme() : nullptr;
    _selectedGO->SetActive(current && _info && current->Type == _info->Type);
}

// Leaves the mark alone: it moves through the controller's event, which also lets the previously
// selected tile drop its own.
void CellTheme::Click() {
    auto* controller = ThemesController::Instance();
    if (!controller || !_info) return;
    controller->SetCurrentTheme(_info);
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    TrackersController::ChangeTheme(ThemeTypeName(_info->Type));
}

void CellTheme::Start() {
    if (auto* controller = ThemesController::Instance()) {
        // Remembers which controller holds the subscription, for OnDestroy to compare.
        _subscribed = controller;
        controller->OnChangeTheme.Add(this, [this] { OnChangeTheme(); });
    }
}

void CellTheme::OnDestroy() {
    // Compares the pointers before using the stored one, so a controller that has been replaced or
    // is gone is not called.
    if (_subscribed && _subscribed == ThemesController::Instance())
        _subscribed->OnChangeTheme.Remove(this);
    _subscribed = nullptr;
}

CellTheme* CellTheme::Prefab(engine::GameObject& parent) {
    auto* root = engine::GameObject::Create("CellTheme", &parent);
    auto& rt = root->rectTransform();
    rt.SetPointAnchor({0, 1});
    // ThemesMenu relies on this bottom-centre pivot and on the size below when it places the tiles
    // in its column.
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({400, 250});
    auto* frame = root->AddComponent<engine::Image>();
    ThemeElementView::AddTo(*root, &ThemePalette::board);
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    root->AddComponent<SoundClick>();

    // The mark is an accent plate just larger than the preview, so it shows as a border.
    auto* selected = engine::GameObject::Create("Selected", root);
    // Against the 300 x 220 preview this leaves a border of 10 at the sides and 8 above and below.
    selected->rectTransform().SetSizeDelta({320, 236});
    auto* plate = selected->AddComponent<engine::Image>();
    ThemeElementView::AddTo(*selected, &ThemePalette::accent);
    // Neither the plate nor the preview takes presses, so they reach the frame that the button
    // uses.
    plate->raycastTarget = false;

    auto* preview = engine::GameObject::Create("Preview", root);
    preview->rectTransform().SetSizeDelta({300, 220});
    auto* picture = preview->AddComponent<engine::Image>();
    picture->raycastTarget = false;

    auto* cell = root->AddComponent<CellTheme>();
    cell->_previewImage = picture;
    cell->_selectedGO = selected;
    button->onClick.Add(cell, [cell] { cell->Click(); });
    return cell;
}
