// The shared show and hide animation of menus: a short fade with a slight scale.
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace org::velmora::framework::template_::game::menus {

// Seconds a menu's show or hide takes.
inline constexpr float MENU_ANIMATION_SECONDS = 0.2f;

// A state machine with the states "show" (fade in, scale up to 1) and "hide" (fade out, scale
// down), entered from any state by the triggers "show" and "hide". Each state ends (normalised
// time 1) when its clip ends. Shared by every menu that takes it.
std::shared_ptr<const engine::AnimatorController> CreateMenuAnimatorController(
    float seconds = MENU_ANIMATION_SECONDS);

// Gives a menu's root element the animator with that state machine, and a CanvasGroup so that
// the fade covers everything below it. Running on real time: menus animate in a paused game.
engine::Animator* AddMenuAnimator(engine::GameObject& menuRoot);

}  // namespace org::velmora::framework::template_::game::menus
