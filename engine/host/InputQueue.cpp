// The input queue: swapped out before delivery so handlers may queue more for the next frame.
#include "engine/host/InputQueue.h"

namespace engine {

void InputQueue::Drain(const std::function<void(const InputEvent&)>& deliver) {
    std::vector<InputEvent> now;
    now.swap(events_);
    for (const auto& e : now) deliver(e);
}

}  // namespace engine
