// Toggle row: a light vibration on every change, the first toggle on reported by index.
#include "selection/menus/ToggleGroupView.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/services/ServiceAudio.h"
#include "framework/services/SoundIds.h"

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
    // The toggle's own tick stands for the press.
    ServiceAudio::Instance().StopSound(SoundIds::CLICK);
    ServiceAudio::Instance().PlaySound(SoundIds::TOGGLE, 1);
    for (int i = 0; i < static_cast<int>(_toggles.size()); ++i) {
        if (_toggles[i] && _toggles[i]->isOn()) {
            OnChangeToggle(i);
            return;
        }
    }
}

void ToggleGroupView::SetToggle(int index, bool silent) {
    if (index < 0 || index >= static_cast<int>(_toggles.size()) || !_toggles[index]) return;
    if (!silent) {
        _toggles[index]->SetIsOn(true);
        return;
    }
    // The row's other toggles go off here too, silently. A menu being opened sets its selection
    // before its toggles have rejoined their group; left on, the old one would be turned off by
    // the rejoining new one with a notification (a vibration, a filter change). The group, empty
    // until they rejoin, would keep the old one on: it may be switched off for this.
    engine::ToggleGroup* group = _toggles[index]->group();
    const bool allowSwitchOff = group && group->allowSwitchOff;
    if (group) group->allowSwitchOff = true;
    _toggles[index]->SetIsOnWithoutNotify(true);
    for (engine::Toggle* toggle : _toggles)
        if (toggle && toggle != _toggles[index]) toggle->SetIsOnWithoutNotify(false);
    if (group) group->allowSwitchOff = allowSwitchOff;
}

}  // namespace org::velmora::framework::items
