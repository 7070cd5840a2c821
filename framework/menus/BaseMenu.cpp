// Base of every menu.
#include "framework/menus/BaseMenu.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/debug/Log.h"
#include "framework/menus/AnimatorHash.h"

namespace org::velmora::framework::template_::game::menus {

using constants::AnimatorHash;
using debug::Log;

// Runs a menu as a two-state machine in which _isShow flips as soon as Show or Hide is called,
// while the end of an animation is noticed later by polling in Update. With an animator, Show and
// Hide fire a trigger and WatchAnimation calls the completion hook; without one, they finish
// within the call. Init forces the hidden state without calling any hook.
void BaseMenu::SetData(const MenuData*) {}

void BaseMenu::Awake() {
    _animator = GetComponent<engine::Animator>();
}

void BaseMenu::Init() {
    // An animator added to a live element after this component woke is taken here.
    if (!_animator) _animator = GetComponent<engine::Animator>();
    std::vector<const BaseMenu*> path;
    InitLinks(path);
}

void BaseMenu::InitLinks(std::vector<const BaseMenu*>& path) {
    // A menu reached again through its own links would recurse without end.
    if (std::find(path.begin(), path.end(), this) != path.end()) {
        Log::E("BaseMenu.Init", "link menus form a cycle at " + gameObject()->name());
        return;
    }
    _isShow = false;
    gameObject()->SetActive(false);
    // The path holds only the ancestors of the current menu, so one linked from two branches is
    // initialised twice, and only a real cycle is refused.
    path.push_back(this);
    for (BaseMenu* link : _linkMenus)
        if (link) link->InitLinks(path);
    path.pop_back();
}

void BaseMenu::Show() {
    if (_isShow) return;
    _isShow = true;
    gameObject()->SetActive(true);
    ShowStart();
    if (!_animator) {
        ShowComplete();
        return;
    }
    // WatchAnimation switches the animator off after a finished show, so it has to be enabled
    // again before a trigger can play.
    _animator->SetEnabled(true);
    ResetTriggers();
    _animator->SetTrigger(AnimatorHash::Show);
}

void BaseMenu::Hide() {
    if (!_isShow) return;
    _isShow = false;
    HideStart();
    if (_animator) {
        _animator->SetEnabled(true);
        ResetTriggers();
        _animator->SetTrigger(AnimatorHash::Hide);
        return;
    }
    gameObject()->SetActive(false);
    HideComplete();
}

void BaseMenu::ResetTriggers() {
    if (!_animator) return;
    _animator->ResetTrigger(AnimatorHash::Show);
    _animator->ResetTrigger(AnimatorHash::Hide);
}

void BaseMenu::Update() {
    WatchAnimation();
    // Checked after the watcher, which may have just deactivated the element at the end of a hide.
    if (isActiveAndEnabled()) OnMenuUpdate();
}

void BaseMenu::WatchAnimation() {
    if (!_animator || !_animator->enabled()) return;
    const auto state = _animator->GetCurrentAnimatorStateInfo(0);
    if (_isShow) {
        // The name is tested too, because just after the trigger the current state can still be
        // the previous one, already past time 1.
        if (state.IsName("show") && state.normalizedTime >= 1.0f) {
            Log::D("end show " + gameObject()->name());
            _animator->SetEnabled(false);
            ShowComplete();
        }
        return;
    }
    if (state.IsName("hide") && state.normalizedTime >= 1.0f) {
        Log::D("end hide " + gameObject()->name());
        gameObject()->SetActive(false);
        HideComplete();
    }
}

}  // namespace org::velmora::framework::template_::game::menus
