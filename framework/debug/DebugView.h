// The console panel: slides in from the left screen edge when dragged by its edge strip, and back
// out when released, on unscaled time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace org::velmora::framework::test {

class DebugRightButton;

class DebugView : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    // Width of the strip at the panel's right edge that starts a drag.
    static constexpr float EDGE_STRIP = 20.0f;
    // Length of a slide to open or closed, in unscaled seconds.
    static constexpr float SLIDE_SECONDS = 0.2f;

    // Scene-set: the content shown while open or moving, the log area and the button area.
    engine::GameObject* _mainView = nullptr;
    engine::RectTransform* _rtLogs = nullptr;
    engine::RectTransform* _rtButtons = nullptr;
    // Scene-set: the edge button, whose badges follow the panel to stay on screen.
    DebugRightButton* _rightButton = nullptr;

    // Starts a drag when the press is inside the edge strip; stops any slide then.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Moves the panel with the pointer while dragging.
    void OnDrag(engine::PointerEventData& eventData) override;
    // Slides fully open when the pointer's last movement was to the right, closed otherwise.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Moves the panel to x, held within [-width, 0].
    void SetPosition(float x);
    // Slides the panel to x over SLIDE_SECONDS; hides the content at the end unless x is 0.
    engine::Routine ToPosition(float x);
    // Slides the panel closed.
    void GG();

    bool isMoving() const { return _isMoving; }
    // The panel's width, which is the distance between open and closed.
    float width() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // A pointer position in the parent's units, measured from the parent's left edge.
    float PointerX(const engine::PointerEventData& eventData) const;
    float PointerDeltaX(const engine::PointerEventData& eventData) const;
    void StartSlide(float x);
    // Puts the edge button's badges on the side of the edge that is on screen.
    void PlaceBadges();

    engine::RectTransform* _rt = nullptr;
    bool _isMoving = false;
    // Delta x of the pointer's last movement in this press, 0 before any.
    float _lastDeltaX = 0;
};

}  // namespace org::velmora::framework::test
