// The unlock menu: offers a locked puzzle for a rewarded video; the reward opens the puzzle and
// starts it on the play screen.
#pragma once

#include <string_view>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
}
namespace org::velmora::gridmark::view::game {
class LevelCell;
}

namespace org::velmora::gridmark::view::menus {

class UnlockLevelMenu : public framework::template_::game::menus::BaseMenu {
public:
    // The rewarded video that opens a puzzle.
    static constexpr std::string_view UNLOCK_LEVEL_AD_ID = "UnlockLevel";

    // Scene-set: the button that plays the video, the button that closes the menu.
    engine::Button* _okBtn = nullptr;
    engine::Button* _cancelBtn = nullptr;

    // Takes the tile under "LevelCell"; without it logs an error and keeps the tile it had.
    void SetData(const framework::template_::game::menus::MenuData* data) override;
    // Hides the menu and reports "cancel".
    void OnClickCancel();
    // The reward was earned: opens and saves the puzzle, starts it, hides, reports "ok".
    void OnRewardComplete();
    // Hides this menu through the manager and forgets the tile.
    void HideThis();

    game::LevelCell* Cell() const { return _cell; }

    // A dimmed full-screen backdrop with a centred card: title, text, video and cancel buttons.
    static UnlockLevelMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;

private:
    game::LevelCell* _cell = nullptr;
};

}  // namespace org::velmora::gridmark::view::menus
