// Base of every menu: shown and hidden by the menu manager, animated by an optional animator
// whose "show" and "hide" states it watches every frame to report their end once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/menus/MenuData.h"

namespace engine {
class Animator;
}

namespace org::velmora::framework::template_::game::menus {

class BaseMenu : public engine::Component {
public:
    // Scene-set: showing this menu through the manager first hides every other menu.
    bool _needHideOtherMenus = true;
    // Scene-set: menus that accompany this one (a tree: no menu is its own link).
    std::vector<BaseMenu*> _linkMenus;

    bool NeedHideOtherMenus() const { return _needHideOtherMenus; }
    const std::vector<BaseMenu*>& LinkMenus() const { return _linkMenus; }
    // The logical state: true from the start of Show until the start of Hide.
    bool IsShow() const { return _isShow; }
    void SetIsShow(bool value) { _isShow = value; }
    // The animator found on this element when the component was created; null when none.
    engine::Animator* animator() const { return _animator; }

    // Receives the table given to the manager's Show, before every show through it; data may be
    // null.
    virtual void SetData(const MenuData* data);
    // The back key (Escape, a phone's back key) while this menu is the top-most shown one: a
    // sheet or dialog closes itself (as its close or cancel button) and returns true; false
    // leaves the key to the menus below.
    virtual bool OnBack() { return false; }

    // Marks the menu hidden and deactivates it, then its link menus, recursively.
    void Init();
    // Activates the menu and starts its show (instant without an animator); no-op when shown.
    void Show();
    // Starts the hide (instant without an animator); no-op when hidden.
    void Hide();
    // Clears the "show" and "hide" triggers so a stale one never follows.
    void ResetTriggers();

protected:
    // The creation hook: looks up the animator of this element. Overrides call the base.
    void Awake() override;
    // Called when a show begins, after the element was activated.
    virtual void ShowStart() {}
    // Called when a hide begins, while the element is still active.
    virtual void HideStart() {}
    // Called once when the show has finished.
    virtual void ShowComplete() {}
    // Called once when the hide has finished and the element was deactivated.
    virtual void HideComplete() {}
    // Per-frame work of a menu, after the animation watcher.
    virtual void OnMenuUpdate() {}

    // The completion watcher runs here for every menu, so derived menus use OnMenuUpdate.
    void Update() final;

private:
    void InitLinks(std::vector<const BaseMenu*>& path);
    void WatchAnimation();

    engine::Animator* _animator = nullptr;
    bool _isShow = false;
};

}  // namespace org::velmora::framework::template_::game::menus
