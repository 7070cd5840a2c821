// Toggle row: a light vibration on every change, the first toggle on reported by index.
#include "selection/menus/ToggleGroupView.h"

#include "engine/ui/Toggle.h"
#include "framework/services/ServiceAudio.h"

namespace org::velmora::framework::items {

using services::ServiceAudio;
using services::VibrationType;

void ToggleGroupView::Start() {
    for (engine::Toggle* toggle : _toggles)
        if (toggle)
            toggle->onValueChanged.Add(this, [this](bool value) { OnToggleChanged(value); });
}

void ToggleGroupView::OnToggleChanged(bool value) {
    ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
    if (!value) return;
    for (int i = 0; i < static_cast<int>(_toggles.size()); ++i) {
        if (_toggles[i] && _toggles[i]->isOn()) {
            OnChangeToggle(i);
            return;
        }
    }
}

void ToggleGroupView::SetToggle(int index, bool silent) {
    if (index < 0 || index >= static_cast<int>(_toggles.size()) || !_toggles[index]) return;
    if (silent)
        _toggles[index]->SetIsOnWithoutNotify(true);
    else
        _toggles[index]->SetIsOn(true);
}

}  // namespace org::velmora::framework::items
