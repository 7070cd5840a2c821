// A console button for one log type.
#include "framework/debug/DebugLogTypeButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/debug/DebugScrollView.h"

namespace org::velmora::framework::debug {

// Keeps a local copy of one log type's visibility in step with the console's log view. Start reads
// the initial state from the view, and each click flips the copy, swaps the two looks and passes
// the new state on, which makes the view rebuild its text.
void DebugLogTypeButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(this, [this] { OnClick(); });
    // The console's own log view, found from its root even while hidden.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    _debugScrollView = root->GetComponentInChildren<DebugScrollView>(true);
    // Needs the view's Awake to have filled its type list; before that, or with no view, the
    // button starts as off.
    _isEnabled = _debugScrollView && _debugScrollView->GetEnabledType(_logType);
    RefreshView();
}

void DebugLogTypeButton::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this);
}

void DebugLogTypeButton::OnClick() {
    _isEnabled = !_isEnabled;
    RefreshView();
    if (_debugScrollView) _debugScrollView->ChangeEnabledType(_logType, _isEnabled);
}

void DebugLogTypeButton::RefreshView() {
    if (_enabledGO) _enabledGO->SetActive(_isEnabled);
    if (_disabledGO) _disabledGO->SetActive(!_isEnabled);
}

}  // namespace org::velmora::framework::debug
