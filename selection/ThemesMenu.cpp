// Themes menu: column layout of the tiles and the close button.
#include "selection/ThemesMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LocalizedTextView.h"
#include "framework/services/SoundClick.h"
#include "selection/CellTheme.h"
#include "selection/SelectionUi.h"
#include "selection/ThemeElementView.h"
#include "selection/ThemesController.h"

namespace org::velmora::gridmark::view::menus {

using framework::debug::Log;
using framework::template_::game::controllers::MenusController;

// Lays the theme tiles out in one centred column inside a scroll view and closes the menu through
// the menus manager. Prefab builds the screen and fills the fields that Start relies on; Start
// then connects the close button and calls AddedCells, which makes the tiles from the controller's
// themes. The column is placed by hand: a running y moves down as tiles are added, and the
// content's height is taken from where it ends.
void ThemesMenu::Start() {
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { OnClickClose(); });
    AddedCells();
}

void ThemesMenu::AddedCells() {
    if (_cellsAdded) return;
    auto* controller = ThemesController::Instance();
    if (!controller || !_scrollRect || !_scrollRect->content || !_cellThemeTemplate) {
        Log::E("ThemesMenu.AddedCells",
               "themes controller, scroll content or tile template missing");
        return;
    }
    // Set only after the checks above, so a call made while something was missing can be repeated,
    // while a call after a success adds no second set of tiles.
    _cellsAdded = true;
    engine::RectTransform& content = *_scrollRect->content;
    const float width = content.rect().width;
    float y = 0;
    for (const ThemeInfo& theme : controller->Themes()) {
        CellTheme* cell = engine::Instantiate(_cellThemeTemplate, content.gameObject());
        // Skipped before y moves, so a tile that could not be made leaves no gap in the column.
        if (!cell) continue;
        cell->SetInfo(&theme);
        engine::RectTransform& rt = cell->rectTransform();
        engine::Vector2 size = rt.rect().size();
        y -= size.y + SPACE;
        // This comes to the middle of the content, with the free width cut to whole units: a width
        // of 1000.5 and a tile of 400 give 200 + 600 * 0.5 = 500.
        float x = size.x * 0.5f + std::trunc(width - size.x) * 0.5f;
        rt.SetAnchoredPosition({x, y});
    }
    // y is negative by now: three tiles 200 high with a SPACE of 20 leave it at -660, so the
    // content becomes 680 high.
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

    auto* title = engine::GameObject::Create("Title", root);
    auto& titleRt = title->rectTransform();
    titleRt.SetAnchors({0, 1}, {1, 1});
    titleRt.SetPivot({0.5f, 1});
    // The title is 300 narrower than the screen, 150 on each side; the close button takes just
    // that on the right, 120 for itself and 30 from the edge.
    titleRt.SetSizeDelta({-300, 140});
    titleRt.SetAnchoredPosition({0, -30});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetText("Themes");
    title->AddComponent<framework::items::LocalizedTextView>()->_localKey = "themes_title";
    titleText->SetFontSize(64);
    titleText->SetFontStyle(engine::FontStyle::Bold);
    titleText->SetAlignment(engine::TextAnchor::MiddleCenter);
    titleText->raycastTarget = false;
    ThemeElementView::AddTo(*title, &ThemePalette::text);

    auto* close = engine::GameObject::Create("CloseButton", root);
    auto& closeRt = close->rectTransform();
    closeRt.SetPointAnchor({1, 1});
    closeRt.SetPivot({1, 1});
    closeRt.SetSizeDelta({120, 120});
    closeRt.SetAnchoredPosition({-30, -40});
    auto* closeImage = close->AddComponent<engine::Image>();
    ThemeElementView::AddTo(*close, &ThemePalette::button);
    auto* closeBtn = close->AddComponent<engine::Button>();
    closeBtn->targetGraphic = closeImage;
    close->AddComponent<SoundClick>();
    auto* cross = engine::GameObject::Create("Label", close);
    cross->rectTransform().Stretch();
    auto* crossText = cross->AddComponent<engine::Text>();
    crossText->SetText("\u2715");
    crossText->SetFontSize(56);
    crossText->SetAlignment(engine::TextAnchor::MiddleCenter);
    crossText->raycastTarget = false;
    ThemeElementView::AddTo(*cross, &ThemePalette::text);

    auto* scroll = SelectionUi::ScrollView(root, "ScrollView", 200);
    SelectionUi::TopContent(scroll);

    auto* menu = root->AddComponent<ThemesMenu>();
    menu->_cellThemeTemplate = &CellTheme::Prefab;
    menu->_scrollRect = scroll;
    menu->_closeBtn = closeBtn;
    return menu;
}

}  // namespace org::velmora::gridmark::view::menus
