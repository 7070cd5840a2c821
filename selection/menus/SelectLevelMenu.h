// The puzzles menu of the level screen: how far the player is, pack by pack.
#pragma once

#include <vector>

#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace org::velmora::gridmark::view::menus {

class SelectLevelMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Scene-set: one line per pack of the catalogue (in order), the total line, close.
    std::vector<engine::Text*> _packLines;
    // Scene-set, may be shorter: the line buttons, one per pack line, each jumping to its pack.
    std::vector<engine::Button*> _packButtons;
    engine::Text* _totalLine = nullptr;
    engine::Button* _closeBtn = nullptr;

    // Writes "solved / all" for each pack and for the whole catalogue.
    void RefreshLines();
    void OnClickClose();
    // Closes the menu and scrolls the grid to the first tile of the pack of line `index`.
    void OnClickPack(std::size_t index);
    // Back closes the sheet, as its close button does.
    bool OnBack() override {
        OnClickClose();
        return true;
    }

    // A sheet at the bottom of its parent with room for `packs` lines.
    static SelectLevelMenu* Prefab(engine::GameObject& parent, int packs);

protected:
    void Start() override;
    void ShowStart() override;
};

}  // namespace org::velmora::gridmark::view::menus
