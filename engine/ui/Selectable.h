// Base of the controls a press can work: interactable flag and a colour tint on a graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };

// Tints by state; the tint multiplies the target graphic's own colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = {0.784f, 0.784f, 0.784f, 1};
    Color disabledColor = {0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    // Seconds of real time a tint change takes.
    float fadeDuration = 0.1f;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag, and no CanvasGroup above forbids interaction.
    bool IsInteractable() const;
    // A left press on this control is held now.
    bool isPressed() const { return pressed_; }

    // The graphic that shows the state; often the control's own image.
    Graphic* targetGraphic = nullptr;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The tint for the current state, before the multiplier.
    Color StateColor() const;
    void ApplyTint(bool instant);

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintElapsed_ = 0;
    bool tintSet_ = false;
};

}  // namespace engine
