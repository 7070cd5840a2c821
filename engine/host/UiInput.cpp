// Backend input to the event system: the one place where window y (down) becomes world y (up).
#include "engine/host/UiInput.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void DeliverToInterface(const InputEvent& e, int windowHeight) {
    EventSystem* events = EventSystem::current();
    if (!events) return;
    const Vector2 p{e.x, static_cast<float>(windowHeight) - e.y};
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown:
            events->PointerDown(e.pointerId, p,
                                e.button == 1   ? PointerButton::Right
                                : e.button == 2 ? PointerButton::Middle
                                                : PointerButton::Left);
            break;
        case K::PointerMove:
            events->PointerMove(e.pointerId, p);
            break;
        case K::PointerUp:
            events->PointerUp(e.pointerId, p);
            break;
        case K::PointerCancel:
            events->CancelPointers();
            break;
        case K::Wheel:
            events->Wheel(p, {e.wheelX, e.wheelY}, e.ctrl);
            break;
        case K::KeyDown:
            // A held key is down once, as on a phone.
            if (!e.repeat) events->KeyDown(e.key, e.ctrl, e.shift);
            break;
        case K::KeyUp:
            events->KeyUp(e.key, e.ctrl, e.shift);
            break;
    }
}

}  // namespace engine
