// Turns the backend's pointer, wheel and key input into events for interface objects.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class World;

// A key press or release; names as SDL spells them ("Left", "Space", "X", "Escape").
struct KeyEvent {
    std::string key;
    bool down = true;
    // Modifier keys held with it (Ctrl stands for Command too).
    bool ctrl = false;
    bool shift = false;
};

// One per world. Backends queue input at any time; the queue is handled in the world's input
// phase, in arrival order. A press goes to the topmost raycast target under it; its drag and
// release keep going to the objects that took the press, wherever the pointer goes.
class EventSystem {
public:
    explicit EventSystem(World& world);
    // Ends the registration with its world; destroy it before the world.
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system most recently created and still alive; null when none.
    static EventSystem* current();

    // ---- input from backends (screen pixels, origin lower-left, y up) ----
    void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // Wheel turn at `position` in notches (y > 0 away from the user).
    void Wheel(Vector2 position, Vector2 delta, bool ctrl = false);
    void KeyDown(std::string key, bool ctrl = false, bool shift = false);
    void KeyUp(std::string key, bool ctrl = false, bool shift = false);
    // Releases every pressed pointer where it is (focus lost, window hidden).
    void CancelPointers();

    // Handles the queued input now (the input phase calls it every frame).
    void Process();

    // Pixels a press must move before it becomes a drag.
    float pixelDragThreshold = 10;

    // Object of the topmost raycast target at `position`; null over nothing.
    GameObject* RaycastTopmost(Vector2 position) const;
    // Whether the given pressed pointer (any pressed pointer for -1) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Pointers currently pressed.
    int pressedPointerCount() const;
    // Screen position of a pressed pointer; false when that pointer is not pressed.
    bool PressedPosition(int pointerId, Vector2& position) const;

    // Keys held now, and keys that went down or up in this frame's input.
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // Raised for every key press and release, in order.
    Event<const KeyEvent&> onKey;

private:
    enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp, Cancel };
    struct Input {
        Kind kind;
        int pointerId;
        Vector2 position;
        PointerButton button;
        Vector2 delta;
        std::string key;
        bool ctrl = false;
        bool shift = false;
    };
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };

    void HandleDown(const Input& in);
    void HandleMove(const Input& in);
    void HandleUp(const Input& in);
    void HandleWheel(const Input& in);
    void ForgetDeadObjects();

    World* world_;
    std::vector<Input> queue_;
    std::map<int, Pointer> pointers_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> downThisFrame_;
    std::set<std::string, std::less<>> upThisFrame_;
    // GameObject::removals() when the held pointers were last checked against the tree.
    std::uint64_t checkedRemovals_ = ~std::uint64_t{0};
};

}  // namespace engine
