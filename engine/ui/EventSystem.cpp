// Pointer routing: raycast at the press, capture until the release, clicks and drags.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Turns queued pointer, wheel and key input into handler calls once per frame. The input methods
// only append to a queue, which Process drains in order during the input phase. A press raycasts
// for its target and stores the press and drag objects per pointer; later moves and the release go
// to those stored objects wherever the pointer is. Since these are plain pointers,
// ForgetDeadObjects must clear stale ones before any queued input is handled.
std::vector<EventSystem*>& AliveSystems() {
    static std::vector<EventSystem*> all;
    return all;
}

// Tells whether an active object has an enabled component that implements H and accepts this event
// kind.
template <typename H>
bool HandlesOn(const GameObject& object, EventTriggerType type) {
    if (!object.activeInHierarchy() || object.destroyed()) return false;
    for (auto& c : object.components()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get()); h && h->HandlesEvent(type)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a handler of that kind.
template <typename H>
GameObject* FindHandler(GameObject* from, EventTriggerType type) {
    // Climbing lets a press on a label reach the control that contains it.
    for (GameObject* o = from; o; o = o->parent())
        if (HandlesOn<H>(*o, type)) return o;
    return nullptr;
}

// Calls `call` on every component of `object` that handles the event; false when none did.
template <typename H, typename F>
bool Execute(GameObject* object, EventTriggerType type, const char* where, F call) {
    if (!object || !HandlesOn<H>(*object, type)) return false;
    // Copy: a handler may add components.
    std::vector<Component*> targets;
    // Every component is taken, and each is tested again just before its call, because an earlier
    // handler may have disabled or destroyed it.
    for (auto& c : object->components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<H*>(c);
        if (!h || !h->HandlesEvent(type)) continue;
        World::Guard(where, c, [&] { call(*h); });
    }
    return true;
}

// Only the nearest object with a handler receives the event; ancestors further up do not. Returns
// that object, or null when there is none.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* from, EventTriggerType type, const char* where, F call) {
    GameObject* target = FindHandler<H>(from, type);
    if (target) Execute<H>(target, type, where, call);
    return target;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(&world) {
    AliveSystems().push_back(this);
    world_->AddSystem(FramePhase::Input, this, [this] { Process(); });
}

EventSystem::~EventSystem() {
    auto& all = AliveSystems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Systems are removed only while the world they were added to is still the current one.
    if (World::TryCurrent() == world_) world_->RemoveSystems(this);
}

EventSystem* EventSystem::current() {
    auto& all = AliveSystems();
    // The most recently created system still alive is the current one.
    return all.empty() ? nullptr : all.back();
}

// Nothing is dispatched here; the press takes effect when Process next runs.
void EventSystem::PointerDown(int pointerId, Vector2 position, PointerButton button) {
    queue_.push_back({Kind::Down, pointerId, position, button, {}, {}});
}
void EventSystem::PointerMove(int pointerId, Vector2 position) {
    queue_.push_back({Kind::Move, pointerId, position, PointerButton::Left, {}, {}});
}
void EventSystem::PointerUp(int pointerId, Vector2 position) {
    queue_.push_back({Kind::Up, pointerId, position, PointerButton::Left, {}, {}});
}
void EventSystem::Wheel(Vector2 position, Vector2 delta, bool ctrl) {
    queue_.push_back({Kind::Wheel, 0, position, PointerButton::Left, delta, {}, ctrl, false});
}
void EventSystem::KeyDown(std::string key, bool ctrl, bool shift) {
    queue_.push_back(
        {Kind::KeyDown, 0, {}, PointerButton::Left, {}, std::move(key), ctrl, shift});
}
void EventSystem::KeyUp(std::string key, bool ctrl, bool shift) {
    queue_.push_back({Kind::KeyUp, 0, {}, PointerButton::Left, {}, std::move(key), ctrl, shift});
}
// Queued like other input, so presses and moves that arrived earlier are handled first.
void EventSystem::CancelPointers() {
    queue_.push_back({Kind::Cancel, 0, {}, PointerButton::Left, {}, {}});
}

GameObject* EventSystem::RaycastTopmost(Vector2 position) const {
    GameObject* hit = nullptr;
    ForEachGraphicInDrawOrder([&](const GraphicVisit& v) {
        // A graphic that is passed over does not block the ones behind it, so an earlier hit
        // stands.
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
        if (v.clipped &&
            !(position.x >= v.clip.x && position.y >= v.clip.y &&
              position.x <= v.clip.x + v.clip.width && position.y <= v.clip.y + v.clip.height))
            return;
        const Rect& r = v.worldRect;
        if (position.x >= r.x && position.y >= r.y && position.x <= r.x + r.width &&
            position.y <= r.y + r.height)
            hit = v.graphic->gameObject();  // later is on top
    });
    return hit;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // An id of -1 asks about any pointer. Only pressed pointers count, so one that merely hovers
    // gives false.
    for (auto& [id, p] : pointers_)
        if ((pointerId == -1 || id == pointerId) && p.pressed && RaycastTopmost(p.data.position))
            return true;
    return false;
}

int EventSystem::pressedPointerCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                          [](auto& p) { return p.second.pressed; }));
}

