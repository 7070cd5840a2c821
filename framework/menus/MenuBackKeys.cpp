// Back keys to the scene's menu manager.
#include "framework/menus/MenuBackKeys.h"

#include "engine/ui/EventSystem.h"
#include "framework/menus/MenusController.h"

namespace org::velmora::framework::template_::game::controllers {

void MenuBackKeys::Start() {
    if (auto* events = engine::EventSystem::current()) {
        events->onKey.Add(this, [this](const engine::KeyEvent& key) { OnKey(key); });
        // Stays false when no event system exists at this point; the keys are then not heard and
        // OnDestroy has nothing to remove.
        _subscribed = true;
    }
}

void MenuBackKeys::OnDestroy() {
    if (_subscribed)
        if (auto* events = engine::EventSystem::current()) events->onKey.Remove(this);
}

void MenuBackKeys::OnKey(const engine::KeyEvent& key) {
    // The subscription lasts from Start to OnDestroy, so a press can arrive while this component
    // is disabled; it is dropped here.
    if (!key.down || !MenusController::IsBackKey(key.key) || !isActiveAndEnabled()) return;
    if (auto* menus = MenusController::Instance()) menus->Back();
}

}  // namespace org::velmora::framework::template_::game::controllers
