// Canvas group alpha.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Holds a group's alpha within 0 to 1 and marks a visual change when it, or the enabled state,
// changes. GroupsAllowInteraction climbs from an object through its parents and stops at the first
// refusal.
void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (alpha_ == a) return;
    alpha_ = a;
    World::MarkVisualChange();
}

void CanvasGroup::OnEnable() {
    World::MarkVisualChange();
}
void CanvasGroup::OnDisable() {
    World::MarkVisualChange();
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || g->destroyed() || !g->enabled()) continue;
            if (!g->interactable) return false;
            // Only noted here: other groups on this same object still get their say before the
            // climb ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
