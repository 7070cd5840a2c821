// The console's tab row.
#include "framework/debug/DebugToggleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::test {

using debug::Log;

// Subscribes one handler to every toggle and runs it once at the start, so the panels match the
// toggles before any change. The handler ignores the value it is given and reads all toggles
// again.
void DebugToggleGroup::Start() {
    for (engine::Toggle* toggle : _toggles)
        if (toggle) toggle->onValueChanged.Add(this, [this](bool) { OnChangeToggle(); });
    OnChangeToggle();
}

void DebugToggleGroup::OnDestroy() {
    for (engine::Toggle* toggle : _toggles)
        if (toggle) toggle->onValueChanged.Remove(this);
}

void DebugToggleGroup::OnChangeToggle() {
    // The loop indexes both arrays by the toggle count, so unequal lengths leave every panel as it
    // was.
    if (_toggles.size() != _panels.size()) {
        Log::E("DebugToggleGroup.OnChangeToggle", "_toggles.Length != _panels.Length");
        return;
    }
    for (std::size_t i = 0; i < _toggles.size(); ++i)
        if (_panels[i] && _toggles[i]) _panels[i]->SetActive(_toggles[i]->isOn());
}

}  // namespace org::velmora::framework::test