bool EventSystem::PressedPosition(int pointerId, Vector2& position) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) return false;
    position = it->second.data.position;
    return true;
}

bool EventSystem::GetKey(std::string_view key) const {
    // True from the key's press until its release, whereas the two queries below cover a single
    // frame.
    return held_.find(key) != held_.end();
}
bool EventSystem::GetKeyDown(std::string_view key) const {
    return downThisFrame_.find(key) != downThisFrame_.end();
}
bool EventSystem::GetKeyUp(std::string_view key) const {
    return upThisFrame_.find(key) != upThisFrame_.end();
}

void EventSystem::ForgetDeadObjects() {
    // Objects are freed between frames; keep only pointers to objects still in the world.
    // The pointers are never followed until found in the tree.
    std::vector<GameObject**> tracked;
    // Collects the addresses of the stored pointers, so that a stale one can be cleared in place.
    for (auto& [id, p] : pointers_)
        for (GameObject** o : {&p.data.pointerPress, &p.data.pointerDrag,
                               &p.data.pointerPressRaycast, &p.data.pointerCurrentRaycast})
            if (*o) tracked.push_back(o);
    if (tracked.empty()) return;
    // Nothing destroyed or freed since the last look: every pointer still stands. A held drag
    // then costs no walk over a board of thousands of cells each frame.
    if (GameObject::removals() == checkedRemovals_) return;
    checkedRemovals_ = GameObject::removals();
    std::vector<const GameObject*> found;
    world_->ForEachObject(
        [&](GameObject& o) {
            // Compares addresses only; the object that is examined comes from the world's tree,
            // not from the stored pointer.
            for (GameObject** t : tracked)
                if (*t == &o && !o.destroyed()) found.push_back(&o);
        },
        true);
    for (GameObject** t : tracked)
        if (std::find(found.begin(), found.end(), *t) == found.end()) *t = nullptr;
}

void EventSystem::Process() {
    // Key edges last from one Process to the next, so the previous frame's must go before new ones
    // are recorded.
    downThisFrame_.clear();
    upThisFrame_.clear();
    ForgetDeadObjects();
    // The queue is taken out first: input that a handler adds meanwhile waits for the next frame
    // instead of changing the list being walked.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const Input& in : queue) {
        switch (in.kind) {
            case Kind::Down:
                HandleDown(in);
                break;
            case Kind::Move:
                HandleMove(in);
                break;
            case Kind::Up:
                HandleUp(in);
                break;
            case Kind::Wheel:
                HandleWheel(in);
                break;
            case Kind::KeyDown:
            case Kind::KeyUp: {
                const bool down = in.kind == Kind::KeyDown;
                if (down) {
                    // A key pressed and released within one frame ends up in both edge sets but
                    // not among the held keys, so quick taps are still seen.
                    held_.insert(in.key);
                    downThisFrame_.insert(in.key);
                } else {
                    held_.erase(in.key);
                    upThisFrame_.insert(in.key);
                }
                // Sent after the sets are updated, so a listener that asks GetKey sees the new
                // state.
                onKey.Invoke(KeyEvent{in.key, down, in.ctrl, in.shift});
                break;
            }
            case Kind::Cancel: {
                // The pressed pointers are copied first, because HandleUp changes their entries
                // and runs handlers while the loop is going.
                std::vector<std::pair<int, Vector2>> pressed;
                for (auto& [id, p] : pointers_)
                    if (p.pressed) pressed.push_back({id, p.data.position});
                for (auto& [id, pos] : pressed)
                    HandleUp({Kind::Up, id, pos, PointerButton::Left, {}, {}});
                break;
            }
        }
    }
}

