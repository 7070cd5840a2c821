// The themes menu: one tile per theme in a centred column, and a close button.
#pragma once

#include "engine/core/World.h"
#include "framework/menus/BaseMenu.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine
class CellTheme;

namespace org::velmora::gridmark::view::menus {

class ThemesMenu : public framework::template_::game::menus::BaseMenu {
public:
    // Gap above each tile and below the last one, in canvas units.
    static constexpr float SPACE = 15.0f;

    // Scene-set: the tile template, the scroll view holding the tiles, the close button.
    engine::Prefab<CellTheme> _cellThemeTemplate;
    engine::ScrollRect* _scrollRect = nullptr;
    engine::Button* _closeBtn = nullptr;

    // Builds the column of tiles once, in list order, and sizes the content to hold it.
    void AddedCells();
    // Hides this menu through the scene's menu manager.
    void OnClickClose();
    // Back closes the sheet, as its close button does.
    bool OnBack() override {
        OnClickClose();
        return true;
    }

    // The standard menu: full-screen themed panel, title, scroll view and close button.
    static ThemesMenu* Prefab(engine::GameObject& parent);

protected:
    void Start() override;

private:
    bool _cellsAdded = false;
};

}  // namespace org::velmora::gridmark::view::menus
