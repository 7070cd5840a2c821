// What a pointer handler learns about a press, drag, release or wheel turn.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    // Mouse pointers and touches each have their own id (the backend chooses them).
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    // Screen pixels, origin at the lower-left corner, y up.
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    // Where the press began.
    Vector2 pressPosition;
    // Wheel turn in notches: y > 0 away from the user, x > 0 to the right.
    Vector2 scrollDelta;
    // A wheel turn made with a Ctrl (or Command) key held: a zoom rather than a scroll.
    bool control = false;

    // Object of the topmost raycast target under the pointer at a press, release or wheel
    // turn (null over nothing); during a drag it keeps the value of the press.
    GameObject* pointerCurrentRaycast = nullptr;
    // Object of the raycast target hit by the press.
    GameObject* pointerPressRaycast = nullptr;
    // The object that took the press (its press or click handler), null after a drag took it.
    GameObject* pointerPress = nullptr;
    // The object whose drag handlers receive this press's drag.
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // A release over the pressed object still counts as a click.
    bool eligibleForClick = false;
    // A potential-drag handler may switch this off to begin dragging at the first move.
    bool useDragThreshold = true;
    // Set by a handler that consumed the event.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
