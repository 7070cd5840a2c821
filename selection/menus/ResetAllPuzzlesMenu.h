// Asks whether to clear every puzzle's marks; yes resets the catalogue and saves it.
#pragma once

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
}

namespace org::velmora::gridmark::view::menus {

class ResetAllPuzzlesMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Scene-set: the confirming and the cancelling button.
    engine::Button* _okBtn = nullptr;
    engine::Button* _cancelBtn = nullptr;

    // Clears every puzzle (the catalogue saves), redraws the grid, closes.
    void OnClickOk();
    void OnClickCancel();
    // Back cancels the dialog.
    bool OnBack() override {
        OnClickCancel();
        return true;
    }

    static ResetAllPuzzlesMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;
};

}  // namespace org::velmora::gridmark::view::menus
