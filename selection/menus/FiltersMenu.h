// The filters menu: a row of size toggles and a row of state toggles. A choice is stored in the
// catalogue, applied to the grid at once (scrolled to the top) and reported.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "framework/menus/BaseMenu.h"
#include "model/CrossSize.h"
#include "model/CrossState.h"

namespace engine {
class Button;
}
namespace org::velmora::framework::items {
class ToggleGroupView;
}
namespace org::velmora::gridmark::view::game {
class LevelCellsView;
}

namespace org::velmora::gridmark::view::menus {

class FiltersMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Scene-set: the two rows, the filter of each toggle by index, the close button.
    framework::items::ToggleGroupView* _sizeFilter = nullptr;
    framework::items::ToggleGroupView* _stateFilter = nullptr;
    std::vector<CrossSize> _sizes;
    std::vector<CrossState> _states;
    engine::Button* _closeBtn = nullptr;

    // Selects, silently, the toggles that carry the catalogue's filters.
    void RefreshStates();
    // Re-filters the grid with the catalogue's filters and scrolls it to the top.
    void RefreshCells();
    void OnChangeToggleSize(int index);
    void OnChangeToggleState(int index);
    void OnClickClose();
    // Back closes the sheet, as its close button does.
    bool OnBack() override {
        OnClickClose();
        return true;
    }

    // A sheet at the bottom of its parent: title, close button and the two rows of toggles.
    static FiltersMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;
    void OnEnable() override;

private:
    game::LevelCellsView* _levelCellsView = nullptr;
};

}  // namespace org::velmora::gridmark::view::menus
