// Control states and their colour tint.
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Chooses a colour from the interactable and pressed state and fades the target graphic to it.
// Pointer events, the setter and each Update call ApplyTint, which starts a fade when the wanted
// colour changes; Update then advances it in unscaled time. Disabling the control by its own flag
// also drops a held press.
void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyTint(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && GroupsAllowInteraction(*gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Release is accepted even when interaction is now forbidden, so a press cannot stay stuck.
    if (e.button != PointerButton::Left) return;
    pressed_ = false;
    ApplyTint(false);
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return colors.disabledColor;
    if (pressed_) return colors.pressedColor;
    return colors.normalColor;
}

void Selectable::ApplyTint(bool instant) {
    if (transition != SelectableTransition::ColorTint || !targetGraphic) return;
    Color target = StateColor();
    target = {target.r * colors.colorMultiplier, target.g * colors.colorMultiplier,
              target.b * colors.colorMultiplier, target.a * colors.colorMultiplier};
    // Update calls this every frame; without the early return the fade would restart each time and
    // never finish.
    if (tintSet_ && target == tintTo_ && !instant) return;
    tintSet_ = true;
    // Starting from the colour shown now avoids a jump when a fade is interrupted.
    tintFrom_ = targetGraphic->rendererColor();
    tintTo_ = target;
    tintElapsed_ = 0;
    if (instant || colors.fadeDuration <= 0) {
        // Marks the fade as done, so Update leaves the colour alone and never divides by a zero
        // duration.
        tintElapsed_ = colors.fadeDuration;
        targetGraphic->SetRendererColor(target);
    }
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    pressed_ = false;
    // A hidden control comes back in its normal tint.
    if (transition == SelectableTransition::ColorTint && targetGraphic) {
        tintSet_ = false;
    }
}

void Selectable::Update() {
    // States can change without an event (a CanvasGroup, interactable flags above).
    ApplyTint(false);
    if (!targetGraphic || transition != SelectableTransition::ColorTint) return;
    if (tintElapsed_ >= colors.fadeDuration) return;
    tintElapsed_ += World::Current().unscaledDeltaTime;
    World::RequestNextFrame();  // the fade goes on
    const float t = std::clamp(tintElapsed_ / colors.fadeDuration, 0.0f, 1.0f);
    targetGraphic->SetRendererColor(Color::Lerp(tintFrom_, tintTo_, t));
}

}  // namespace engine