void EventSystem::HandleDown(const Input& in) {
    Pointer& p = pointers_[in.pointerId];
    // A second press without a release in between ends the first one at its last position, so its
    // target still gets its pointer-up.
    if (p.pressed) HandleUp({Kind::Up, in.pointerId, p.data.position, in.button, {}, {}});
    PointerEventData& d = p.data;
    d = PointerEventData{};
    d.pointerId = in.pointerId;
    d.button = in.button;
    d.position = in.position;
    d.pressPosition = in.position;
    d.eligibleForClick = true;
    // Set even when nothing is hit, so presses on empty space still count in pressedPointerCount.
    p.pressed = true;

    GameObject* hit = RaycastTopmost(in.position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    if (!hit) return;

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, EventTriggerType::PointerDown, "OnPointerDown",
                                              [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a pointer-down handler, the nearest click handler takes the press, so that the
    // release can still find a click target.
    if (!press) press = FindHandler<IPointerClickHandler>(hit, EventTriggerType::PointerClick);
    d.pointerPress = press;
    // Looked up separately from the press: for a button inside a draggable list the button takes
    // the press and the list the drag.
    d.pointerDrag = FindHandler<IDragHandler>(hit, EventTriggerType::Drag);
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, EventTriggerType::InitializePotentialDrag, "OnInitializePotentialDrag",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::HandleMove(const Input& in) {
    Pointer& p = pointers_[in.pointerId];
    PointerEventData& d = p.data;
    d.pointerId = in.pointerId;
    // Must come before the position is overwritten, as it needs the previous one.
    d.delta = in.position - d.position;
    d.position = in.position;
    if (!p.pressed || !d.pointerDrag) return;
    if (!d.dragging) {
        // Measured from the press, not from the last move, so slow movement adds up: with a
        // threshold of 10, two moves of 6 the same way start a drag on the second.
        const Vector2 moved = d.position - d.pressPosition;
        if (d.useDragThreshold && moved.Length() < pixelDragThreshold) return;
        Execute<IBeginDragHandler>(d.pointerDrag, EventTriggerType::BeginDrag, "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
        // A drag taken by another object ends the press of the pressed one: no click.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Execute<IPointerUpHandler>(d.pointerPress, EventTriggerType::PointerUp, "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    // The move that starts a drag also sends its first OnDrag. The drag object is tested again
    // because handlers receive the event data by reference and may have cleared it.
    if (d.dragging && d.pointerDrag && !(d.delta == Vector2{0, 0}))
        Execute<IDragHandler>(d.pointerDrag, EventTriggerType::Drag, "OnDrag",
                              [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleUp(const Input& in) {
    Pointer& p = pointers_[in.pointerId];
    // A release without a press is ignored, as is one for a press that has already ended.
    if (!p.pressed) return;
    PointerEventData& d = p.data;
    d.delta = in.position - d.position;
    d.position = in.position;
    GameObject* over = RaycastTopmost(in.position);
    d.pointerCurrentRaycast = over;

    // Kept in a local, so the click test below uses the object that was pressed even if the
    // pointer-up handler changes the event data.
    GameObject* press = d.pointerPress;
    if (press)
        Execute<IPointerUpHandler>(press, EventTriggerType::PointerUp, "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget =
        over ? FindHandler<IPointerClickHandler>(over, EventTriggerType::PointerClick) : nullptr;
    // The click needs the release over the pressed object or a child whose nearest click handler
    // it is. It follows the pointer-up, and is refused once another object has taken the drag.
    if (press && press == clickTarget && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, EventTriggerType::PointerClick, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // End of drag comes last, with dragging still set while the handlers run.
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag, EventTriggerType::EndDrag, "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // The press state is cleared only after all handlers have run, since they read it from the
    // event data.
    p.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
}

void EventSystem::HandleWheel(const Input& in) {
    // Wheel events use their own data, so turning the wheel during a press leaves that pointer's
    // state untouched.
    PointerEventData d;
    d.pointerId = in.pointerId;
    d.position = in.position;
    d.scrollDelta = in.delta;
    d.control = in.ctrl;
    GameObject* over = RaycastTopmost(in.position);
    d.pointerCurrentRaycast = over;
    if (!over) return;
    // Goes to the nearest scroll handler at or above the object under the pointer.
    ExecuteHierarchy<IScrollHandler>(over, EventTriggerType::Scroll, "OnScroll",
                                     [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace engine
