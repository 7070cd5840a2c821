// Play comfort switch on the settings menu.
#include "selection/PlayOptionItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void PlayOptionItem::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(this, [this] { OnClick(); });
}

// Reads the stored value again on each enabling, so a change made while the item was disabled
// still shows.
void PlayOptionItem::OnEnable() {
    RefreshView();
}

void PlayOptionItem::RefreshView() {
    const bool on = PlayOptions::Get(_option);
    if (_enabledGO) _enabledGO->SetActive(on);
    if (_disabledGO) _disabledGO->SetActive(!on);
}

void PlayOptionItem::OnClick() {
    PlayOptions::Set(_option, !PlayOptions::Get(_option));
    // Redraws from PlayOptions itself, so the look follows the stored value.
    RefreshView();
}
