// Input gathered between frames, in window pixels from the top-left corner as a person sees
// them; delivered to the interface at the start of the next frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    int pointerId = -1;            // -1 the mouse, 0 and up the fingers
    float x = 0, y = 0;            // window pixels, origin top-left
    float wheelX = 0, wheelY = 0;  // wheel steps, y positive away from the user
    std::string key;               // SDL key name for key events ("Escape", "A")
    bool repeat = false;           // a held key's repeat
    int button = 0;                // pointer presses: 0 left (and touches), 1 right, 2 middle
    bool ctrl = false;             // keys and wheel turns: a Ctrl (or Command) key is held
    bool shift = false;            // keys: a Shift key is held
};

class InputQueue {
public:
    void Push(InputEvent e) { events_.push_back(std::move(e)); }
    bool empty() const { return events_.empty(); }
    // Hands every queued event to `deliver` in order and empties the queue.
    void Drain(const std::function<void(const InputEvent&)>& deliver);

private:
    std::vector<InputEvent> events_;
};

}  // namespace engine
