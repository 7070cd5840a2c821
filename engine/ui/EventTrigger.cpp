// Listener lists of the pointer-event dispatcher.
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

// Keeps one flat list of listeners tagged by event type. The handler overrides funnel into Raise,
// which runs the entries matching the type, and HandlesEvent answers from the same list, so
// removing a type's last listener also stops it being reported as handled.
void EventTrigger::AddListener(EventTriggerType type, Listener listener) {
    entries_.push_back({type, std::move(listener)});
}

void EventTrigger::RemoveListeners(EventTriggerType type) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.type == type; }),
                   entries_.end());
}

void EventTrigger::RemoveAllListeners() {
    entries_.clear();
}

bool EventTrigger::HandlesEvent(EventTriggerType type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.type == type; });
}

// Listeners added meanwhile wait for the next Raise; removed ones still run.
void EventTrigger::Raise(EventTriggerType type, PointerEventData& e) {
    // Copy: a listener may add or remove listeners.
    std::vector<Listener> listeners;
    for (auto& entry : entries_)
        if (entry.type == type) listeners.push_back(entry.listener);
    for (auto& l : listeners) l(e);
}

}  // namespace engine
