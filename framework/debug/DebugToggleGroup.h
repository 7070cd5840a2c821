// The console's tab row: one toggle per panel, the panel of the toggle that is on is shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace org::velmora::framework::test {

class DebugToggleGroup : public engine::Component {
public:
    // Scene-set: the tabs and their panels, index-aligned.
    std::vector<engine::Toggle*> _toggles;
    std::vector<engine::GameObject*> _panels;

    // Shows exactly the panels whose toggle is on; logs an error when the arrays differ in length.
    void OnChangeToggle();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace org::velmora::framework::test
