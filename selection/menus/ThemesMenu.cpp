// Themes menu: column layout of the tiles and the close button.
#include "selection/menus/ThemesMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "selection/themes/CellTheme.h"
#include "selection/SelectionUi.h"
#include "selection/themes/ThemeElementView.h"
#include "selection/themes/ThemesController.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;
using framework::template_::game::controllers::MenusController;

// Fills a scroll view with one tile per theme and closes through the menu manager. Prefab creates
// the panel and sets the tile template, scroll view and close button, which must be in place
// before Start hooks the button and calls AddedCells. That method asks ThemesController for the
// themes, and each tile then handles its own presses.
void ThemesMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    AddedCells();
}

void ThemesMenu::AddedCells() {
    if (_cellsAdded) return;
    auto* controller = ThemesController::Instance();
    // Leaves _cellsAdded false, so a later call can still build the column once the missing piece
    // is there.
    if (!controller || !_scrollRect || !_scrollRect->content || !_cellThemeTemplate) {
        Log::E("ThemesMenu.AddedCells",
               "themes controller, scroll content or tile template missing");
        return;
    }
    _cellsAdded = true;
    engine::RectTransform& content = *_scrollRect->content;
    const float width = content.rect().width;
    float y = 0;
    for (const ThemeInfo& theme : controller->Themes()) {
        CellTheme* cell = engine::Instantiate(_cellThemeTemplate, content.gameObject());
        if (!cell) continue;
        cell->SetInfo(&theme);
        engine::RectTransform& rt = cell->rectTransform();
        engine::Vector2 size = rt.rect().size();
        // y is the tile's bottom edge, as the tile's pivot is at its bottom centre. Tiles 250 high
        // land at -265, then -530. A tile that failed to instantiate takes no space.
        y -= size.y + SPACE;
        // Centres the tile, dropping any fraction of the free width: for 1001.5 and a tile of 400,
        // 200 + 601 / 2 = 500.5.
        float x = size.x * 0.5f + std::trunc(width - size.x) * 0.5f;
        rt.SetAnchoredPosition({x, y});
    }
    // Two tiles of 250 end at y = -530, giving a height of 545.
    content.SetSize({content.rect().width, SPACE - y});
}

void ThemesMenu::OnClickClose() {
    if (auto* menus = MenusController::Instance()) menus->Hide<ThemesMenu>();
}

ThemesMenu* ThemesMenu::Prefab(engine::GameObject& parent) {
    auto* root = engine::GameObject::Create("ThemesMenu", &parent);
    root->rectTransform().Stretch();
    root->AddComponent<engine::Image>();
    ThemeElementView::AddTo(*root, &ThemePalette::background);

    SelectionUi::Header(root, "Themes", "themes_title", 40, 700);
    auto* closeBtn = SelectionUi::CloseButton(root, {1, 1}, {-30, -40});

    auto* scroll = SelectionUi::ScrollView(root, "ScrollView", 200);
    SelectionUi::TopContent(scroll);

    auto* menu = root->AddComponent<ThemesMenu>();
    menu->_cellThemeTemplate = &CellTheme::Prefab;
    menu->_scrollRect = scroll;
    menu->_closeBtn = closeBtn;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
