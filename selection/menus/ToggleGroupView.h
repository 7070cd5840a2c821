// A row of exclusive toggles reported as one notification: the index of the toggle turned on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Toggle;
}

namespace org::velmora::framework::items {

class ToggleGroupView : public engine::Component {
public:
    // Scene-set: the row's toggles in index order, members of one exclusive group.
    std::vector<engine::Toggle*> _toggles;
    // Raised with the index of the toggle that is on, after a toggle was turned on.
    engine::Event<int> OnChangeToggle;

    // Turns toggle `index` on (the group turns the others off); `silent` raises nothing.
    void SetToggle(int index, bool silent);

protected:
    // The toggles live in the same tree as this row, so the subscriptions end with it.
    void Start() override;

private:
    void OnToggleChanged(bool value);
};

}  // namespace org::velmora::framework::items
