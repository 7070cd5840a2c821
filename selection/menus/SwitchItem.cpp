// Settings switch: hooks its button, shows the look of its value and flips it.
#include "selection/menus/SwitchItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void SwitchItem::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(this, [this] { OnClick(); });
}

void SwitchItem::OnEnable() {
    RefreshView();
}

void SwitchItem::RefreshView() {
    const bool on = Value();
    if (_enabledGO) _enabledGO->SetActive(on);
    if (_disabledGO) _disabledGO->SetActive(!on);
}

void SwitchItem::OnClick() {
    SetValue(!Value());
    RefreshView();
}
