// The shared show and hide animation of menus.
#include "framework/menus/MenuAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace org::velmora::framework::template_::game::menus {

namespace {
// How small a menu starts its show and ends its hide.
constexpr float kSmall = 0.92f;
}  // namespace

// The state names must stay "show" and "hide" because BaseMenu::WatchAnimation compares against
// them, and the trigger names must match those hashed in AnimatorHash.
std::shared_ptr<const engine::AnimatorController> CreateMenuAnimatorController(float seconds) {
    auto show = std::make_shared<engine::AnimationClip>("show", seconds);
    show->Alpha("", {{0, 0}, {seconds, 1}});
    show->Scale("", {{0, {kSmall, kSmall, 1}}, {seconds, {1, 1, 1}}});
    auto hide = std::make_shared<engine::AnimationClip>("hide", seconds);
    // Starts from the pose in which the show clip ends, alpha 1 and scale 1, so a fully shown menu
    // begins its hide without a jump.
    hide->Alpha("", {{0, 1}, {seconds, 0}});
    hide->Scale("", {{0, {1, 1, 1}}, {seconds, {kSmall, kSmall, 1}}});

    auto controller = std::make_shared<engine::AnimatorController>();
    // The resting state leaves the pose alone until the first trigger.
    controller->AddState("idle", nullptr)
        .AddState("show", show)
        .AddState("hide", hide)
        .SetDefaultState("idle")
        .AddAnyStateTransition("show", "show")
        .AddAnyStateTransition("hide", "hide");
    return controller;
}

engine::Animator* AddMenuAnimator(engine::GameObject& menuRoot) {
    // Built on the first call and then shared, so every menu animated through here has the default
    // duration.
    static const std::shared_ptr<const engine::AnimatorController> shared =
        CreateMenuAnimatorController();
    // Existing components are reused, so calling this again on the same root adds no duplicates.
    if (!menuRoot.GetComponent<engine::CanvasGroup>()) menuRoot.AddComponent<engine::CanvasGroup>();
    auto* animator = menuRoot.GetComponent<engine::Animator>();
    if (!animator) animator = menuRoot.AddComponent<engine::Animator>();
    // On scaled time, a hide begun at time scale 0 would not reach its end, and the menu would
    // stay active.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(shared);
    return animator;
}

}  // namespace org::velmora::framework::template_::game::menus
